// Checks the union, intersection and merge tests of both spline generations
// run on outlines that cross: the overlapping squares, nested and disjoint
// squares, refusals, and crossing circles and ellipses.
#pragma once

#include <gtest/gtest.h>

#include <QString>
#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/math/angles.h"
#include "tests/geometry/outline_boolean_checks.h"
#include "tests/geometry/spline_crossing_checks.h"
#include "tests/geometry/spline_fixtures.h"

namespace boolean_checks {

using crossing_checks::kSplineCrossingTolerance;
using crossing_checks::lowerSquare;
using crossing_checks::points;
using crossing_checks::square;
using crossing_checks::upperSquare;

// The union and intersection of the overlapping squares have the knots
// `united` and `common`, in the order the walk gives them, also from the
// lower square with its first knot doubled, made by `doubled`: the walk cuts
// pieces by the recorded knot indices, so a doubled knot (which a plain copy
// would merge) must not shift them.
inline void expectOverlappingSquaresCombined(Spline (*doubled)(),
                                             const std::vector<Point3d>& united,
                                             const std::vector<Point3d>& common) {
    for (bool unite : {true, false}) {
        for (bool twice : {false, true}) {
            SCOPED_TRACE(testing::Message() << unite << twice);
            Spline a = twice ? doubled() : lowerSquare();
            ASSERT_EQ(a.count(), twice ? 5 : 4);
            a.Name = QStringLiteral("kept");
            Spline b = upperSquare();
            EXPECT_TRUE(unite ? a.uniteWith(b, kSplineCrossingTolerance)
                              : a.intersectWith(b, kSplineCrossingTolerance));
            EXPECT_TRUE(a.Closed);
            EXPECT_EQ(a.Name, QStringLiteral("kept"));
            crossing_checks::expectPoints(points(a), unite ? united : common, 0.0);
            EXPECT_TRUE(a.isLengthValid());
            EXPECT_FALSE(a.hasFlag(Flag::Removed));
            EXPECT_EQ(b.count(), 6) << "the other keeps its crossing knots";
        }
    }
}

// One square inside the other, or far from it: the result is one of the two
// (a copy of the other's outline and style), or the call is refused with
// both left as they were. `copyTakesName`: a copy of the other takes its
// name too.
inline void expectNestedAndDisjointOutlines(bool copyTakesName) {
    enum Result { Small, Large, Unchanged };
    const struct {
        bool thisIsSmall, unite, far;
        bool ok;
        Result result;
    } cases[] = {
        {true, true, false, true, Large},      {true, false, false, true, Unchanged},
        {false, true, false, true, Unchanged}, {false, false, false, true, Small},
        {true, true, true, false, Unchanged},  {true, false, true, false, Unchanged},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.thisIsSmall << c.unite << c.far);
        Spline small = c.far ? square(10, 10, 1) : square(1, 1, 1);
        small.Name = QStringLiteral("small");
        Spline large = square(0, 0, 4);
        large.Name = QStringLiteral("large");
        large.thickness = 3;
        Spline self = c.thisIsSmall ? small : large;
        Spline other = c.thisIsSmall ? large : small;
        EXPECT_EQ(self.combine(other, c.unite, kSplineCrossingTolerance), c.ok);
        const Spline& expected = c.result == Unchanged ? (c.thisIsSmall ? small : large)
                                                       : (c.result == Small ? small : large);
        EXPECT_EQ(points(self), points(expected));
        EXPECT_EQ(self.thickness, expected.thickness);
        EXPECT_EQ(self.Name, copyTakesName ? expected.Name : (c.thisIsSmall ? small : large).Name);
        EXPECT_EQ(points(other), points(c.thisIsSmall ? large : small));
    }
}

