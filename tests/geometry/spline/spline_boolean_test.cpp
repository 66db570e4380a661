// Crossings of two splines, and the union, intersection and merge of closed
// outlines built on them.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "tests/geometry/outline_boolean_checks.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
constexpr double kTolerance = 0.001;

// The two overlapping squares: this one (0,0)-(2,2), the other (1,1)-(3,3).
Spline lowerSquare() {
    return polyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, true);
}
Spline upperSquare() {
    return polyline({{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}}, true);
}
Spline square(double x0, double y0, double size) {
    return polyline(
        {{x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0}, {x0, y0 + size, 0}}, true);
}

std::vector<Point3d> points(const Spline& s) {
    std::vector<Point3d> result;
    for (int i = 0; i < s.count(); ++i)
        result.push_back(s.knotPoint(i));
    return result;
}

void expectPoints(const Spline& s, const std::vector<Point3d>& expected, double tolerance) {
    ASSERT_EQ(s.count(), static_cast<int>(expected.size())) << "knot count";
    for (int i = 0; i < s.count(); ++i) {
        SCOPED_TRACE(i);
        expectNear(s.knotPoint(i), expected[i], tolerance);
    }
}

Matrix3d turnedFrame(double angle, double scale, const Point3d& origin) {
    const double c = std::cos(angle) * scale, s = std::sin(angle) * scale;
    return Matrix3d({c, s, 0}, {-s, c, 0}, {0, 0, scale}, origin);
}

// The spline re-framed into `frame` without moving it in the world.
Spline inFrame(Spline s, const Matrix3d& frame) {
    s.setTransform(frame);
    s.updateLengths();
    return s;
}
}  // namespace

TEST(SplineCrossings, OverlappingSquaresGetCommonKnots) {
    Spline a = lowerSquare();
    Spline b = upperSquare();
    const IntersectionList found = a.intersect(b, false, kTolerance);
    ASSERT_EQ(found.size(), 2);
    expectNear(found[0].point, {2, 1, 0}, 1e-9);
    expectNear(found[1].point, {1, 2, 0}, 1e-9);
    EXPECT_NEAR(found[0].t1, 3.0 / 8, 1e-9);
    EXPECT_NEAR(found[0].t2, 1.0 / 8, 1e-9);
    EXPECT_EQ(found[0].knot1, -1);
    EXPECT_EQ(a.count(), 4) << "no knots without the insert flag";

    const IntersectionList crossings = a.intersect(b, true, kTolerance);
    ASSERT_EQ(crossings.size(), 2);
    expectPoints(a, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}, {0, 2, 0}}, 1e-9);
    expectPoints(b, {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}, {1, 2, 0}}, 1e-9);
    EXPECT_EQ(crossings[0].knot1, 2);
    EXPECT_EQ(crossings[0].knot2, 1);
    EXPECT_EQ(crossings[1].knot1, 4);
    EXPECT_EQ(crossings[1].knot2, 5);
    EXPECT_EQ(crossings[1].t1, a.knot(4).parameter);
    EXPECT_EQ(crossings[1].t2, b.knot(5).parameter);
}

