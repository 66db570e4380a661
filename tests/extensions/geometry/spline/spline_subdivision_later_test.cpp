/*
 * Checks the operations that give a spline a new frame, more knots, or straight pieces in place of
 * its curves. A frame reset rewrites the knots and the Transform together, so those tests record
 * world positions first and compare them afterwards. Where knots are inserted by count or by step,
 * the points lie along the x axis and the list of x values tells the result. Cached lengths matter
 * throughout: subdividing and stepping measure a stale spline themselves, whereas polylineCopy
 * returns null for one. Refused angles, steps and indices must leave the knots as they were.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "geometry/math/angles.h"
#include "geometry/spline/spline.h"
#include "tests/geometry/spline_fixtures.h"

namespace {

using spline_test::curvedOpen;
using spline_test::expectNear;
using spline_test::polyline;
using spline_test::xs;

using Angle::kPi;

// Every knot's point and handles in world coordinates.
std::vector<Point3d> worldPositions(const Spline& s) {
    // Each knot adds three entries in the order in handle, point, out handle. An index k traced by
    // expectSameWorld therefore belongs to knot k / 3: k = 7 is the point of knot 2.
    std::vector<Point3d> result;
    for (int i = 0; i < s.count(); ++i) {
        for (const Point3d& p : {s.knot(i).inVec, s.knotPoint(i), s.knot(i).outVec}) {
            result.push_back(p * s.Transform);
        }
    }
    return result;
}

// `before` has to be taken with worldPositions ahead of the change. Positions are compared one by
// one, so the change may neither add nor reorder knots.
void expectSameWorld(const Spline& s, const std::vector<Point3d>& before) {
    const std::vector<Point3d> after = worldPositions(s);
    ASSERT_EQ(after.size(), before.size());
    for (size_t k = 0; k < after.size(); ++k) {
        SCOPED_TRACE(k);
        expectNear(after[k], before[k], 1e-9);
    }
}

void expectVectorNear(const std::vector<double>& actual, const std::vector<double>& expected) {
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t k = 0; k < actual.size(); ++k) {
        EXPECT_NEAR(actual[k], expected[k], 1e-9) << "at " << k;
    }
}

// ---- frame reset ----

TEST(SplineSubdivisionLater, FittedFrameOfTwoPointsLiesAlongThem) {
    Spline s = polyline({{0, 0, 0}, {2, 0, 0}});
    // The fitted origin is the midpoint of the two points, (1, 0, 0), which puts the knots at -1
    // and 1 on the new X axis.
    s.resetFrame(true, false);
    expectNear(s.Transform.Row3, {1, 0, 0}, 1e-12);
    expectNear(s.Transform.Row0, {1, 0, 0}, 1e-12);
    expectNear(s.knotPoint(0), {-1, 0, 0}, 1e-12);
    expectNear(s.knotPoint(1), {1, 0, 0}, 1e-12);
}

TEST(SplineSubdivisionLater, VerticalTwoPointsKeepTheirPlaceUnderIdentityAxes) {
    // One point above the other: the frame along them has Y = 0 and no
    // inverse, so only its origin is kept.
    Spline s = polyline({{3, 4, 0}, {3, 4, 2}});
    // With this offset the midpoint (3, 4, 1) lies at (13, 4, 1) in the world. That becomes the
    // new origin, and knot 0 ends up 1 below it.
    s.Transform.Row3 = Point3d(10, 0, 0);
    const std::vector<Point3d> before = worldPositions(s);
    s.resetFrame(true, true);
    EXPECT_EQ(s.Transform.Row0, Point3d(1, 0, 0));
    EXPECT_EQ(s.Transform.Row1, Point3d(0, 1, 0));
    EXPECT_EQ(s.Transform.Row2, Point3d(0, 0, 1));
    expectNear(s.Transform.Row3, {13, 4, 1}, 1e-12);
    expectNear(s.knotPoint(0), {0, 0, -1}, 1e-12);
    for (int i = 0; i < s.count(); ++i) {
        // One sum is enough to test three coordinates: if any of them is infinite or not a number,
        // the sum is not finite either. Dividing by a singular frame would leave such values
        // behind.
        EXPECT_TRUE(std::isfinite(s.knotPoint(i).x + s.knotPoint(i).y + s.knotPoint(i).z));
    }
    expectSameWorld(s, before);
}

TEST(SplineSubdivisionLater, FrameResetKeepsWorldPositionsAndUprightsZ) {
    // A 6 x 2 rectangle lying in a plane tilted 0.4 rad about X and turned
    // 1 rad about Z, with a curved edge and a frame that scales by 2.
    Matrix3d tilt;
    tilt.rotateX(0.4, false);
    tilt.rotateZ(1.0, false);
    tilt.scale(2, 2, 2, true);
    tilt.Row3 = Point3d(5, -3, 7);
    // Subtracting the transformed origin removes the frame's offset, and normalizing removes its
    // scale of 2. What remains is the world direction of the rectangle's normal.
    const Point3d up = normalize(Point3d(0, 0, 1) * tilt - Point3d() * tilt);

    struct Case {
        bool fit, keepZUp;
    };
    for (const Case c : {Case{false, false}, Case{true, false}, Case{true, true}}) {
        SCOPED_TRACE(testing::Message() << "fit " << c.fit << " keepZUp " << c.keepZUp);
        Spline s = polyline({{-3, -1, 0}, {3, -1, 0}, {3, 1, 0}, {-3, 1, 0}}, true);
        // These two handles reach out to x = 4 and bend the edge between knots 1 and 2, so the
        // reset has to carry handles along as well as points.
        s.knot(1).outVec = Point3d(4, -0.5, 0);
        s.knot(2).inVec = Point3d(4, 0.5, 0);
        s.Transform = tilt;
        s.updateLengths();
        // The local length is doubled because the frame scales by 2. Both kinds of reset move that
        // scale into the knots, so afterwards s.length() itself must give this value.
        const double worldLength = 2 * s.length();
        const std::vector<Point3d> before = worldPositions(s);

        s.resetFrame(c.fit, c.keepZUp);
        expectSameWorld(s, before);
        EXPECT_TRUE(s.isLengthValid());
        // Measured again at the new scale (the length search is good to
        // about 1e-4 of the length).
        EXPECT_NEAR(s.length(), worldLength, 0.01);
        const Matrix3d& m = s.Transform;
        if (!c.fit) {
            // Identity axes at the centre of the local box.
            EXPECT_EQ(m.Row0, Point3d(1, 0, 0));
            EXPECT_EQ(m.Row2, Point3d(0, 0, 1));
            Point3d min = s.knotPoint(0), max = min;
            for (int i = 0; i < s.count(); ++i) {
                extendBox(s.knotPoint(i), min, max);
            }
            // A box centred on the origin has min = -max, so the sum is zero. Only knot points
            // were added to the box; the handles at the curved edge do not shift the centre.
            expectNear(min + max, {0, 0, 0}, 1e-9);
            continue;
        }
        // Orthonormal axes, X along the rectangle's long side.
        EXPECT_NEAR(m.Row0.length(), 1, 1e-9);
        EXPECT_NEAR(m.Row0.dot(m.Row1), 0, 1e-9);
        // The absolute value accepts either sense of the axis, since a fitted X may point either
        // way along the long side.
        EXPECT_NEAR(std::abs(m.Row0.dot(normalize(Point3d(1, 0, 0) * tilt - tilt.Row3))), 1,
                    c.keepZUp ? 0.1 : 1e-9);
        if (c.keepZUp) {
            expectNear(m.Row2, {0, 0, 1}, 1e-9);
        } else {
            EXPECT_NEAR(std::abs(m.Row2.dot(up)), 1, 1e-9);
        }
    }
}

// ---- subdivision ----

TEST(SplineSubdivisionLater, CurvedSubdivisionCutsArcsIntoEqualTurns) {
    // The quarter circle halves three times (arcs of pi/16 turn below 0.2
    // together), the straight piece stays whole.
    Spline open = curvedOpen();
    // A quarter circle turns by pi/2. Four arcs of pi/8, about 0.39, are still too coarse, and
    // eight of pi/16, about 0.196, fit under 0.2. Eight arcs need nine knots, and the end of the
    // straight piece makes ten.
    open.subdivideCurved(0.2);
    ASSERT_EQ(open.count(), 10);
    for (int i = 0; i <= 8; ++i) {
        SCOPED_TRACE(i);
        const Point3d p = open.knotPoint(i);
        EXPECT_NEAR(p.length(), 10, 0.005);
        EXPECT_NEAR(std::atan2(p.y, p.x), i * kPi / 16, 0.01);
    }
    expectNear(open.lastPoint(), {-10, 10, 0}, 1e-12);

    // A circle's closing segment is cut as well: four quarters of eight.
    Spline circle;
    circle.makeCircle(10);
    circle.subdivideCurved(0.2);
    // Being closed, the circle needs no extra end knot: four segments of eight arcs give exactly
    // 32 knots.
    EXPECT_EQ(circle.count(), 32);
    EXPECT_NEAR(circle.length(), 2 * kPi * 10, 0.05);
}

TEST(SplineSubdivisionLater, CurvedSubdivisionRefusesTooFineAngles) {
    // NaN is listed because every ordered comparison with it is false, so a bare "smaller than the
    // limit" check would let it pass.
    for (const double angle : {0.0009, -1.0, std::numeric_limits<double>::quiet_NaN(),
                               std::numeric_limits<double>::infinity()}) {
        SCOPED_TRACE(angle);
        Spline s = curvedOpen();
        s.subdivideCurved(angle);
        EXPECT_EQ(s.count(), 3);
    }

    // A stale cache is measured first.
    Spline stale = curvedOpen();
    stale.invalidateLengths();
    stale.subdivideCurved(0.2);
    EXPECT_EQ(stale.count(), 10);
}

TEST(SplineSubdivisionLater, DivideSegmentInsertsEqualPiecesAndGivesTheEndKnot) {
    struct Case {
        const char* name;
        bool closed;
        int i, m;
        // The expected result is the index of the segment's end knot after the cut. Cutting
        // segment 0 into thirds inserts two knots and moves its end from 1 to 3. A closing segment
        // ends at knot 0, the last knot of an open spline also gives 0 with nothing inserted, and
        // -1 means there is no such knot.
        int expected;
        std::vector<double> knots;
    };
    const std::vector<Case> cases = {
        {"thirds of an open segment", false, 0, 3, 3, {0, 10.0 / 3, 20.0 / 3, 10}},
        {"a closed spline's closing segment", true, 1, 2, 0, {0, 10, 5}},
        {"an open spline's last knot", false, 1, 3, 0, {0, 10}},
        {"one piece", false, 0, 1, 1, {0, 10}},
        {"no knot there", false, 2, 3, -1, {0, 10}},
        {"a negative index", false, -1, 3, -1, {0, 10}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spline s = polyline({{0, 0, 0}, {10, 0, 0}}, c.closed);
        EXPECT_EQ(s.divideSegment(c.i, c.m), c.expected);
        expectVectorNear(xs(s), c.knots);
    }

    // A segment too short to cut: its second cut falls within the tolerance
    // of its end knot, which stays the answer.
    Spline tiny = polyline({{0, 0, 0}, {0.0016, 0, 0}, {10, 0, 0}});
    // Thirds of 0.0016 are about 0.00053 long, so the second cut would lie only that far before
    // knot 1. No knot is added, and knot 1 keeps its index.
    EXPECT_EQ(tiny.divideSegment(0, 3), 1);
    EXPECT_EQ(tiny.count(), 3);
}

TEST(SplineSubdivisionLater, KnotsEveryStepByStepsAnchorsOrHalving) {
    struct Case {
        const char* name;
        std::vector<double> xs;
        bool closed;
        double step;
        // Without `anchor`, steps count from the spline's start and pass over knots: 3, 6, 9 for a
        // step of 3, whatever the knot at 1. With it they start anew at the long segment's first
        // knot: 4, 7, 10. With `bisect`, each segment is halved until its parts are no longer than
        // the step, so 10 goes by way of 5 to 2.5 for a step of 3.
        bool anchor, bisect;
        std::vector<double> expected;
    };
    const std::vector<Case> cases = {
        {"steps of 2.5", {0, 10}, false, 2.5, false, false, {0, 2.5, 5, 7.5, 10}},
        {"halving to 3 or less", {0, 10}, false, 3, false, true, {0, 2.5, 5, 7.5, 10}},
        // Halving leaves shorter segments whole; anchoring is then not used.
        {"halving past a short segment",
         {0, 1, 10},
         false,
         3,
         true,
         true,
         {0, 1, 3.25, 5.5, 7.75, 10}},
        {"steps across segments", {0, 1, 11}, false, 3, false, false, {0, 1, 3, 6, 9, 11}},
        {"steps anchored at a long segment",
         {0, 1, 11},
         false,
         3,
         true,
         false,
         {0, 1, 4, 7, 10, 11}},
        // The closing segment from 4 back to 0 is halved too.
        {"halving a closed spline", {0, 4}, true, 3, false, true, {0, 2, 4, 2}},
        {"a step below 0.001", {0, 10}, false, 0.0009, false, true, {0, 10}},
        {"a step that is not a number", {0, 10}, false, std::nan(""), false, false, {0, 10}},
        {"shorter than 0.001", {0, 0.0005}, false, 0.001, false, false, {0, 0.0005}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spline s;
        for (const double x : c.xs) {
            s.addPoint(x, 0, 0);
        }
        s.Closed = c.closed;
        // Stale: the step search rebuilds the cache itself.
        s.insertKnotsEvery(c.step, c.anchor, c.bisect);
        // The values follow knot order, not size: in the closed row the last 2 is the knot halving
        // the way from 4 back to 0.
        expectVectorNear(xs(s), c.expected);
    }
}

TEST(SplineSubdivisionLater, KnotsEveryStepLeavesUnwalkableSplinesAlone) {
    for (const spline_test::UnwalkableStep& r : spline_test::unwalkableSteps()) {
        // Mode 0 takes plain steps, mode 1 anchors them and mode 2 halves, so each awkward pair of
        // points goes through all three ways of inserting.
        for (int mode = 0; mode < 3; ++mode) {
            SCOPED_TRACE(testing::Message() << r.name << ", mode " << mode);
            Spline s;
            s.addPoint(r.a);
            s.addPoint(r.b);
            s.insertKnotsEvery(r.step, mode == 1, mode == 2);
            ASSERT_EQ(s.count(), 2);
            EXPECT_EQ(s.knotPoint(1).x, r.b.x);
        }
    }
}

// ---- flattening ----

TEST(SplineSubdivisionLater, FlattenReplacesTheCurveByCornersOnIt) {
    Spline circle;
    circle.makeCircle(10);
    circle.flatten(kPolylineAngle);
    EXPECT_TRUE(circle.Closed);
    // At most 5 degrees of turn per piece, and no knot repeating the start.
    ASSERT_GE(circle.count(), 72);
    // A piece of 5 degrees at radius 10 is about 0.87 long, so a gap under 0.1 would mean that the
    // start was repeated as a last knot.
    EXPECT_GT((circle.lastPoint() - circle.firstPoint()).length(), 0.1);
    for (int i = 0; i < circle.count(); ++i) {
        SCOPED_TRACE(i);
        EXPECT_EQ(circle.knot(i).type, Knot::Corner);
        EXPECT_NEAR(circle.knotPoint(i).length(), 10, 0.005);
        const Point3d next = circle.knotPoint((i + 1) % circle.count());
        // A chord is never longer than its arc, which is radius times angle. The modulo includes
        // the closing piece from the last knot to the first.
        EXPECT_LE((next - circle.knotPoint(i)).length(), 10 * kPolylineAngle + 1e-6);
    }
    EXPECT_TRUE(circle.isLengthValid());
}

TEST(SplineSubdivisionLater, FlattenKeepsAClosedSplineWhoseKnotsCoincide) {
    // Its flattening merges into one point: dropping the repeated start
    // would drop the only knot.
    Spline s = polyline({{1, 2, 3}, {1, 2, 3}}, true);
    s.flatten(kPolylineAngle);
    ASSERT_EQ(s.count(), 1);
    EXPECT_EQ(s.firstPoint(), Point3d(1, 2, 3));
}

TEST(SplineSubdivisionLater, PolylineCopyKeepsNameFrameAndWorldPositions) {
    Spline s = curvedOpen();
    s.Name = QStringLiteral("kerb");
    s.thickness = 3;
    s.addFlags(Flag::NameShown);
    s.Transform.rotateZ(0.5, false);
    s.Transform.Row3 = Point3d(100, 50, 0);

    const std::unique_ptr<Spline> local = s.polylineCopy(false, kPolylineAngle);
    ASSERT_NE(local, nullptr);
    EXPECT_EQ(local->Name, QStringLiteral("kerb"));
    EXPECT_EQ(local->thickness, 3.0);
    EXPECT_EQ(local->flags, Flag::NameShown);
    EXPECT_EQ(local->Transform.Row3, s.Transform.Row3);
    EXPECT_TRUE(local->isLengthValid());
    // The quarter circle takes at least 18 pieces of 5 degrees, the straight
    // end one.
    EXPECT_GE(local->count(), 20);
    // Compared exactly: flattening may place new knots along the curve, but the end point has to
    // be taken over unchanged.
    EXPECT_EQ(local->lastPoint(), s.lastPoint());

    const std::unique_ptr<Spline> world = s.polylineCopy(true, kPolylineAngle);
    ASSERT_NE(world, nullptr);
    EXPECT_EQ(world->Transform.Row0, Point3d(1, 0, 0));
    EXPECT_EQ(world->Transform.Row3, Point3d(0, 0, 0));
    // Both copies must be cut alike, since the loop pairs their knots by index. The frame is then
    // applied to the local copy's points only; the world copy already has it in its knots.
    ASSERT_EQ(world->count(), local->count());
    for (int i = 0; i < world->count(); ++i) {
        expectNear(world->knotPoint(i), local->knotPoint(i) * s.Transform, 1e-9);
    }

    // A closed copy drops the flattening's repeated start.
    const std::unique_ptr<Spline> square =
        spline_test::unitSquare().polylineCopy(false, kPolylineAngle);
    ASSERT_NE(square, nullptr);
    EXPECT_TRUE(square->Closed);
    // Four values, not five: a fifth 0 at the end would be the repeated start.
    EXPECT_EQ(xs(*square), (std::vector<double>{0, 1, 1, 0}));
}

TEST(SplineSubdivisionLater, PolylineCopyRefusesStaleShortOrHiddenSplines) {
    struct Case {
        const char* name;
        int knots;
        bool stale;
        int flags;
    };
    // Each row has a single reason for refusal, so a check that went missing cannot hide behind
    // another one.
    const Case cases[] = {
        {"stale cache", 2, true, 0},
        {"one knot", 1, false, 0},
        {"removed", 2, false, Flag::Removed},
        {"not painted", 2, false, Flag::NotPainted},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spline s = c.knots == 1 ? polyline({{0, 0, 0}}) : polyline({{0, 0, 0}, {5, 0, 0}});
        s.addFlags(c.flags);
        if (c.stale) {
            s.invalidateLengths();
        }
        EXPECT_EQ(s.polylineCopy(true, kPolylineAngle), nullptr);
        // The refusal must not measure the spline on the side, so a stale cache is still stale
        // afterwards. A single knot has no valid length even without being invalidated, which is
        // why the knot count is part of the condition.
        EXPECT_EQ(s.isLengthValid(), !c.stale && c.knots == 2);
    }
}

}  // namespace
