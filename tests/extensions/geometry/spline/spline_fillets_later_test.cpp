#include <gtest/gtest.h>

#include <cmath>

#include "geometry/math/angles.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_fillet.h"

namespace {

using Angle::kPi;
// Cubic pieces with handles 4/3 tan(sweep/4) r leave their circle by less
// than this share of the radius.
constexpr double kArcDeviation = 2.8e-4;

int segmentCount(const Spline& s) {
    return s.Closed ? s.count() : s.count() - 1;
}

// The largest |distance to the centre - r| / r over 40 samples of each of
// the segments from `first` to `last` (inclusive; -1: the last segment).
double circleMiss(const Spline& s, const Point3d& centre, double r, int first = 0, int last = -1) {
    if (last < 0)
        last = segmentCount(s) - 1;
    double worst = 0.0;
    for (int i = first; i <= last; ++i)
        for (int k = 0; k <= 40; ++k)
            worst = std::max(worst,
                             std::abs((s.segment(i).pointAt(k / 40.0) - centre).length() - r) / r);
    return worst;
}

double distance(const Point3d& a, const Point3d& b) {
    return (a - b).length();
}

// Distance of p from the line through a along the unit direction d.
double lineDistance(const Point3d& p, const Point3d& a, const Point3d& d) {
    const Point3d v = p - a;
    return (v - d * v.dot(d)).length();
}

Spline polyline(std::initializer_list<Point3d> points) {
    return Spline(QVector<Point3d>(points));
}

TEST(SplineFilletsLater, FilletBetweenMeetingLinesTouchesBothAtTheNearerStartDistance) {
    // X is the origin; A0 is nearer (1 against 3), so the arc touches both
    // lines 1 from X: centre (-1, -1), radius 1, from line B to line A.
    const Spline s = filletBetweenLines(Point3d(-1, 0, 0), Point3d(0, 0, 0), Point3d(0, -3, 0),
                                        Point3d(0, 0, 0), 2);
    ASSERT_GE(s.count(), 3);
    EXPECT_LT(distance(s.firstPoint(), Point3d(0, -1, 0)), 1e-9);
    EXPECT_LT(distance(s.lastPoint(), Point3d(-1, 0, 0)), 1e-9);
    EXPECT_LT(circleMiss(s, Point3d(-1, -1, 0), 1.0), kArcDeviation);
    // Tangent to the lines where it touches them.
    EXPECT_NEAR(normalize(s.knot(0).outVec - s.firstPoint()).x, 0.0, 1e-9);
    EXPECT_NEAR(normalize(s.lastPoint() - s.knot(s.count() - 1).inVec).y, 0.0, 1e-9);
    EXPECT_TRUE(s.hasFlag(Flag::Selected));
    EXPECT_TRUE(s.knot(0).hasFlag(Flag::Selected));
    EXPECT_TRUE(s.knot(s.count() - 1).hasFlag(Flag::Selected));
    EXPECT_FALSE(s.Closed);
    EXPECT_EQ(s.Name, QStringLiteral("Spline"));
    EXPECT_DOUBLE_EQ(s.thickness, -1.0);

    // B0 nearer: the touching distance is B0's.
    const Spline b = filletBetweenLines(Point3d(-5, 0, 0), Point3d(0, 0, 0), Point3d(0, -2, 0),
                                        Point3d(0, 0, 0), 2);
    EXPECT_LT(distance(b.firstPoint(), Point3d(0, -2, 0)), 1e-9);
    EXPECT_LT(distance(b.lastPoint(), Point3d(-2, 0, 0)), 1e-9);
    EXPECT_LT(circleMiss(b, Point3d(-2, -2, 0), 2.0), kArcDeviation);
}

TEST(SplineFilletsLater, FilletBetweenParallelLinesIsAHalfCircleAtTheStartFurtherBack) {
    struct Case {
        const char* name;
        Point3d a0, a1, b0, b1, first, last;
    };
    // Both give the half circle about (0, 1) of radius 1 on the side x < 0.
    const Case cases[] = {
        {"A0 lies before B", {0, 0, 0}, {1, 0, 0}, {2, 2, 0}, {3, 2, 0}, {0, 2, 0}, {0, 0, 0}},
        {"B0 lies further back", {3, 0, 0}, {4, 0, 0}, {0, 2, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Spline s = filletBetweenLines(c.a0, c.a1, c.b0, c.b1, 2);
        ASSERT_GE(s.count(), 3);
        EXPECT_LT(distance(s.firstPoint(), c.first), 1e-9);
        EXPECT_LT(distance(s.lastPoint(), c.last), 1e-9);
        EXPECT_LT(circleMiss(s, Point3d(0, 1, 0), 1.0), kArcDeviation);
        for (int i = 0; i < s.count(); ++i)
            EXPECT_LT(s.knotPoint(i).x, 1e-9);
    }
}

TEST(SplineFilletsLater, FilletBetweenLinesWithoutAnArcIsEmpty) {
    struct Case {
        const char* name;
        Point3d a0, a1, b0, b1;
    };
    const Case cases[] = {
        {"one line", {0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}},
        {"a line of one point", {0, 0, 0}, {0, 0, 0}, {0, 1, 0}, {1, 1, 0}},
        {"start on the corner", {0, 0, 0}, {1, 0, 0}, {0, -2, 0}, {0, 1, 0}},
        {"not finite", {NAN, 0, 0}, {1, 0, 0}, {0, -2, 0}, {0, 1, 0}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const Spline s = filletBetweenLines(c.a0, c.a1, c.b0, c.b1, 2);
        EXPECT_TRUE(s.isEmpty());
        EXPECT_TRUE(s.hasFlag(Flag::Selected));
    }
}

TEST(SplineFilletsLater, JoinAtFlaggedKnotsFilletsTheEndsInTheFirstFrame) {
    // s1 ends at (-1, 0) heading +x; s2, moved by its Transform, starts at
    // (0, -3) heading +y in s1's frame: the lines meet at the origin.
    Spline s1 = polyline({{-4, 0, 0}, {-1, 0, 0}});
    s1.knot(1).addFlags(Flag::Selected);
    s1.Transform = Matrix3d(Point3d(10, 20, 0));
    // World (10, 17, 0) to (10, 24, 0) through a Transform of its own.
    Spline s2 = polyline({{9, 15, -3}, {9, 22, -3}});
    s2.knot(0).addFlags(Flag::Selected);
    s2.Transform = Matrix3d(Point3d(1, 2, 3));
    const Point3d before = s2.knotPoint(0);
    s1.Name = QStringLiteral("Road");

    const Spline j = joinAtFlaggedKnots(s1, s2, 2);
    ASSERT_GE(j.count(), 3);
    EXPECT_LT(distance(j.firstPoint(), Point3d(0, -1, 0)), 1e-9);
    EXPECT_LT(distance(j.lastPoint(), Point3d(-1, 0, 0)), 1e-9);
    EXPECT_LT(circleMiss(j, Point3d(-1, -1, 0), 1.0), kArcDeviation);
    EXPECT_EQ(j.Transform.Row3, s1.Transform.Row3);
    EXPECT_EQ(j.owner(), nullptr);
    EXPECT_FALSE(j.Closed);
    EXPECT_TRUE(j.knot(0).hasFlag(Flag::Selected));
    EXPECT_EQ(s2.knotPoint(0), before) << "the second spline stays in its own frame";

    Spline unflagged = polyline({{0, -3, 0}, {0, 4, 0}});
    EXPECT_TRUE(joinAtFlaggedKnots(s1, unflagged, 2).isEmpty());
    Spline singular = s2;
    singular.Transform =
        Matrix3d(Point3d(0, 0, 0), Point3d(0, 1, 0), Point3d(0, 0, 1), Point3d(0, 0, 0));
    EXPECT_TRUE(joinAtFlaggedKnots(s1, singular, 2).isEmpty());
}

// Two straight splines crossing at the origin: a along x, b along y, b
// given a frame of its own (same world positions).
struct CrossingPair {
    Spline a = polyline({{-3, 0, 0}, {3, 0, 0}});
    Spline b = polyline({{0, -3, 0}, {0, 3, 0}});
    CrossingPair() {
        b.setTransform(Matrix3d(Point3d(5, -2, 1)));
        b.updateLengths();
    }
};

TEST(SplineFilletsLater, FilletSplinesTouchesBothBranchesAtTheRadius) {
    CrossingPair p;
    Spline s;
    s.line_color = Qt::red;
    ASSERT_TRUE(filletSplines(p.a, p.b, s, 1.0, 0.0, 0.0));
    // Branches towards (-3, 0) and (0, -3): centre (-1, -1), from (-1, 0)
    // to (0, -1) in one piece.
    ASSERT_EQ(s.count(), 2);
    EXPECT_LT(distance(s.firstPoint(), Point3d(-1, 0, 0)), 1e-9);
    EXPECT_LT(distance(s.lastPoint(), Point3d(0, -1, 0)), 1e-9);
    EXPECT_LT(circleMiss(s, Point3d(-1, -1, 0), 1.0), kArcDeviation);
    EXPECT_EQ(s.Transform.Row3, p.a.Transform.Row3);
    EXPECT_FALSE(s.Closed);
    EXPECT_EQ(p.a.count(), 2) << "no knot inserted at the crossing";
    EXPECT_EQ(p.b.count(), 2);
    EXPECT_LT(distance(p.b.knotPoint(0) * p.b.Transform, Point3d(0, -3, 0)), 1e-9);
}

TEST(SplineFilletsLater, TangentModeRadiusTouchesBothLines) {
    // Branches at 60 degrees: towards (3, 0) and along (1/2, sqrt(3)/2).
    Spline a = polyline({{-3, 0, 0}, {3, 0, 0}});
    Spline b = polyline({{-1.5, -1.5 * std::sqrt(3.0), 0}, {1.5, 1.5 * std::sqrt(3.0), 0}});
    const double half = kPi / 6.0;
    const Point3d u1(1, 0, 0);
    const Point3d u2(0.5, std::sqrt(3.0) / 2.0, 0);
    for (const bool tangent : {false, true}) {
        SCOPED_TRACE(tangent);
        Spline s;
        ASSERT_TRUE(filletSplines(a, b, s, 2.0, 1.0, 1.0, tangent));
        const double r = tangent ? 2.0 * std::pow(std::tan(half), 2) : 2.0;
        const Point3d centre = normalize(u1 + u2) * (r / std::sin(half));
        // One piece of a third of a turn leaves its circle by about 0.15%.
        EXPECT_LT(circleMiss(s, centre, r), 2e-3);
        EXPECT_NEAR(lineDistance(centre, Point3d(), u1), r, 1e-9);
        EXPECT_NEAR(lineDistance(centre, Point3d(), u2), r, 1e-9);
        EXPECT_NEAR(lineDistance(s.firstPoint(), Point3d(), u1), 0.0, 1e-9);
        EXPECT_NEAR(lineDistance(s.lastPoint(), Point3d(), u2), 0.0, 1e-9);
    }
}

TEST(SplineFilletsLater, FilletSplinesRefusalsChangeNothing) {
    CrossingPair p;
    // A spline crossing a twice.
    Spline twice = polyline({{-2, -2, 0}, {-1, 2, 0}, {1, 2, 0}, {2, -2, 0}});
    Spline s = polyline({{7, 7, 0}, {8, 8, 0}});
    EXPECT_FALSE(filletSplines(p.a, twice, s, 1.0, 0.0, 0.0));
    EXPECT_EQ(p.a.count(), 2);
    EXPECT_EQ(twice.count(), 4);
    EXPECT_EQ(twice.knotPoint(1), Point3d(-1, 2, 0));
    EXPECT_EQ(s.count(), 2);
    EXPECT_EQ(s.firstPoint(), Point3d(7, 7, 0));

    EXPECT_FALSE(filletSplines(p.a, p.b, p.a, 1.0, 0.0, 0.0)) << "s is a";
    EXPECT_FALSE(filletSplines(p.a, p.b, p.b, 1.0, 0.0, 0.0)) << "s is b";
    // Both points on one side of the crossing: the branches lie in line.
    EXPECT_FALSE(filletSplines(p.a, p.a, s, 1.0, 0.0, 0.0));
    Spline singular = p.b;
    singular.Transform.Row0 = Point3d();
    EXPECT_FALSE(filletSplines(p.a, singular, s, 1.0, 0.0, 0.0));
    EXPECT_EQ(s.count(), 2);
}

TEST(SplineFilletsLater, FilletKnotReplacesTheCornerByAnArc) {
    Spline s = polyline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}});
    ASSERT_TRUE(s.filletKnot(1.0, 1, 2));
    // Centre (3, 1), from (3, 0) to (4, 1) in two pieces.
    ASSERT_EQ(s.count(), 5);
    EXPECT_LT(distance(s.knotPoint(1), Point3d(3, 0, 0)), 1e-9);
    EXPECT_LT(distance(s.knotPoint(3), Point3d(4, 1, 0)), 1e-9);
    EXPECT_LT(circleMiss(s, Point3d(3, 1, 0), 1.0, 1, 2), kArcDeviation);
    EXPECT_EQ(s.knotPoint(4), Point3d(4, 4, 0));
    EXPECT_NEAR(s.length(), 3.0 + 3.0 + kPi / 2.0, 1e-3) << "cache rebuilt";

    // A Closed square's first knot takes its last knot as neighbour.
    Spline square = polyline({{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}});
    square.setClosed(true);
    ASSERT_TRUE(square.filletKnot(0.5, 0, 1));
    ASSERT_EQ(square.count(), 5);
    EXPECT_LT(distance(square.knotPoint(0), Point3d(0, 0.5, 0)), 1e-9);
    EXPECT_LT(distance(square.knotPoint(1), Point3d(0.5, 0, 0)), 1e-9);
    EXPECT_LT(circleMiss(square, Point3d(0.5, 0.5, 0), 0.5, 0, 0), kArcDeviation);
}

TEST(SplineFilletsLater, FilletKnotRefusalsLeaveTheSplineUnchanged) {
    struct Case {
        const char* name;
        double r;
        int i, n;
    };
    const Case cases[] = {
        {"radius too large", 5.0, 1, 2}, {"no pieces", 1.0, 1, 0}, {"first knot", 1.0, 0, 2},
        {"last knot", 1.0, 3, 2},        {"no knot", 1.0, 7, 2},   {"straight through", 1.0, 2, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spline s = polyline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {4, 8, 0}});
        EXPECT_FALSE(s.filletKnot(c.r, c.i, c.n));
        ASSERT_EQ(s.count(), 4);
        EXPECT_EQ(s.knotPoint(1), Point3d(4, 0, 0));
        EXPECT_EQ(s.knot(1).type, Knot::Corner);
    }
}