// Outlines that cannot be combined: refused by union, intersection and
// merge.
inline void expectRefusals() {
    const struct {
        const char* what;
        Spline a, b;
        bool same;
        // Knot counts afterwards: crossings found before the refusal keep
        // their knots.
        int countA, countB;
    } cases[] = {
        {"open", spline_test::polyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}), upperSquare(),
         false, 4, 4},
        {"two knots", spline_test::polyline({{0, 0, 0}, {2, 2, 0}}, true), upperSquare(), false, 2,
         4},
        {"itself", lowerSquare(), Spline(), true, 4, 0},
        {"disjoint", square(10, 10, 1), upperSquare(), false, 4, 4},
        // A triangle touching the right edge from outside at (2, 1).
        {"odd crossings", lowerSquare(),
         spline_test::polyline({{2, 1, 0}, {3, 0, 0}, {3, 2, 0}}, true), false, 5, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (int operation = 0; operation < 3; ++operation) {
            Spline a = c.a;
            Spline b = c.b;
            Spline& other = c.same ? a : b;
            EXPECT_FALSE(operation == 2
                             ? a.merge(other, kSplineCrossingTolerance)
                             : a.combine(other, operation == 1, kSplineCrossingTolerance));
            // merge stops at one crossing, so the odd case keeps its counts.
            EXPECT_EQ(a.count(), c.countA);
            EXPECT_EQ(other.count(), c.same ? c.countA : c.countB);
            EXPECT_EQ(a.Closed, c.a.Closed);
        }
    }
    // Three crossings, one where the triangle touches the corner (2, 0):
    // refused, the crossing knots staying in both splines.
    for (bool unite : {true, false}) {
        Spline a = lowerSquare();
        Spline b = spline_test::polyline({{1, -1, 0}, {3, 1, 0}, {1, 1, 0}}, true);
        // A refusal changes nothing of the spline but its knots.
        const int id = a.id();
        EXPECT_FALSE(a.combine(b, unite, kSplineCrossingTolerance));
        EXPECT_EQ(a.currentId(), id);
        EXPECT_EQ(a.count(), 6);
        EXPECT_EQ(b.count(), 6);
    }
    // A singular frame would turn the other spline's knots into the fill value.
    Matrix3d flat;
    flat.Row0 = Point3d();
    crossing_checks::expectSingularFrameMovesNothing(flat, [](Spline& a, Spline& b) {
        EXPECT_FALSE(a.uniteWith(b, kSplineCrossingTolerance));
        EXPECT_FALSE(a.merge(b, kSplineCrossingTolerance));
    });
}

inline void expectCrossingsWithoutKnotsRefusedIntact() {
    // A Fixed spline takes no knots at the crossings, so its records cannot
    // be walked; this spline keeps its outline (with its new knots).
    for (bool fixThis : {false, true}) {
        for (int operation = 0; operation < 3; ++operation) {
            SCOPED_TRACE(testing::Message() << fixThis << operation);
            Spline a = crossing_checks::inFrame(lowerSquare(),
                                                crossing_checks::turnedFrame(0.2, 1.0, {1, 1, 0}));
            Spline b = upperSquare();
            (fixThis ? a : b).flags = Flag::Fixed;
            const std::vector<Point3d> world = crossing_checks::worldPoints(a);
            const int id = a.id();
            const bool ok = operation == 2 ? a.merge(b, kSplineCrossingTolerance)
                                           : a.combine(b, operation == 1, kSplineCrossingTolerance);
            EXPECT_FALSE(ok);
            EXPECT_EQ(a.currentId(), id);
            EXPECT_TRUE(a.Closed);
            EXPECT_EQ(a.count(), fixThis ? 4 : 6);
            EXPECT_EQ(b.count(), fixThis ? 6 : 4);
            EXPECT_NEAR(a.area(true), 4.0, 1e-9);
            spline_test::expectNear(crossing_checks::worldPoints(a)[0], world[0], 1e-12);
        }
    }
}

inline void expectMergeTakesTheOthersInsideStretch() {
    const struct {
        const char* what;
        Spline other;
    } cases[] = {
        // Leaving this outline after the first crossing: walked backwards.
        {"counter-clockwise", upperSquare()},
        // Running inside after the first crossing: walked forwards.
        {"clockwise", spline_test::polyline({{3, 3, 0}, {3, 1, 0}, {1, 1, 0}, {1, 3, 0}}, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spline a = lowerSquare();
        Spline b = c.other;
        ASSERT_TRUE(a.merge(b, kSplineCrossingTolerance));
        EXPECT_TRUE(a.Closed);
        crossing_checks::expectPoints(
            points(a), {{1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}}, 0.0);
        EXPECT_EQ(b.count(), 6);
    }
}

// An ellipse of half-axes rx and ry about `centre` (a circle when they are
// equal): four aligned quarter pieces, counter-clockwise.
inline Spline ellipse(const Point3d& centre, double rx, double ry) {
    return outline_checks::oval(centre, rx, ry, ry);
}

// The area common to two circles of radii r1, r2 whose centres lie d apart.
inline double lensArea(double r1, double r2, double d) {
    const double a1 = std::acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1));
    const double a2 = std::acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2));
    return r1 * r1 * a1 + r2 * r2 * a2 -
           0.5 * std::sqrt((-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2));
}

