// Crossings of two splines, and the union, intersection and merge of closed
// outlines built on them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/geometry/outline_boolean_checks.h"
#include "tests/geometry/spline_crossing_checks.h"
#include "tests/geometry/spline_fixtures.h"

using namespace crossing_checks;
using namespace spline_test;

TEST(SplineCrossings, OverlappingSquaresGetCommonKnots) {
    crossing_checks::expectOverlappingSquaresCross();
}

TEST(SplineCrossings, FixedSplinesTakeNoKnots) {
    crossing_checks::expectFixedSplinesTakeNoKnots();
}

TEST(SplineCrossings, NearbyCrossingsAreReportedOnce) {
    // An open zigzag crossing the square's right edge at (2, 1) and 0.0005 above.
    const struct {
        double tolerance;
        int found;
    } cases[] = {{0.001, 1}, {0.0001, 2}};
    for (const auto& c : cases) {
        Spline a = lowerSquare();
        Spline zigzag = polyline({{1, 1, 0}, {3, 1, 0}, {1, 1.001, 0}});
        EXPECT_EQ(a.intersect(zigzag, false, c.tolerance).size(), c.found) << c.tolerance;
    }
}

TEST(SplineCrossings, SelfCrossings) {
    crossing_checks::expectSelfCrossings();
}

TEST(SplineCrossings, OtherFrameRoundTrip) {
    crossing_checks::expectOtherFrameRoundTrip();
}

TEST(SplineCrossings, SingularFrameGivesNothing) {
    crossing_checks::expectSingularFrameGivesNothing();
}

TEST(SplineBooleans, OverlappingSquares) {
    const struct {
        bool unite;
        std::vector<Point3d> expected;
    } cases[] = {
        {true,
         {{2, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}}},
        {false, {{2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {2, 2, 0}}},
    };
    // The walk cuts pieces by the recorded knot indices, so a doubled knot
    // (which a plain copy would merge) must not shift them.
    const auto doubled = [] {
        return polyline({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, true);
    };
    for (const auto& c : cases) {
        for (bool twice : {false, true}) {
            Spline a = twice ? doubled() : lowerSquare();
            ASSERT_EQ(a.count(), twice ? 5 : 4);
            a.Name = QStringLiteral("kept");
            Spline b = upperSquare();
            EXPECT_TRUE(c.unite ? a.uniteWith(b, kTolerance) : a.intersectWith(b, kTolerance));
            EXPECT_TRUE(a.Closed);
            EXPECT_EQ(a.Name, QStringLiteral("kept"));
            expectPoints(points(a), c.expected, 0.0);
            EXPECT_TRUE(a.isLengthValid());
            EXPECT_EQ(b.count(), 6) << "the other keeps its crossing knots";
        }
    }
}

TEST(SplineBooleans, NestedAndDisjointOutlines) {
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
        const Spline small = c.far ? square(10, 10, 1) : square(1, 1, 1);
        Spline large = square(0, 0, 4);
        large.Name = QStringLiteral("large");
        large.thickness = 3;
        Spline self = c.thisIsSmall ? small : large;
        Spline other = c.thisIsSmall ? large : small;
        EXPECT_EQ(self.combine(other, c.unite, kTolerance), c.ok);
        const Spline& expected = c.result == Unchanged ? (c.thisIsSmall ? small : large)
                                                       : (c.result == Small ? small : large);
        EXPECT_EQ(points(self), points(expected));
        EXPECT_EQ(self.Name, expected.Name);
        EXPECT_EQ(self.thickness, expected.thickness);
        EXPECT_EQ(points(other), points(c.thisIsSmall ? large : small));
    }
}

TEST(SplineBooleans, UnionAcrossFrames) {
    const Matrix3d frame = turnedFrame(0.4, 2.5, {7, -2, 0});
    Spline a = lowerSquare();
    Spline b = inFrame(upperSquare(), frame);
    const std::vector<Point3d> before = points(b);
    ASSERT_TRUE(a.uniteWith(b, kTolerance));
    expectPoints(
        points(a),
        {{2, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}},
        1e-9);
    ASSERT_EQ(b.count(), 6);
    expectNear(b.knotPoint(0), before[0], 1e-9);
    expectNear(b.knotPoint(3), before[2], 1e-9);

    // Without crossings a copy of the other takes its frame along.
    Spline inner = square(0.5, 0.5, 0.5);
    Spline outer = inFrame(square(0, 0, 4), frame);
    const std::vector<Point3d> outerBefore = points(outer);
    ASSERT_TRUE(inner.uniteWith(outer, kTolerance));
    EXPECT_EQ(inner.count(), 4);
    for (int i = 0; i < 4; ++i)
        expectNear(inner.knotPoint(i), outerBefore[i], 1e-9);
    EXPECT_EQ(inner.Transform.Row3.x, frame.Row3.x);
}

TEST(SplineBooleans, Refusals) {
    Matrix3d flat;
    flat.Row0 = Point3d();
    const struct {
        const char* what;
        Spline a, b;
        bool same;
        // Knot counts afterwards: crossings found before the refusal keep
        // their knots.
        int countA, countB;
    } cases[] = {
        {"open", polyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}), upperSquare(), false, 4,
         4},
        {"two knots", polyline({{0, 0, 0}, {2, 2, 0}}, true), upperSquare(), false, 2, 4},
        {"itself", lowerSquare(), Spline(), true, 4, 0},
        {"disjoint", square(10, 10, 1), upperSquare(), false, 4, 4},
        // A triangle touching the right edge from outside at (2, 1).
        {"odd crossings", lowerSquare(), polyline({{2, 1, 0}, {3, 0, 0}, {3, 2, 0}}, true), false,
         5, 3},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        for (bool unite : {true, false}) {
            Spline a = c.a;
            Spline b = c.b;
            Spline& other = c.same ? a : b;
            EXPECT_FALSE(a.combine(other, unite, kTolerance));
            EXPECT_EQ(a.count(), c.countA);
            EXPECT_EQ(other.count(), c.same ? c.countA : c.countB);
            EXPECT_EQ(a.Closed, c.a.Closed);
        }
    }
    // A singular frame would turn the other spline's knots into the fill value.
    for (bool onThis : {true, false}) {
        Spline a = lowerSquare();
        Spline b = upperSquare();
        (onThis ? a : b).Transform = flat;
        EXPECT_FALSE(a.uniteWith(b, kTolerance));
        EXPECT_FALSE(a.merge(b, kTolerance));
        EXPECT_EQ(points(a), points(lowerSquare()));
        EXPECT_EQ(points(b), points(upperSquare()));
    }
}