TEST(SplineFilletsLater, FlaggedKnotFilletsFollowTheCircle) {
    // The corner between knot 1 (arriving along +x) and knot 2 (leaving
    // along +y) is at (4, 0), 2 from both: centre (2, 2), radius 2.
    // Knot 1 lies 3 from the corner, knot 2 only 2: a new knot at (2, 0)
    // starts the fillet.
    Spline s = polyline({{0, 0, 0}, {1, 0, 0}, {4, 2, 0}, {4, 5, 0}});
    s.knot(1).addFlags(Flag::Selected);
    Spline linear = s;
    s.filletFlaggedKnots(Flag::Selected);
    ASSERT_EQ(s.count(), 6);
    EXPECT_FALSE(s.knot(1).hasFlag(Flag::Selected));
    EXPECT_EQ(s.knotPoint(1), Point3d(1, 0, 0));
    EXPECT_LT(distance(s.knotPoint(2), Point3d(2, 0, 0)), 1e-9);
    EXPECT_LT(distance(s.knotPoint(3), Point3d(2, 2, 0) + normalize(Point3d(1, -1, 0)) * 2.0),
              1e-9);
    EXPECT_EQ(s.knotPoint(4), Point3d(4, 2, 0));
    EXPECT_LT(circleMiss(s, Point3d(2, 2, 0), 2.0, 2, 3), kArcDeviation);
    // The first builds' handles are visibly off the circle.
    linear.smoothFlaggedCorners(Flag::Selected);
    EXPECT_GT(circleMiss(linear, Point3d(2, 2, 0), 2.0, 2, 3), 10 * kArcDeviation);
}

TEST(SplineFilletsLater, TwoFlaggedKnotsInARowKeepTheFirstFilletTrue) {
    // Knot 2 starts where the first fillet ends: its arriving tangent is the
    // fillet's own, in line with the segment after it, so there is no
    // second corner to round.
    Spline s = polyline({{0, 0, 0}, {1, 0, 0}, {4, 2, 0}, {4, 5, 0}, {1, 5, 0}});
    s.knot(1).addFlags(Flag::Selected);
    s.knot(2).addFlags(Flag::Selected);
    s.filletFlaggedKnots(Flag::Selected);
    ASSERT_EQ(s.count(), 7);
    EXPECT_LT(circleMiss(s, Point3d(2, 2, 0), 2.0, 2, 3), kArcDeviation);
    EXPECT_EQ(s.knotPoint(4), Point3d(4, 2, 0));
    EXPECT_EQ(s.knotPoint(5), Point3d(4, 5, 0));
    for (int i = 0; i < s.count(); ++i)
        EXPECT_FALSE(s.knot(i).hasFlag(Flag::Selected)) << i;
    EXPECT_NEAR(s.length(), 2.0 + kPi + 3.0 + 3.0, 2e-3);
}

}  // namespace