// Crossing outlines and the exact area of their union or intersection (or
// GEOS's, of the largest part's outline).
struct CurvedCase {
    const char* what;
    Spline a, b;
    bool unite;
    double exact;
};

// Two crossing circles, the other also in another frame.
inline std::vector<CurvedCase> crossingCircles() {
    const double lens = lensArea(5, 4, std::sqrt(37.0));
    const Matrix3d frame = crossing_checks::turnedFrame(0.4, 2.5, {7, -2, 0});
    return {
        {"circles r 5 and r 4, intersection", ellipse({0, 0, 0}, 5, 5), ellipse({6, 1, 0}, 4, 4),
         false, lens},
        {"circles r 5 and r 4, union", ellipse({0, 0, 0}, 5, 5), ellipse({6, 1, 0}, 4, 4), true,
         41 * Angle::kPi - lens},
        {"the other in another frame", ellipse({0, 0, 0}, 5, 5),
         crossing_checks::inFrame(ellipse({6, 1, 0}, 4, 4), frame), false, lens},
    };
}

// The outline sampled densely, in world coordinates.
inline QVector<Point3d> sampledOutline(const Spline& s) {
    QVector<Point3d> points;
    for (int i = 0; i < spline_test::segmentsOf(s); ++i) {
        for (int k = 0; k <= 2000; ++k)
            points.append(curve_fixtures::bernsteinPoint(s.segment(i, false), k / 2000.0));
    }
    return points;
}

// Each case's union or intersection: a closed outline within a thousandth
// of the exact area, every knot on one of the inputs.
inline void expectCurvedOutlines(const std::vector<CurvedCase>& cases) {
    for (const CurvedCase& c : cases) {
        SCOPED_TRACE(c.what);
        Spline a = c.a;
        Spline b = c.b;
        const QVector<Point3d> outlineA = sampledOutline(a);
        const QVector<Point3d> outlineB = sampledOutline(b);
        ASSERT_TRUE(c.unite ? a.uniteWith(b, kSplineCrossingTolerance)
                            : a.intersectWith(b, kSplineCrossingTolerance));
        EXPECT_TRUE(a.Closed);
        EXPECT_NEAR(std::abs(spline_test::sampledArea(a)), c.exact, 0.001 * c.exact);
        // Every knot lies on one of the two outlines (within the cubic's own
        // distance from a circle), so no closing piece loops out.
        const double size = std::sqrt(c.exact);
        for (int i = 0; i < a.count(); ++i) {
            SCOPED_TRACE(i);
            const Point3d p = a.knotPoint(i) * a.Transform;
            EXPECT_LT(std::min(curve_fixtures::planDistanceToPolyline(p, outlineA),
                               curve_fixtures::planDistanceToPolyline(p, outlineB)),
                      5e-4 * size);
        }
    }
}

// With a fine tolerance the crossings lie on both curves, not on their
// flattenings, and the pieces cut there still follow their inputs.
inline void expectFineResultsOnInputs() {
    const double tolerance = 1e-7;
    const double bound = std::max(tolerance, 1e-9 * 15);
    for (bool unite : {true, false}) {
        SCOPED_TRACE(unite);
        outline_checks::expectResultOnInputs(ellipse({0, 0, 0}, 5, 5), ellipse({6, 1, 0}, 4, 4),
                                             unite, tolerance, bound);
        outline_checks::expectResultOnInputs(ellipse({0, 0, 0}, 6, 3), ellipse({3, 2, 0}, 4, 4),
                                             unite, tolerance, bound);
    }
}