TEST(SplineBooleans, CrossingsWithoutKnotsAreRefusedIntact) {
    // A Fixed spline takes no knots at the crossings, so its records cannot
    // be walked; this spline keeps its outline (with its new knots).
    for (bool fixThis : {false, true}) {
        for (int operation = 0; operation < 3; ++operation) {
            Spline a = lowerSquare();
            Spline b = upperSquare();
            (fixThis ? a : b).flags = Flag::Fixed;
            const bool ok =
                operation == 2 ? a.merge(b, kTolerance) : a.combine(b, operation == 1, kTolerance);
            EXPECT_FALSE(ok);
            EXPECT_TRUE(a.Closed);
            EXPECT_EQ(a.count(), fixThis ? 4 : 6);
            EXPECT_EQ(b.count(), fixThis ? 6 : 4);
            EXPECT_DOUBLE_EQ(a.area(true), 4.0);
        }
    }
}

TEST(SplineBooleans, MergeTakesTheOthersInsideStretch) {
    Spline a = lowerSquare();
    Spline b = upperSquare();
    ASSERT_TRUE(a.merge(b, kTolerance));
    EXPECT_TRUE(a.Closed);
    expectPoints(points(a), {{1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}},
                 0.0);
    EXPECT_EQ(b.count(), 6);

    // Running inside after the first crossing, the other is walked forwards.
    Spline c = lowerSquare();
    Spline d = polyline({{3, 3, 0}, {3, 1, 0}, {1, 1, 0}, {1, 3, 0}}, true);
    ASSERT_TRUE(c.merge(d, kTolerance));
    expectPoints(points(c), {{1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}},
                 1e-12);

    Spline far = square(10, 10, 1);
    Spline e = lowerSquare();
    EXPECT_FALSE(e.merge(far, kTolerance));
    EXPECT_EQ(points(e), points(lowerSquare()));
}

