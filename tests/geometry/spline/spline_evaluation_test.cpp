// The arc-length cache and evaluation along the curve.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/math/angles.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
// Comparisons with NaN are false, so it tests the paths where clamping or range checks alone would
// not settle the result.
const double kNaN = std::numeric_limits<double>::quiet_NaN();
using Angle::kPi;

// Three sides of a square of side 10. Open, the length is 30 and the knots lie at parameters 0,
// 1/3, 2/3 and 1; closing adds the side back to knot 0, for a length of 40 and knots at 0, 0.25,
// 0.5 and 0.75.
Spline fourKnots(bool closed) {
    return polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, closed);
}
}  // namespace

TEST(SplineLength, CacheHoldsSegmentLengthsAndParameters) {
    Spline s = polyline({{0, 0, 0}, {10, 0, 0}});
    EXPECT_TRUE(s.isLengthValid());
    EXPECT_EQ(s.length(), 10.0);
    EXPECT_EQ(s.knot(0).parameter, 0.0);
    EXPECT_EQ(s.knot(1).parameter, 1.0);
    // The last knot of an open spline starts no segment, so its length is 0.
    EXPECT_EQ(s.knot(1).segmentLength, 0.0);
    expectNear(s.pointAt(0.25), {2.5, 0, 0}, 1e-12);
    EXPECT_DOUBLE_EQ(s.lengthAt(0.3), 3.0);
    // A parameter past the end is clamped, giving the whole length rather than 20.
    EXPECT_DOUBLE_EQ(s.lengthAt(2.0), 10.0);
    EXPECT_DOUBLE_EQ(s.parameterAtLength(4.0), 0.4);
    expectNear(s.pointAtLength(4.0), {4, 0, 0}, 1e-12);

    Spline closed = fourKnots(true);
    EXPECT_EQ(closed.length(), 40.0);
    // When closed, the last knot does start a segment, the one back to knot 0. It begins after
    // three sides, at 30; knot 2 lies at 20 of 40, hence parameter 0.5.
    EXPECT_EQ(closed.knot(3).segmentLength, 10.0);
    EXPECT_EQ(closed.knot(3).startLength, 30.0);
    EXPECT_EQ(closed.knot(2).parameter, 0.5);
}

TEST(SplineLength, ShortSplinesKeepAnInvalidCache) {
    Spline s = polyline({{0, 0, 0}, {10, 0, 0}});
    s.knotPoint(1) = {0.0005, 0, 0};
    // Handles are stored as positions, not offsets, so they must move with the knot. Left at (10,
    // 0, 0) they would bend the segment and make it longer than the gap between its knots.
    s.knot(1).inVec = s.knot(1).outVec = s.knotPoint(1);
    // The measured length is still returned when it is too short for the cache to become valid, so
    // callers can't take a nonzero result as proof of a valid cache.
    EXPECT_DOUBLE_EQ(s.updateLengths(), 0.0005);
    EXPECT_FALSE(s.isLengthValid());
    EXPECT_EQ(s.knot(1).parameter, 1.0);  // the old parameter stays

    // Coincident knots give a total length of 0, where dividing by the length would fail. The
    // queries answer with parameter 0 and the first knot's position instead; the distance 4 is
    // from (5, 1, 1) to (1, 1, 1).
    Spline zero = polyline({{1, 1, 1}, {1, 1, 1}});
    EXPECT_EQ(zero.parameterAtLength(5.0), 0.0);
    expectSame(zero.pointAt(0.5), {1, 1, 1});
    double distance = 0.0, u = 0.0;
    int index = -1;
    EXPECT_EQ(zero.projectPoint({5, 1, 1}, distance, index, u, false), 0.0);
    EXPECT_EQ(distance, 4.0);
}