// Outlines crossing at knots, more than twice or into several parts, with
// the area GEOS gives the largest part's outline (holes included) of their
// union or intersection.
inline std::vector<CurvedCase> geosCases() {
    using spline_test::polyline;
    const Spline cornerA = polyline({{1, 1, 0}, {0, 0, 0}, {2, 0, 0}}, true);
    const Spline cornerB = polyline({{0, 3, 0}, {0, 1, 0}, {2, 0, 0}}, true);
    const Spline onCornerA = polyline({{1, 1, 0}, {1, 0, 0}, {2, 0, 0}}, true);
    const Spline onCornerB = polyline({{1, 0, 0}, {0, 3, 0}, {4, 1, 0}}, true);
    const Spline sharedA = polyline({{0, 3, 0}, {4, 0, 0}, {0, 4, 0}}, true);
    const Spline sharedB = polyline({{2, 3, 0}, {6, -2, 0}, {0, 3, 0}}, true);
    const Spline wedge = polyline({{0, 0, 0}, {0, 2, 0}, {6, 3, 0}}, true);
    const Spline bow = polyline({{1, 2, 0}, {5, 3, 0}, {1, 0, 0}, {7, 4, 0}}, true);
    const Spline u = polyline(
        {{0, 0, 0}, {6, 0, 0}, {6, 6, 0}, {4, 6, 0}, {4, 2, 0}, {2, 2, 0}, {2, 6, 0}, {0, 6, 0}},
        true);
    const Spline bar = polyline({{-1, 3, 0}, {7, 3, 0}, {7, 4, 0}, {-1, 4, 0}}, true);
    return {
        {"a crossing on both corners, union", cornerA, cornerB, true, 2.6666666666666665},
        {"a crossing on both corners, intersection", cornerA, cornerB, false, 0.33333333333333337},
        {"a corner on the other's corner, union", onCornerA, onCornerB, true, 5.125},
        {"a corner on the other's corner, intersection", onCornerA, onCornerB, false, 0.375},
        {"a shared corner, union", sharedA, sharedB, true, 5.5},
        {"a shared corner, intersection", sharedA, sharedB, false, 1.5},
        {"four crossings, a union with a hole", wedge, bow, true, 7.6388888888888893},
        {"four crossings, an intersection in two parts", wedge, bow, false, 0.42063492063492003},
        {"a U and a bar across its arms, a union with a hole", u, bar, true, 34},
        {"a U and a bar across its arms, an intersection in two parts", u, bar, false, 2},
        {"overlapping squares, union", square(0, 0, 10), square(5, 5, 10), true, 175},
        {"overlapping squares, intersection", square(0, 0, 10), square(5, 5, 10), false, 25},
    };
}

// Each case at tolerances from 0 up: the outline of the largest part, once
// round (its perimeter no longer than the inputs' together).
inline void expectGeosAreas() {
    for (const CurvedCase& c : geosCases()) {
        SCOPED_TRACE(c.what);
        for (double tolerance : {0.0, 1e-12, 1e-9, 1e-3}) {
            SCOPED_TRACE(tolerance);
            Spline a = c.a;
            Spline b = c.b;
            ASSERT_TRUE(a.combine(b, c.unite, tolerance));
            EXPECT_NEAR(std::abs(outline_checks::knotArea(a)), c.exact, 1e-9 * c.exact);
            EXPECT_LE(outline_checks::knotPerimeter(a),
                      outline_checks::knotPerimeter(c.a) + outline_checks::knotPerimeter(c.b));
        }
    }
}

// Tolerances that are negative, not finite or not small beside the outlines
// (squares of side 10 and 4) are refused, both splines left as they were.
inline void expectToleranceRefusals() {
    for (double tolerance : {-1e-9, -1.0, double(NAN), double(INFINITY), 0.05, 6.0}) {
        SCOPED_TRACE(tolerance);
        for (bool unite : {true, false})
            outline_checks::expectCombined(square(0, 0, 10), square(5, 5, 4), unite, true,
                                           tolerance, [](const Spline&) {});
    }
    // Just under a hundredth of the smaller outline's extent is taken.
    Spline a = square(0, 0, 10);
    Spline b = square(5, 5, 4);
    EXPECT_TRUE(a.uniteWith(b, 0.039));
}

}  // namespace boolean_checks