namespace {
constexpr double kPi = 3.141592653589793;

// An ellipse of half-axes rx and ry about `centre` (a circle when they are
// equal): four aligned quarter pieces, counter-clockwise.
Spline ellipse(const Point3d& centre, double rx, double ry) {
    return outline_checks::oval(centre, rx, ry, ry);
}

// The area common to two circles of radii r1, r2 whose centres lie d apart.
double lensArea(double r1, double r2, double d) {
    const double a1 = std::acos((d * d + r1 * r1 - r2 * r2) / (2 * d * r1));
    const double a2 = std::acos((d * d + r2 * r2 - r1 * r1) / (2 * d * r2));
    return r1 * r1 * a1 + r2 * r2 * a2 -
           0.5 * std::sqrt((-d + r1 + r2) * (d + r1 - r2) * (d - r1 + r2) * (d + r1 + r2));
}

// The area common to (or covered by) an axis-aligned ellipse about the origin
// and a circle, by vertical strips.
double scanlineArea(double rx, double ry, const Point3d& centre, double r, bool unite) {
    const double x0 = std::min(-rx, centre.x - r), x1 = std::max(rx, centre.x + r);
    const int strips = 400000;
    const double h = (x1 - x0) / strips;
    double sum = 0;
    for (int i = 0; i < strips; ++i) {
        const double x = x0 + (i + 0.5) * h;
        const double e = std::abs(x) < rx ? ry * std::sqrt(1 - x * x / (rx * rx)) : -1;
        const double dx = x - centre.x;
        const double c = std::abs(dx) < r ? std::sqrt(r * r - dx * dx) : -1;
        const double both =
            e < 0 || c < 0 ? 0.0
                           : std::max(0.0, std::min(e, centre.y + c) - std::max(-e, centre.y - c));
        sum += unite ? std::max(e, 0.0) * 2 + std::max(c, 0.0) * 2 - both : both;
    }
    return sum * h;
}

// The outline sampled densely, in world coordinates.
QVector<Point3d> sampledOutline(const Spline& s) {
    QVector<Point3d> points;
    for (int i = 0; i < segmentsOf(s); ++i) {
        for (int k = 0; k <= 2000; ++k)
            points.append(curve_fixtures::bernsteinPoint(s.segment(i, false), k / 2000.0));
    }
    return points;
}
}  // namespace

TEST(SplineBooleans, CurvedOutlines) {
    const Matrix3d frame = turnedFrame(0.4, 2.5, {7, -2, 0});
    const struct {
        const char* what;
        Spline a, b;
        bool unite;
        double exact;
    } cases[] = {
        {"circles r 5 and r 4, intersection", ellipse({0, 0, 0}, 5, 5), ellipse({6, 1, 0}, 4, 4),
         false, lensArea(5, 4, std::sqrt(37.0))},
        {"circles r 5 and r 4, union", ellipse({0, 0, 0}, 5, 5), ellipse({6, 1, 0}, 4, 4), true,
         41 * kPi - lensArea(5, 4, std::sqrt(37.0))},
        {"ten times larger", ellipse({0, 0, 0}, 50, 50), ellipse({60, 10, 0}, 40, 40), false,
         100 * lensArea(5, 4, std::sqrt(37.0))},
        {"two circles r 5, 3 apart, union", ellipse({0, 0, 0}, 5, 5), ellipse({3, 0, 0}, 5, 5),
         true, 50 * kPi - lensArea(5, 5, 3)},
        {"the other in another frame", ellipse({0, 0, 0}, 5, 5),
         inFrame(ellipse({6, 1, 0}, 4, 4), frame), false, lensArea(5, 4, std::sqrt(37.0))},
        {"ellipse and circle, intersection", ellipse({0, 0, 0}, 6, 3), ellipse({3, 2, 0}, 4, 4),
         false, scanlineArea(6, 3, {3, 2, 0}, 4, false)},
        {"ellipse and circle, union", ellipse({0, 0, 0}, 6, 3), ellipse({3, 2, 0}, 4, 4), true,
         scanlineArea(6, 3, {3, 2, 0}, 4, true)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spline a = c.a;
        Spline b = c.b;
        const QVector<Point3d> outlineA = sampledOutline(a);
        const QVector<Point3d> outlineB = sampledOutline(b);
        ASSERT_TRUE(c.unite ? a.uniteWith(b, kTolerance) : a.intersectWith(b, kTolerance));
        EXPECT_TRUE(a.Closed);
        EXPECT_NEAR(std::abs(sampledArea(a)), c.exact, 0.001 * c.exact);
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

TEST(SplineBooleans, TouchingSharedAndCoincidingOutlines) {
    outline_checks::expectTouchingOutlines(kTolerance);
}

TEST(SplineBooleans, CoincidingCurvedOutlines) {
    outline_checks::expectCoincidingCurvedOutlines(kTolerance, kTolerance);
}

TEST(SplineBooleans, ResultsLieOnTheirInputs) {
    // With a fine tolerance the crossings lie on both curves, not on their
    // flattenings, and the pieces cut there still follow their inputs.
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
