// Knot fillets, fillets between splines, fillet radii and handles.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/math/angles.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline_fillet.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
using Angle::kPi;
constexpr double kRoot3 = 1.7320508075688772;

Point3d world(const Spline& s, int i) {
    return s.knotPoint(i) * s.Transform;
}

// The sign of the turn flips y.
Point3d flipped(const Point3d& p, double sign) {
    return Point3d(p.x, sign * p.y, p.z);
}
}  // namespace

TEST(SplineFilletKnot, CornerBecomesArc) {
    // The corner (10, 0) between straight segments, turning left and right.
    for (double sign : {1.0, -1.0}) {
        SCOPED_TRACE(sign > 0 ? "left turn" : "right turn");
        Spline s = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10 * sign, 0}});
        ASSERT_TRUE(s.filletKnot(2, 1, 3));
        ASSERT_EQ(s.count(), 6) << "three more knots";
        const Point3d expected[] = {{0, 0, 0},          {8, 0, 0},  {9, 2 - kRoot3, 0},
                                    {8 + kRoot3, 1, 0}, {10, 2, 0}, {10, 10, 0}};
        for (int i = 0; i < 6; ++i)
            expectNear(s.knotPoint(i), flipped(expected[i], sign), 1e-9);
        const Point3d centre = flipped({8, 2, 0}, sign);
        const double h = 2 * (kPi / 2) / 9;
        for (int i = 1; i <= 4; ++i) {
            const Knot& k = s.knot(i);
            EXPECT_EQ(k.type, Knot::Aligned);
            EXPECT_NEAR((k.point - centre).length(), 2.0, 1e-9);
            // Handles along the circle's tangent.
            EXPECT_NEAR((k.outVec - k.point).dot(k.point - centre), 0.0, 1e-9);
            if (i < 4) {
                EXPECT_NEAR((k.outVec - k.point).length(), h, 1e-9) << i;
            }
            if (i > 1) {
                EXPECT_NEAR((k.inVec - k.point).length(), h, 1e-9) << i;
            }
        }
        EXPECT_EQ(s.knot(0).type, Knot::Automatic);
        EXPECT_EQ(s.knot(5).type, Knot::Automatic);
        EXPECT_TRUE(s.isLengthValid());
    }
}

TEST(SplineFilletKnot, CurvedSegmentTouchesAtTheFoot) {
    // The incoming segment bulges (its end handle on the corner, so it
    // arrives along (7, -3)); the fillet must meet it at the point nearest to
    // the centre, where the radius stands at right angles to the curve.
    Spline s;
    s.insertKnot(Knot({0, 0, 0}, {0, 0, 0}, {3, 3, 0}, Knot::Aligned));
    s.addPoint(10, 0, 0);
    s.addPoint(10, 10, 0);
    s.updateLengths();
    const BezierSegment incoming = s.segment(0);
    ASSERT_TRUE(s.filletKnot(1.5, 1, 2));
    // The centre: 1.5 left of the line x = 10 and of the arriving tangent line.
    const double root58 = std::sqrt(58.0);
    const double along = (-1.5 - 4.5 / root58) / 7;
    const Point3d centre(8.5, 10.5 / root58 - 3 * along, 0);
    const Knot& k = s.knot(1);
    double nearest = 1e9;
    for (int i = 0; i <= 10000; ++i)
        nearest = std::min(nearest, (incoming.curvePointAt(i / 10000.0) - centre).length());
    EXPECT_NEAR((k.point - centre).length(), nearest, 1e-4);
    const Point3d tangent = (k.outVec - k.point).normalized();
    // The projection finds the foot on chords of the curve, to about 0.3 degrees.
    EXPECT_NEAR(tangent.dot((k.point - centre).normalized()), 0.0, 0.01);
    // The split handle keeps the incoming curve's direction at the tangent point.
    EXPECT_NEAR((k.point - k.inVec).normalized().dot(tangent), 1.0, 1e-9);
    EXPECT_NEAR((s.knotPoint(2) - centre).length(), (k.point - centre).length(), 0.01);
}

