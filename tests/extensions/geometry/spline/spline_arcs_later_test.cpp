/*
 * Checks the circular arcs, circles and ellipses that a Spline lays out as cubic segments, and
 * that refused input leaves the spline as it was. Knots and handles are compared with positions
 * worked out from the angle, radius or axes. The curve between the knots is then sampled through
 * cubicPoint, and largestMiss turns the samples into one worst relative deviation, which has to
 * stay below kArcDeviation. The same constant bounds the error of the returned lengths.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/curves/arc3d.h"
#include "geometry/math/angles.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {

using Angle::kPi;
// A cubic whose handles are 4/3 tan(sweep/4) r long leaves the circle by at
// most about 2.7e-4 r over a quarter turn, less over shorter pieces.
constexpr double kArcDeviation = 2.8e-4;

// The cubic of segment i evaluated from its Bernstein form.
Point3d cubicPoint(const Spline& s, int i, double t) {
    const Knot& a = s.knot(i);
    // The index wraps so that the last segment of a closed spline runs back to knot 0; with four
    // knots, segment 3 joins knots 3 and 0. The handles enter the sum as they are, because outVec
    // and inVec hold positions and not offsets from their knot.
    const Knot& b = s.knot((i + 1) % s.count());
    const double u = 1.0 - t;
    return a.point * (u * u * u) + a.outVec * (3 * u * u * t) + b.inVec * (3 * u * t * t) +
           b.point * (t * t * t);
}

// A closed spline has one segment more than an open one with the same knots: four knots give four
// segments closed and three open.
int segmentCount(const Spline& s) {
    return s.Closed ? s.count() : s.count() - 1;
}

// The largest |value(p) - 1| over 50 samples of every segment from `first`.
template <typename Value>
double largestMiss(const Spline& s, Value value, int first = 0) {
    double worst = 0.0;
    for (int i = first; i < segmentCount(s); ++i) {
        // Both ends of the segment are sampled, k = 0 and k = 50, so a misplaced knot shows up
        // here as well as a wrong handle.
        for (int k = 0; k <= 50; ++k) {
            worst = std::max(worst, std::abs(value(cubicPoint(s, i, k / 50.0)) - 1.0));
        }
    }
    return worst;
}

// |p - centre| / r: 1 on the circle.
double largestCircleMiss(const Spline& s, const Point3d& centre, double r, int first = 0) {
    // Dividing by the radius makes the miss relative, so one bound serves circles of any size.
    return largestMiss(
        s, [&](const Point3d& p) { return (p - centre).length() / r; }, first);
}

TEST(SplineArcsLater, ThreeQuarterTurnInOnePieceIsLaidInFourQuarterPieces) {
    // Centre (1, 2, 0), radius 2, from (3, 2) counter-clockwise over 3pi/2.
    const Point3d centre(1, 2, 0);
    const Arc3d arc(Matrix3d(Point3d(1, 0, 0), Point3d(0, 1, 0), Point3d(0, 0, 1), centre), 2.0,
                    1.5 * kPi);
    Spline s;
    const double length = s.addArc(arc, 1, false);
    // One piece was asked for, but it would have to span three quarters of a turn. It is laid as
    // four segments of 3pi/8 each, hence five knots.
    ASSERT_EQ(s.count(), 5);
    // A segment's sweep of 3pi/8 divided by 4 gives the 3pi/32 in the tangent, and the last factor
    // is the radius. The handle comes to about 0.809.
    const double handle = 4.0 / 3.0 * std::tan(3.0 * kPi / 32.0) * 2.0;
    for (int i = 0; i < 5; ++i) {
        const double phi = i * 3.0 * kPi / 8.0;
        const Point3d expected = centre + Point3d(std::cos(phi), std::sin(phi), 0) * 2.0;
        SCOPED_TRACE(i);
        EXPECT_NEAR((s.knotPoint(i) - expected).length(), 0.0, 1e-12);
        EXPECT_NEAR((s.knot(i).outVec - s.knotPoint(i)).length(), handle, 1e-12);
        EXPECT_NEAR((s.knot(i).inVec - s.knotPoint(i)).length(), handle, 1e-12);
        // Out handles lead along the travel, counter-clockwise.
        const Point3d travel(-std::sin(phi), std::cos(phi), 0);
        EXPECT_GT((s.knot(i).outVec - s.knotPoint(i)).dot(travel), 0.0);
        EXPECT_TRUE(s.knot(i).hasFlag(Flag::Selected));
        EXPECT_FALSE(s.knot(i).hasFlag(Flag::HandlesComputed));
    }
    EXPECT_LT(largestCircleMiss(s, centre, 2.0), kArcDeviation);
    // The exact length is radius times sweep, 2 * 1.5pi = 3pi. The cubics only approximate the
    // circle, so the tolerance is that length times the relative deviation.
    EXPECT_NEAR(length, 3.0 * kPi, 3.0 * kPi * kArcDeviation);
}

TEST(SplineArcsLater, ArcsRunBackwardsKeepTheirHandlesAlongTheTravel) {
    // A negative sweep runs clockwise; handles pointing the other way would
    // put a loop at every knot.
    const Arc3d arc(Matrix3d(), 1.0, -kPi);
    Spline s;
    s.addArc(arc, 2, false);
    ASSERT_EQ(s.count(), 3);
    // Half a turn in two pieces puts the middle knot a quarter turn clockwise from (1, 0), at (0,
    // -1).
    EXPECT_NEAR((s.knotPoint(1) - Point3d(0, -1, 0)).length(), 0.0, 1e-12);
    EXPECT_LT(largestCircleMiss(s, Point3d(), 1.0), kArcDeviation);
    // Clockwise at (1, 0) is towards -y.
    EXPECT_LT(s.knot(0).outVec.y, 0.0);
}

TEST(SplineArcsLater, FirstArcKnotMergesIntoADistantLastKnot) {
    Spline s(QVector<Point3d>{{10, 10, 0}, {20, 10, 0}});
    // Saved before the arc is added, to show that the merge leaves the incoming side of the line
    // alone.
    const Point3d inBefore = s.knot(1).inVec;
    // A quarter of the unit circle about the origin, starting at (1, 0).
    s.addArc(Arc3d(Matrix3d(), 1.0, kPi / 2.0), 1, false);
    // The arc has two knots, but its first is absorbed by the line's last one, so the count rises
    // from 2 to 3.
    ASSERT_EQ(s.count(), 3);
    const Knot& join = s.knot(1);
    EXPECT_EQ(join.point, Point3d(20, 10, 0));
    EXPECT_EQ(join.inVec, inBefore);
    const double h = 4.0 / 3.0 * std::tan(kPi / 8.0);
    // The join takes the arc's first out handle at its own position, (1, h) with h about 0.552,
    // and not shifted to (20, 10). The arc is not moved to the end of the line; only its start
    // point is given up.
    EXPECT_NEAR((join.outVec - Point3d(1, h, 0)).length(), 0.0, 1e-12);
    EXPECT_EQ(join.type, Knot::Automatic);
    EXPECT_TRUE(join.hasFlag(Flag::HandlesComputed | Flag::Selected));
    EXPECT_NEAR((s.knotPoint(2) - Point3d(0, 1, 0)).length(), 0.0, 1e-12);
}

TEST(SplineArcsLater, RefusedArcsChangeNothing) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Row {
        const char* what;
        double radius;
        double sweep;
        int n;
    };
    const Row rows[] = {
        {"infinite sweep", 1.0, inf, 1},
        {"NaN sweep", 1.0, nan, 1},
        {"infinite radius", inf, 1.0, 1},
        {"no pieces", 1.0, 1.0, 0},
        {"negative pieces", 1.0, 1.0, -3},
        {"more pieces than the bound", 1.0, 1.0, Spline::kMaxArcPieces + 1},
        {"a sweep needing more pieces than the bound", 1.0, 1e9, 1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.what);
        Shape owner;
        Spline s(QVector<Point3d>{{0, 0, 0}, {5, 0, 0}});
        s.setOwner(&owner);
        // An offset other than zero makes it visible if a refused call still touches the
        // transform.
        s.Transform.Row3 = Point3d(7, 0, 0);
        const double length = s.addArc(Arc3d(Matrix3d(), row.radius, row.sweep), row.n, true);
        // A refusal returns the length of the spline as it stands, here the 5 units of the line,
        // so the result alone does not tell a caller that nothing was added.
        EXPECT_EQ(length, 5.0);
        EXPECT_EQ(s.count(), 2);
        EXPECT_EQ(s.Transform.Row3, Point3d(7, 0, 0));
    }
}

TEST(SplineArcsLater, ExtendWithArcTurnsLeftForPositiveAndRightForNegativeRadius) {
    struct Row {
        double angle;
        double radius;
        Point3d end;
        Point3d centre;
    };
    // From (0, 0) heading +x; both signs alike run forwards.
    const Row rows[] = {
        {kPi / 2.0, 1.0, {1, 1, 0}, {0, 1, 0}},
        {-kPi / 2.0, -1.0, {1, -1, 0}, {0, -1, 0}},
        {kPi, 2.0, {0, 4, 0}, {0, 2, 0}},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.radius);
        Spline s(QVector<Point3d>{{-3, 0, 0}, {0, 0, 0}});
        // The in handle lies behind the join, which gives the heading +x, and its value is checked
        // again after the call: the arc may change only the outgoing side.
        s.knot(1).inVec = Point3d(-1, 0, 0);
        s.extendWithArc(row.angle, row.radius, 2, false);
        // The two knots there before plus two pieces; the arc's start falls on the join and adds
        // no knot of its own.
        ASSERT_EQ(s.count(), 4);
        EXPECT_EQ(s.knot(1).type, Knot::Automatic);
        EXPECT_EQ(s.knot(1).inVec, Point3d(-1, 0, 0));
        EXPECT_NEAR((s.lastPoint() - row.end).length(), 0.0, 1e-12);
        // Only the arc's pieces, from knot 1 on, lie on the circle.
        EXPECT_LT(largestCircleMiss(s, row.centre, std::abs(row.radius), 1), kArcDeviation);
        // Leaving the join forwards.
        EXPECT_GT(s.knot(1).outVec.x, 0.0);
    }
    // Below 0.001 the small value comes back and nothing changes.
    Spline s(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}});
    // The angle itself comes back here, not a length, so a caller cannot take the result for the
    // length of the spline.
    EXPECT_EQ(s.extendWithArc(0.0005, 1.0, 1, false), 0.0005);
    EXPECT_EQ(s.count(), 2);
}

TEST(SplineArcsLater, CircleOfRadiusTwoKeepsItsOwnerAndResetsTransform) {
    Shape owner;
    Spline s(QVector<Point3d>{{0, 0, 0}, {5, 0, 0}});
    s.setOwner(&owner);
    // The junction, the offset and the Removed flag are given values that differ from a fresh
    // spline's, so that their reset by makeCircle can be told from never having been set. The
    // owner, by contrast, must survive.
    s.firstJunction = &owner;
    s.Transform.Row3 = Point3d(7, 0, 0);
    s.addFlags(Flag::Removed);

    const double length = s.makeCircle(2.0);
    ASSERT_EQ(s.count(), 4);
    EXPECT_TRUE(s.Closed);
    for (int i = 0; i < 4; ++i) {
        EXPECT_NEAR(s.knotPoint(i).length(), 2.0, 1e-12) << i;
    }
    EXPECT_NEAR((s.knotPoint(0) - Point3d(0, -2, 0)).length(), 0.0, 1e-12);
    EXPECT_LT(largestCircleMiss(s, Point3d(), 2.0), kArcDeviation);
    // The circumference is 2pi * 2 = 4pi, with the same relative tolerance as the curve itself.
    EXPECT_NEAR(length, 4.0 * kPi, 4.0 * kPi * kArcDeviation);
    EXPECT_EQ(s.owner(), &owner);
    EXPECT_EQ(s.firstJunction, nullptr);
    EXPECT_EQ(s.Transform.Row3, Point3d());
    EXPECT_FALSE(s.hasFlag(Flag::Removed));

    // Too small or not finite: the value back, nothing changed.
    EXPECT_EQ(s.makeCircle(0.0005), 0.0005);
    EXPECT_TRUE(std::isinf(s.makeCircle(std::numeric_limits<double>::infinity())));
    // Still the four knots of the circle made above, so neither refused radius cleared the spline
    // before giving up.
    EXPECT_EQ(s.count(), 4);
}

TEST(SplineArcsLater, EllipseThreeByOne) {
    Shape owner;
    Spline s(QVector<Point3d>{{0, 0, 0}, {5, 0, 0}});
    s.setOwner(&owner);
    s.makeEllipse(3.0, 1.0);
    ASSERT_EQ(s.count(), 4);
    EXPECT_TRUE(s.Closed);
    EXPECT_EQ(s.owner(), &owner);
    const auto near = [](const Point3d& a, const Point3d& b) { return (a - b).length() < 1e-12; };
    EXPECT_TRUE(near(s.knotPoint(0), {3, 0, 0}));
    // Handles scale with the axis they run along: 0.551915024494 times 1 beside the x axis, and
    // times 3, which is 1.655745073482, at the top. The order of in and out handles makes the
    // outline run counter-clockwise.
    EXPECT_TRUE(near(s.knot(0).inVec, {3, -0.551915024494, 0}));
    EXPECT_TRUE(near(s.knot(0).outVec, {3, 0.551915024494, 0}));
    EXPECT_TRUE(near(s.knotPoint(1), {0, 1, 0}));
    EXPECT_TRUE(near(s.knot(1).inVec, {1.655745073482, 1, 0}));
    EXPECT_TRUE(near(s.knot(1).outVec, {-1.655745073482, 1, 0}));
    // On the ellipse (x/3)^2 + y^2 = 1 as the circle it is stretched from.
    EXPECT_LT(
        largestMiss(s, [](const Point3d& p) { return std::sqrt(p.x * p.x / 9.0 + p.y * p.y); }),
        kArcDeviation);

    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Either axis being not a number is enough for a refusal, so it is tried in both places. The
    // other rows have axes that are too small or infinite.
    for (const auto& axes :
         {std::make_pair(0.0005, 0.0), std::make_pair(3.0, nan), std::make_pair(nan, 3.0),
          std::make_pair(std::numeric_limits<double>::infinity(), 1.0)}) {
        Spline kept(QVector<Point3d>{{0, 0, 0}, {5, 0, 0}});
        kept.makeEllipse(axes.first, axes.second);
        EXPECT_EQ(kept.count(), 2) << axes.first << " " << axes.second;
        EXPECT_FALSE(kept.Closed);
    }
}

TEST(SplineArcsLater, StyledConstructorSetsLookAndLaterDefaults) {
    const Spline s(QStringLiteral("edge"), true, -1.0, Qt::black, true, Qt::gray);
    EXPECT_EQ(s.Name, QStringLiteral("edge"));
    EXPECT_TRUE(s.Closed);
    EXPECT_TRUE(s.filled);
    EXPECT_EQ(s.thickness, -1.0);
    EXPECT_EQ(s.line_color, QColor(Qt::black));
    EXPECT_EQ(s.fill_color, QColor(Qt::gray));
    EXPECT_EQ(s.dush, 1.0);
    EXPECT_EQ(s.dush_aspect, 1.0);
    EXPECT_EQ(s.currentId(), -1);
    EXPECT_EQ(s.flags, 0);
    EXPECT_TRUE(s.isEmpty());
    EXPECT_EQ(s.owner(), nullptr);
    // A default Matrix3d is the reference, so both transforms of a new spline are expected to
    // start without an offset.
    const Matrix3d identity;
    EXPECT_EQ(s.Transform.Row0, identity.Row0);
    EXPECT_EQ(s.Transform.Row3, identity.Row3);
    EXPECT_EQ(s.shapeTransform.Row3, identity.Row3);
}

}  // namespace