// Turns a parameter of the whole curve into a knot pair and a fraction u between them. On the open
// spline 0.5 is length 15, halfway along segment 1 to 2; on the closed one 0.875 is length 35,
// halfway along the closing segment 3 to 0. A parameter on an inner knot belongs to the segment
// that starts there, but the end of the curve belongs to the last segment with u = 1.
TEST(SplineLength, LocalParameterMapsToSegments) {
    Spline open = fourKnots(false);
    Spline closed = fourKnots(true);
    Spline single = polyline({{1, 2, 3}});
    Spline empty;
    struct Row {
        const char* name;
        Spline* spline;
        double t;
        int from, to;
        double u;
    } rows[] = {
        {"open end", &open, 1.0, 2, 3, 1.0},
        {"closed end", &closed, 1.0, 3, 0, 1.0},
        {"snapped start", &open, 1e-11, 0, 1, 0.0},
        {"snapped end", &open, 1.0 - 1e-11, 2, 3, 1.0},
        {"clamped", &open, 7.0, 2, 3, 1.0},
        {"clamped below", &closed, -3.0, 0, 1, 0.0},
        {"inner", &open, 0.5, 1, 2, 0.5},
        {"on a knot", &open, 2.0 / 3.0, 2, 3, 0.0},
        {"closing segment", &closed, 0.875, 3, 0, 0.5},
        {"NaN", &open, kNaN, -1, -1, 0.0},
        {"one knot", &single, 0.5, -1, -1, 0.0},
        {"empty", &empty, 0.5, -1, -1, 0.0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // Starting from 99 shows that both indices are written even on failure, when they become
        // -1.
        int from = 99, to = 99;
        const double u = r.spline->localParameter(r.t, from, to);
        EXPECT_EQ(from, r.from);
        EXPECT_EQ(to, r.to);
        EXPECT_NEAR(u, r.u, 1e-9);
    }
}

TEST(SplineLength, SegmentLookupAtTheOpenEnd) {
    Spline open = fourKnots(false);
    int from = 7, to = 7;
    // No segment starts at the open end, so the lookup fails, and unlike localParameter it leaves
    // the indices as they were.
    EXPECT_FALSE(open.segmentAt(1.0, from, to));
    EXPECT_EQ(from, 7);
    EXPECT_TRUE(open.segmentAt(0.5, from, to));
    EXPECT_EQ(from, 1);

    // The end belongs to the last segment.
    const BezierSegment last = open.segmentAtParameter(1.0);
    expectSame(last.p0, {10, 10, 0});
    expectSame(last.p1, {0, 10, 0});
    // Comparing addresses checks that the spline's own knots are returned, not copies. These
    // lookups accept the end parameter that segmentAt refuses.
    EXPECT_EQ(open.segmentStartKnot(1.0), &open.knot(2));
    EXPECT_EQ(open.segmentEndKnot(1.0), &open.knot(3));
    EXPECT_EQ(open.segmentEndKnot(0.1), &open.knot(1));

    Spline empty;
    // Without knots the pointer lookups give null while the segment lookup gives an all-zero
    // segment, so only the pointers tell an empty spline apart from a curve at the origin.
    EXPECT_EQ(empty.segmentStartKnot(0.5), nullptr);
    expectSame(empty.segmentAtParameter(0.5).p1, {0, 0, 0});
    EXPECT_EQ(empty.segmentStartKnot(kNaN), nullptr);
}

TEST(SplineLength, SegmentsThroughTheTransform) {
    Spline s = curvedOpen();
    s.Transform.setTranslation({0, 0, 5});
    // The last argument selects the spline's own coordinates; false applies Transform, which here
    // raises the handle by 5.
    const BezierSegment local = s.segmentBetween(0, 1, true);
    const BezierSegment world = s.segment(0, false);
    expectSame(world.c0, local.c0 + Point3d(0, 0, 5));
    expectSame(s.segment(2).p1, s.knotPoint(0));  // index arithmetic wraps
    // Unlike segment(), which wraps past the last knot even on an open spline, segmentBetween
    // takes the indices as given, and one out of range yields a zero segment.
    expectSame(s.segmentBetween(0, 9).p1, {0, 0, 0});
    expectSame(Spline().segment(3).p1, {0, 0, 0});
}

TEST(SplineEvaluation, KnotAtCopiesKnotsOrSplitsTheSegment) {
    Spline s = curvedOpen();
    // Different speeds at the two ends make the interpolation in between visible.
    s.knot(0).speed = 10.0;
    s.knot(1).speed = 20.0;
    s.knot(0).flags = Flag::Selected;

    const Knot atKnot = s.knotAt(0.0);
    EXPECT_EQ(atKnot.flags, Flag::Selected);
    expectSame(atKnot.outVec, s.knot(0).outVec);
    // Flags and handles are copied from the knot, but not its segment length: the copy has 0
    // although knot 0 starts a segment.
    EXPECT_EQ(atKnot.segmentLength, 0.0);

    const double t = s.knot(1).parameter / 2.0;
    const Knot inner = s.knotAt(t);
    int from = -1, to = -1;
    const double u = s.localParameter(t, from, to);
    BezierSegment left, right;
    // Splitting at u gives the handles a knot needs there to keep the curve's shape: the left
    // piece's end handle and the right piece's start handle.
    s.segment(0).split(u, left, right);
    EXPECT_EQ(inner.type, Knot::Aligned);
    EXPECT_EQ(inner.flags, 0);
    EXPECT_EQ(inner.parameter, t);
    expectSame(inner.point, s.pointAt(t));
    expectSame(inner.inVec, left.c1);
    expectSame(inner.outVec, right.c0);
    EXPECT_NEAR(inner.speed, 10.0 + 10.0 * u, 1e-12);
    EXPECT_NEAR(u, 0.5, 1e-3);  // a quarter circle is evenly parametrised
    // knotAt only computes a knot; none is inserted.
    EXPECT_EQ(s.count(), 3);
}

TEST(SplineEvaluation, WithoutASegmentTheCurveIsItsFirstKnot) {
    Spline single = polyline({{1, 2, 3}});
    // A handle away from its point shows that outHandleAt returns the handle and not the position.
    single.knot(0).outVec = {1, 2, 4};
    Spline curved = curvedOpen();
    Matrix3d frame;
    expectSame(single.pointAt(0.5), {1, 2, 3});
    expectSame(single.outHandleAt(0.5), {1, 2, 4});
    expectSame(single.knotAt(0.5).point, {1, 2, 3});
    EXPECT_FALSE(single.frameAt(0.5, frame));
    // A NaN parameter finds no segment, so position queries fall back to the first knot, while
    // frameAt reports failure.
    expectSame(curved.pointAt(kNaN), {10, 0, 0});
    EXPECT_FALSE(curved.frameAt(kNaN, frame));

    Spline empty;
    expectSame(empty.pointAt(0.5), {0, 0, 0});
    expectSame(empty.outHandleAt(0.5), {0, 0, 0});
    EXPECT_EQ(empty.knotAt(0.5).type, Knot::Aligned);
    EXPECT_FALSE(empty.frameAt(0.5, frame));
}

TEST(SplineEvaluation, FramesFollowTheCurve) {
    Spline straight = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    Matrix3d f;
    ASSERT_TRUE(straight.frameAt(0.0, f));
    expectNear(f.Row3, {0.01, 0, 0}, 1e-12);  // 0.001 into the first segment
    expectNear(f.Row0, {1, 0, 0}, 1e-12);
    expectNear(f.Row1, {0, 1, 0}, 1e-12);
    expectNear(f.Row2, {0, 0, 1}, 1e-12);
    ASSERT_TRUE(straight.frameAt(1.0, f));
    expectNear(f.Row3, {10, 9.99, 0}, 1e-12);  // 0.999 of the last
    expectNear(f.Row0, {0, 1, 0}, 1e-12);
    // Frames are refused outside the range even by 1e-9, whereas localParameter clamps.
    EXPECT_FALSE(straight.frameAt(1.0 + 1e-9, f));

    // On the quarter circle (turning left) the frame's Z is the normal of the
    // plane through the segment's ends and the point, taken from the start
    // side to the end side: downwards.
    Spline curved = curvedOpen();
    ASSERT_TRUE(curved.frameAt(curved.knot(1).parameter / 2.0, f));
    const double r = std::sqrt(0.5);
    expectNear(f.Row3, {10 * r, 10 * r, 0}, 1e-3);
    expectNear(f.Row0, {-r, r, 0}, 1e-3);
    expectNear(f.Row2, {0, 0, -1}, 1e-9);
    // Row1 completes a right-handed frame. With Z downwards it points away from the circle's
    // centre, while on the straight spline above, with Z upwards, it points to the left of the
    // heading.
    expectNear(f.Row1, f.Row2.cross(f.Row0), 1e-9);
}

TEST(SplineEvaluation, HeadingFrameLooksAlongOrBlendsADirection) {
    Spline s = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    Matrix3d f;
    // Parameter 0.25 of length 20 is 5 along the curve, and looking 10 further reaches length 15,
    // on the second segment.
    s.headingFrame(0.25, 10.0, 1.0, nullptr, f);  // looks from (5, 0) to (10, 5)
    expectNear(f.Row3, {5, 0, 0}, 1e-12);
    expectNear(f.Row0, Point3d(1, 1, 0).normalized(), 1e-12);
    expectNear(f.Row1, Point3d(-1, 1, 0).normalized(), 1e-12);
    expectSame(f.Row2, {0, 0, 1});

    const Point3d back(-1, 0, 0);  // the tangent (1, 0, 0) is turned to agree with it
    // At weight 0.5 the unturned tangent and this direction would cancel to a zero vector, leaving
    // no heading.
    s.headingFrame(0.25, 10.0, 0.5, &back, f);
    expectNear(f.Row0, {-1, 0, 0}, 1e-12);
    const Point3d up(0, 1, 0);
    // A perpendicular direction at equal weight gives the diagonal.
    s.headingFrame(0.25, 10.0, 0.5, &up, f);
    expectNear(f.Row0, Point3d(1, 1, 0).normalized(), 1e-12);
}

TEST(SplineEvaluation, ProjectionFindsTheNearestPoint) {
    Spline s = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
    double distance = -1.0, u = -1.0;
    int index = -1;
    Matrix3d frame(0);
    // The foot (10, 5.0003) lies 15.0003 along a curve of length 30 and 5.0003 into segment 1. The
    // point is as close to the curve as the next one is to a knot, yet its true distance is
    // reported because no knot is near.
    const double t = s.projectPoint({10.0005, 5.0003, 0}, distance, index, u, false, &frame);
    EXPECT_NEAR(t, 15.0003 / 30.0, 1e-9);
    EXPECT_EQ(index, 1);
    EXPECT_NEAR(u, 0.50003, 1e-9);
    EXPECT_NEAR(distance, 0.0005, 1e-9);
    expectNear(frame.Row3, {10, 5.0003, 0}, 1e-9);
    expectNear(frame.Row0, {0, 1, 0}, 1e-9);

    // Near a knot: its parameter, distance 0, the frame left alone.
    frame = Matrix3d(0);
    EXPECT_EQ(s.projectPoint({10.0004, 10.0004, 0}, distance, index, u, false, &frame),
              s.knot(2).parameter);
    EXPECT_EQ(distance, 0.0);
    EXPECT_EQ(index, 2);
    EXPECT_EQ(u, 0.0);
    expectSame(frame.Row0, {0, 0, 0});

    // Flat: the height of the point does not count.
    EXPECT_NEAR(s.projectPoint({3, 1, 50}, distance, index, u, true), 0.1, 1e-9);
    EXPECT_NEAR(distance, 1.0, 1e-9);
    // The same foot as in the flat case, but the height now counts: 1 sideways and 50 up give
    // sqrt(1 + 2500).
    EXPECT_NEAR(s.projectPoint({3, 1, 50}, distance, index, u, false), 0.1, 1e-9);
    EXPECT_NEAR(distance, std::sqrt(2501.0), 1e-9);

    Spline single = polyline({{1, 1, 1}});
    distance = 42.0;
    index = 42;
    // With no segment the result is -1 and the outputs stay unwritten, even for a point exactly on
    // the knot. Callers must check the result before using them.
    EXPECT_EQ(single.projectPoint({1, 1, 1}, distance, index, u, false), -1.0);
    EXPECT_EQ(distance, 42.0);
    EXPECT_EQ(index, 42);
}

// The distance is measured flat, ignoring height. Up to the inner width 2 a point takes the
// curve's height, beyond the outer width 6 it is left alone. At distance 4, halfway between, half
// the height difference remains: 0 becomes 5 and 20 becomes 15 against a curve at 10.
TEST(SplineEvaluation, BlendHeightLiftsPointsNearALevelCurve) {
    Spline level = polyline({{0, 0, 10}, {100, 0, 10}});
    struct Row {
        const char* name;
        Point3d p;
        bool lifted;
        double z;
    } rows[] = {
        {"inside the inner width", {50, 1, 0}, true, 10},
        {"on the centre line", {50, 0, 0}, true, 10},
        {"blended", {50, 4, 0}, true, 5},
        {"blended on the other side", {50, -4, 20}, true, 15},
        {"outside", {50, 7, 3}, false, 3},
        {"at a knot", {100.0005, 0, 0}, true, 10},
        {"NaN", {kNaN, 0, 0}, false, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // blendHeight writes into its argument, so each row works on a copy.
        Point3d p = r.p;
        EXPECT_EQ(level.blendHeight(p, 2.0, 6.0), r.lifted);
        // NaN compares unequal to everything, so that row checks only the refusal.
        if (!std::isnan(r.p.x)) {
            EXPECT_NEAR(p.z, r.z, 1e-9);
        }
    }

    // A sloping curve: a point at a knot takes the knot's own height.
    Spline slope = polyline({{0, 0, 0}, {10, 0, 10}, {20, 0, 10}});
    Point3d atKnot(10.0003, 0.0003, -5);
    EXPECT_TRUE(slope.blendHeight(atKnot, 2.0, 6.0));
    EXPECT_NEAR(atKnot.z, 10.0, 1e-12);

    // A stale cache is not rebuilt here.
    level.clear();
    level.addPoint(0, 0, 10);
    level.addPoint(100, 0, 10);
    Point3d p(50, 1, 0);
    // The point is 1 from the curve, well inside the inner width, so only the unmeasured lengths
    // can make this fail.
    EXPECT_FALSE(level.blendHeight(p, 2.0, 6.0));
    EXPECT_EQ(p.z, 0.0);
}

TEST(SplineEvaluation, BoxesAndCentres) {
    Spline s = polyline({{1, 2, 3}, {-4, 6, 0}, {2, -1, 8}});
    s.Transform.setTranslation({10, 0, 0});
    Point3d min(0, 0, 0), max(0, 0, 0);
    s.extendBox(min, max, true);
    expectSame(min, {-4, -1, 0});
    expectSame(max, {2, 6, 8});
    // The box is extended, not replaced: the shifted knots span x from 6 to 12, so the maximum
    // grows to 12 while the minimum would stay at -4.
    s.extendBox(min, max, false);
    expectSame(max, {12, 6, 8});
    // The centre ignores Transform: x runs from -4 to 2, giving -1 despite the shift of 10.
    expectSame(s.boxCenter(), {-1, 2.5, 4});
    expectSame(Spline().boxCenter(), {0, 0, 0});
}

TEST(SplineEvaluation, PolylinesAndAreas) {
    Spline square = unitSquare();
    QVector<Point3d> points;
    square.appendPolyline(points, kPolylineAngle, true);
    // Four corners plus the first one repeated to close the outline.
    ASSERT_EQ(points.size(), 5);
    expectSame(points.last(), points.first());
    EXPECT_DOUBLE_EQ(square.area(false), 1.0);
    EXPECT_DOUBLE_EQ(square.area(true), 1.0);

    Spline open = unitSquare();
    open.Closed = false;
    // With true, an open spline encloses nothing and has area 0.
    EXPECT_EQ(open.area(true), 0.0);
    EXPECT_DOUBLE_EQ(open.area(false), 1.0);  // closed by the chord back

    square.Transform.setTranslation({5, 0, 0});
    points.clear();
    square.appendPolyline(points, kPolylineAngle, false);
    // Passing false applies Transform, moving the corner (1, 0) to (6, 0).
    expectSame(points[1], {6, 0, 0});

    // A circle of radius 10 from four quarter arcs.
    const double h = 10 * 0.5522847498;
    Spline circle;
    circle.insertKnot(smoothKnot({10, 0, 0}, {0, -h, 0}, {0, h, 0}));
    circle.insertKnot(smoothKnot({0, 10, 0}, {h, 0, 0}, {-h, 0, 0}));
    circle.insertKnot(smoothKnot({-10, 0, 0}, {0, h, 0}, {0, -h, 0}));
    circle.insertKnot(smoothKnot({0, -10, 0}, {-h, 0, 0}, {h, 0, 0}));
    circle.Closed = true;
    // The flattening's chords cut inside the curve and the cubics bulge out of
    // the circle by 2.7e-4 of the radius: together 1.2e-4 of the area.
    EXPECT_NEAR(circle.area(true), 100 * kPi, 100 * kPi * 2e-4);
    EXPECT_NEAR(circle.updateLengths(), 20 * kPi, 20 * kPi * 1e-3);
    EXPECT_EQ(Spline().area(false), 0.0);
}

TEST(SplineEvaluation, ClearAheadPointIsKeptOffOtherSegments) {
    // A hairpin: the point 2 ahead of (4, 0) is (6, 0), 1 from the way back.
    Spline hairpin = polyline({{0, 0, 0}, {10, 0, 0}, {10, 1, 0}, {0, 1, 0}});
    // The hairpin is 21 long, so this is the parameter of (4, 0).
    const double t = 4.0 / hairpin.length();
    Point3d point(-1, -1, -1);
    hairpin.clearAheadPoint(point, t, 2.0);
    // A refused point is not written, so the caller's value survives.
    expectSame(point, {-1, -1, -1});
    // At (4.5, 0) the way back is still 1 away, more than the 0.5 asked for, so the point is
    // accepted.
    hairpin.clearAheadPoint(point, t, 0.5);
    expectNear(point, {4.5, 0, 0}, 1e-9);

    Spline straight = polyline({{0, 0, 0}, {10, 0, 0}});
    point = {-1, -1, -1};
    straight.clearAheadPoint(point, 0.95, 2.0);  // beyond the end: no frame there
    expectSame(point, {-1, -1, -1});
    // Parameter -0.5 is length -5, and 2 ahead is still before the start.
    straight.clearAheadPoint(point, -0.5, 2.0);
    expectSame(point, {-1, -1, -1});
    // Length 1 plus 2 ahead gives (3, 0).
    straight.clearAheadPoint(point, 0.1, 2.0);
    expectNear(point, {3, 0, 0}, 1e-9);
}