TEST(SplineFilletKnot, FailuresLeaveACornerOrNothing) {
    const struct {
        const char* what;
        Spline spline;
        double r;
        int a, n;
        bool corner;  // the knot is left a corner (otherwise it is untouched)
    } cases[] = {
        {"tangent points beyond the segments", polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), 20,
         1, 3, true},
        {"straight through", polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}}), 2, 1, 3, true},
        {"turning back", polyline({{0, 0, 0}, {10, 0, 0}, {0, 0, 0}}), 2, 1, 3, true},
        {"first knot of an open spline", polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), 2, 0, 3,
         false},
        {"no knot there", polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), 2, 7, 3, false},
        {"no pieces", polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}), 2, 1, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spline s = c.spline;
        const int a = std::min(c.a, s.count() - 1);
        s.knot(a).type = Knot::Automatic;
        s.knot(a).outVec = s.knotPoint(a) + Point3d(1, 1, 0);
        const Knot before = s.knot(a);
        EXPECT_FALSE(s.filletKnot(c.r, c.a, c.n));
        EXPECT_EQ(s.count(), c.spline.count());
        const Knot& k = s.knot(a);
        expectSame(k.point, before.point);
        if (c.corner) {
            EXPECT_EQ(k.type, Knot::Corner);
            expectSame(k.outVec, k.point);
        } else {
            EXPECT_EQ(k.type, Knot::Automatic);
            expectSame(k.outVec, before.outVec);
        }
    }
}

TEST(SplineFilletKnot, FlaggedKnotsOfAClosedSpline) {
    // Knot 0's neighbours wrap round; the last knot's fillet appends.
    Spline square = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    square.knot(0).addFlags(Flag::Selected);
    square.knot(3).addFlags(Flag::Selected | Flag::Fixed);
    ASSERT_TRUE(square.filletFlaggedKnots(1, Flag::Selected, 2));
    ASSERT_EQ(square.count(), 8);
    const Point3d expected[] = {
        {0, 1, 0},  {1 - std::sqrt(0.5), 1 - std::sqrt(0.5), 0}, {1, 0, 0}, {10, 0, 0}, {10, 10, 0},
        {1, 10, 0}, {1 - std::sqrt(0.5), 9 + std::sqrt(0.5), 0}, {0, 9, 0}};
    for (int i = 0; i < 8; ++i) {
        expectNear(square.knotPoint(i), expected[i], 1e-9);
        EXPECT_FALSE(square.knot(i).hasFlag(Flag::Selected)) << i;
    }
    EXPECT_TRUE(square.knot(7).hasFlag(Flag::Fixed)) << "copies carry the knot's flags";

    Spline flagged = polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {20, 10, 0}});
    flagged.setKnotFlags(Flag::Selected, true);
    EXPECT_FALSE(flagged.filletFlaggedKnots(1, Flag::Selected, 0)) << "no pieces";
    EXPECT_TRUE(flagged.knot(1).hasFlag(Flag::Selected)) << "nothing changed";
    EXPECT_FALSE(flagged.filletFlaggedKnots(1, Flag::Selected, 2)) << "straight and end knots fail";
    EXPECT_EQ(flagged.count(), 6) << "knot 2 is filleted";
    EXPECT_FALSE(flagged.knot(0).hasFlag(Flag::Selected));
}