TEST(SplineCrossings, FixedSplinesTakeNoKnots) {
    const struct {
        int flagsA, flagsB;
        int countA, countB;
        bool knot1, knot2;
    } cases[] = {
        {0, Flag::Fixed, 6, 4, true, false},
        {Flag::Fixed, 0, 4, 6, false, true},
        {Flag::Fixed, Flag::Fixed, 4, 4, false, false},
    };
    for (const auto& c : cases) {
        Spline a = lowerSquare();
        Spline b = upperSquare();
        a.flags = c.flagsA;
        b.flags = c.flagsB;
        const IntersectionList crossings = a.intersect(b, true, kTolerance);
        ASSERT_EQ(crossings.size(), 2);
        EXPECT_EQ(a.count(), c.countA);
        EXPECT_EQ(b.count(), c.countB);
        for (const Intersection& hit : crossings) {
            EXPECT_EQ(hit.knot1 >= 0, c.knot1);
            EXPECT_EQ(hit.knot2 >= 0, c.knot2);
        }
    }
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
    // Both passes insert into the one spline, and every index must still name
    // a knot at its crossing: in the open line with two loops the second
    // pass inserts before the first loop's knot1 of the second crossing.
    const struct {
        const char* what;
        Spline spline;
        std::vector<Point3d> crossings;
    } cases[] = {
        {"closed figure eight",
         polyline({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}, true),
         {{1, 1, 0}}},
        {"two loops",
         polyline(
             {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, -1, 0}, {4, -1, 0}, {4, 0.5, 0}, {3, -2, 0}}),
         {{1.5, 0, 0}, {3.4, -1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spline s = c.spline;
        const IntersectionList crossings = s.intersect(s, true, kTolerance);
        ASSERT_EQ(crossings.size(), static_cast<int>(c.crossings.size()));
        EXPECT_EQ(s.count(), c.spline.count() + 2 * crossings.size());
        for (int i = 0; i < crossings.size(); ++i) {
            expectNear(crossings[i].point, c.crossings[i], 1e-9);
            expectNear(s.knotPoint(crossings[i].knot1), c.crossings[i], 1e-9);
            expectNear(s.knotPoint(crossings[i].knot2), c.crossings[i], 1e-9);
            EXPECT_NE(crossings[i].knot1, crossings[i].knot2);
        }
    }

    // Neighbouring segments meet at a knot, the closing and the first too:
    // a plain outline does not cross itself.
    Spline plain = lowerSquare();
    EXPECT_TRUE(plain.intersect(plain, true, kTolerance).isEmpty());
    EXPECT_EQ(plain.count(), 4);
}

TEST(SplineCrossings, OtherFrameRoundTrip) {
    const struct {
        Matrix3d frameA, frameB;
        double tolerance;
    } cases[] = {
        {Matrix3d(), turnedFrame(0.5, 2.0, {5, -3, 1}), 1e-9},
        {turnedFrame(-1.2, 0.5, {1, 2, 0}), turnedFrame(0.3, 3.0, {-4, 0, 0}), 1e-9},
        // Equal frames are not moved at all.
        {turnedFrame(0.7, 1.5, {2, 2, 0}), turnedFrame(0.7, 1.5, {2, 2, 0}), 0.0},
    };
    for (const auto& c : cases) {
        Spline a = inFrame(lowerSquare(), c.frameA);
        Spline b = inFrame(upperSquare(), c.frameB);
        const std::vector<Point3d> before = points(b);
        EXPECT_EQ(a.intersect(b, false, kTolerance).size(), 2);
        ASSERT_EQ(b.count(), 4);
        for (int i = 0; i < 4; ++i)
            expectNear(b.knotPoint(i), before[i], c.tolerance);

        const IntersectionList crossings = a.intersect(b, true, kTolerance);
        ASSERT_EQ(crossings.size(), 2);
        ASSERT_EQ(b.count(), 6);
        for (int i : {0, 2, 3, 4})
            expectNear(b.knotPoint(i), before[i - (i > 1 ? 1 : 0)], c.tolerance);
        // The records' points are in this spline's frame, the inserted knots in
        // the other's.
        expectNear(crossings[0].point * c.frameA, Point3d(2, 1, 0), 1e-9);
        expectNear(b.knotPoint(crossings[0].knot2) * c.frameB, Point3d(2, 1, 0), 1e-9);
    }
}

TEST(SplineCrossings, SingularFrameGivesNothing) {
    Matrix3d flat;
    flat.Row1 = Point3d();
    for (bool onThis : {true, false}) {
        Spline a = lowerSquare();
        Spline b = upperSquare();
        (onThis ? a : b).Transform = flat;
        EXPECT_TRUE(a.intersect(b, true, kTolerance).isEmpty());
        EXPECT_EQ(points(a), points(lowerSquare()));
        EXPECT_EQ(points(b), points(upperSquare()));
    }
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
            expectPoints(a, c.expected, 0.0);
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
        a, {{2, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}},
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
    expectPoints(a, {{1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}}, 0.0);
    EXPECT_EQ(b.count(), 6);

    // Running inside after the first crossing, the other is walked forwards.
    Spline c = lowerSquare();
    Spline d = polyline({{3, 3, 0}, {3, 1, 0}, {1, 1, 0}, {1, 3, 0}}, true);
    ASSERT_TRUE(c.merge(d, kTolerance));
    expectPoints(c, {{1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, 1, 0}}, 1e-12);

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

TEST(SplineBooleans, NoAreaResultGivesBothBackExactlyAcrossFrames) {
    outline_checks::expectNoAreaUndoneAcrossFrames(kTolerance);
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