TEST(SplineFilletBetweenSplines, ArcInWorldPositions) {
    // The same crossing with both splines in one frame and in different ones.
    const struct {
        const char* what;
        Point3d frameA, frameB;
    } cases[] = {
        {"one frame", {0, 0, 0}, {0, 0, 0}},
        {"shifted frames", {100, 50, 0}, {-20, 5, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spline a = polyline({{-5, 0, 0}, {10, 0, 0}});
        a.Transform.setTranslation(c.frameA);
        Spline b = polyline({{0, -5, 0}, {0, 10, 0}});
        b.translate(c.frameA - c.frameB);
        b.Transform.setTranslation(c.frameB);
        b.updateLengths();
        a.Name = QStringLiteral("A");
        // S is held in a Shape and was a route graph's end.
        Shape holder, junction;
        holder.addSpline(std::make_unique<Spline>(polyline({{0, 0, 0}, {1, 1, 0}})));
        Spline& s = *holder.spline(0);
        s.lastJunction = &junction;
        ASSERT_TRUE(filletSplines(a, b, s, 2, 0.6, 0.6));
        ASSERT_EQ(s.count(), 4);
        const Point3d expected[] = {{2, 0, 0}, {1, 2 - kRoot3, 0}, {2 - kRoot3, 1, 0}, {0, 2, 0}};
        for (int i = 0; i < 4; ++i) {
            expectNear(world(s, i), expected[i] + c.frameA, 1e-9);
            EXPECT_EQ(s.knot(i).type, Knot::Aligned);
        }
        EXPECT_EQ(s.Name, QStringLiteral("A")) << "A's attributes";
        EXPECT_EQ(s.owner(), &holder) << "S stays where it is held";
        EXPECT_EQ(s.lastJunction, nullptr);
        // Both splines have a knot at the crossing; B is back in its frame.
        ASSERT_EQ(a.count(), 3);
        ASSERT_EQ(b.count(), 3);
        expectNear(world(a, 1), c.frameA, 1e-9);
        expectNear(world(b, 1), c.frameA, 1e-9);
        expectSame(b.Transform.Row3, c.frameB);
    }
}

TEST(SplineFilletBetweenSplines, RefusedFillets) {
    Spline a = polyline({{-5, 0, 0}, {10, 0, 0}});
    Spline twice = polyline({{0, -5, 0}, {0, 5, 0}, {5, 5, 0}, {5, -5, 0}});
    Spline s = polyline({{0, 0, 0}, {1, 1, 0}});
    EXPECT_FALSE(filletSplines(a, twice, s, 1, 0.6, 0.1));
    EXPECT_EQ(s.count(), 2) << "S untouched";
    EXPECT_EQ(a.count(), 4) << "the crossings' knots stay";

    Spline b = polyline({{0, -5, 0}, {0, 10, 0}});
    EXPECT_FALSE(filletSplines(a, b, a, 1, 0.6, 0.6)) << "S is A";
    EXPECT_FALSE(filletSplines(a, b, b, 1, 0.6, 0.6)) << "S is B";

    Spline apart = polyline({{0, 5, 0}, {0, 10, 0}});
    EXPECT_FALSE(filletSplines(a, apart, s, 1, 0.6, 0.6)) << "no crossing";
    EXPECT_EQ(s.count(), 2);
}

TEST(SplineFilletRadius, LargestFilletAndArcRadius) {
    // Points (4, 0) and (0, 10) on perpendicular lines through the origin.
    Spline a = polyline({{-5, 0, 0}, {10, 0, 0}});
    Spline b = polyline({{0, -10, 0}, {0, 20, 0}});
    double radius = -1;
    ASSERT_TRUE(maxFilletRadius(a, b, 0.6, 2.0 / 3.0, radius));
    EXPECT_NEAR(radius, 4.0, 1e-9);
    EXPECT_EQ(a.count(), 3) << "a query that inserts knots";
    EXPECT_EQ(b.count(), 3);

    // At 60 degrees the circle touching both lines 4 from the crossing has
    // radius 4 tan(30 degrees).
    Spline c = polyline({{-5, -5 * kRoot3, 0}, {5, 5 * kRoot3, 0}});
    ASSERT_TRUE(maxFilletRadius(a, c, 0.6, 0.7, radius));
    EXPECT_NEAR(radius, 4.0 / kRoot3, 1e-9);

    Spline apart = polyline({{0, 5, 0}, {0, 10, 0}});
    radius = -1;
    EXPECT_FALSE(maxFilletRadius(a, apart, 0.6, 0.5, radius));
    EXPECT_EQ(radius, -1) << "not written";

    Spline circle;
    circle.makeCircle(5);
    ASSERT_TRUE(circle.radiusBetween(0.0, 0.25, radius));
    EXPECT_NEAR(radius, 5.0, 0.01);
    radius = -1;
    EXPECT_FALSE(a.radiusBetween(0.0, 1.0, radius)) << "straight";
    EXPECT_EQ(radius, -1);
}

TEST(SplineHandles, EveryKnotGetsHandles) {
    Spline open = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    // The end handles are replaced whatever they were.
    open.knot(2) = Knot({10, 10, 0}, {10, 8, 0}, {12, 12, 0}, Knot::Aligned);
    open.ensureHandles(false, 0.001);
    for (int i = 0; i < open.count(); ++i) {
        const Knot& k = open.knot(i);
        EXPECT_EQ(k.type, Knot::Automatic) << i;
        EXPECT_GT(k.inVector().length(), 0.001) << i;
        EXPECT_GT(k.outVector().length(), 0.001) << i;
    }
    expectNear(open.knot(0).inVec, {-1, 0, 0}, 1e-9);
    expectNear(open.knot(2).outVec, {10, 11, 0}, 1e-9);
    // The inner knot's handles point along the curve on either side.
    EXPECT_LT(open.knot(1).inVector().x, 0.0);
    EXPECT_GT(open.knot(1).outVector().y, 0.0);

    // A handle on its point moves onto the curve 0.001 of the parameter away;
    // a Closed spline's first knot keeps its in handle.
    Spline closed = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    for (int i = 0; i < 4; ++i) {
        closed.knot(i).type = Knot::Automatic;
        closed.knot(i).addFlags(Flag::HandlesComputed);
    }
    closed.ensureHandles(false, 0.001);
    expectNear(closed.knot(1).inVec, {9.96, 0, 0}, 1e-9);
    expectNear(closed.knot(1).outVec, {10, 0.04, 0}, 1e-9);
    expectSame(closed.knot(0).inVec, closed.knotPoint(0));

    Spline stale;
    stale.addPoint(0, 0, 0);
    stale.addPoint(5, 0, 0);
    stale.ensureHandles(false, 0.001);
    EXPECT_EQ(stale.knot(0).type, Knot::Corner) << "nothing without a valid cache";
}
