// The first builds' forms of the segment split, frame, curvature test,
// flattening and line crossing.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/segment_geometry.h"
#include "geometry/math/matrix3d.h"
#include "tests/geometry/curve_fixtures.h"

namespace {

using namespace curve_fixtures;

TEST(BezierSegmentFirst, StraightSplitPutsHandlesAtThirds) {
    const BezierSegment line{{0, 0, 0}, {1, 0, 0}, {5, 0, 0}, {9, 0, 0}};
    BezierSegment left, right;
    line.split(1.0 / 3, left, right);
    expectPointEq(left.p0, {0, 0, 0});
    expectPointNear(left.p1, {3, 0, 0}, 1e-15);
    expectPointNear(left.c0, {1, 0, 0}, 1e-15);
    expectPointNear(left.c1, {2, 0, 0}, 1e-15);
    expectPointNear(right.c0, {5, 0, 0}, 1e-15);
    expectPointNear(right.c1, {7, 0, 0}, 1e-15);
    expectPointEq(right.p1, {9, 0, 0});
    expectPointNear(line.inVecAt(1.0 / 3), {2, 0, 0}, 1e-15);
    expectPointNear(line.outVecAt(1.0 / 3), {5, 0, 0}, 1e-15);
}

TEST(BezierSegmentFirst, CurvedSplitReproducesTheCurve) {
    const BezierSegment arc = quarterCircle(10);
    for (double t : {0.2, 0.5, 0.9}) {
        BezierSegment left, right;
        arc.split(t, left, right);
        expectPointEq(left.p1, arc.pointAt(t));
        expectPointEq(right.p0, arc.pointAt(t));
        expectPointNear(left.pointAt(0.5), arc.pointAt(t / 2), 1e-12);
        expectPointNear(right.pointAt(0.5), arc.pointAt((1 + t) / 2), 1e-12);
        // The inserted knot's handles are the split's, on one tangent line.
        const Point3d in = arc.inVecAt(t) - left.p1;
        const Point3d out = arc.outVecAt(t) - left.p1;
        EXPECT_NEAR(in.normalized().dot(out.normalized()), -1.0, 1e-12);
    }
}

TEST(BezierSegmentFirst, FrameAtTakesEndTangentsFromHandles) {
    const BezierSegment arc = quarterCircle(10);
    Matrix3d frame;
    arc.frameAt(0.0, frame);
    expectPointNear(frame.Row0, {0, 1, 0}, 1e-15);
    expectPointNear(frame.Row1, {-1, 0, 0}, 1e-15);
    expectPointNear(frame.Row2, {0, 0, 1}, 1e-15);
    expectPointEq(frame.Row3, arc.p0);

    arc.frameAt(1.0, frame);
    expectPointNear(frame.Row0, {-1, 0, 0}, 1e-15);
    expectPointEq(frame.Row3, arc.p1);

    // Inside the curve the plane through the ends and the point decides the
    // up direction, whatever the hint: a left turn has its normal downwards.
    frame = Matrix3d();
    arc.frameAt(0.5, frame);
    const double h = std::sqrt(0.5);
    expectPointNear(frame.Row0, {-h, h, 0}, 1e-12);
    expectPointNear(frame.Row1, {h, h, 0}, 1e-12);
    expectPointNear(frame.Row2, {0, 0, -1}, 1e-12);

    // A straight segment uses the hint.
    frame.Row2 = {0, 0, 1};
    straight({0, 0, 0}, {0, 5, 0}).frameAt(0.4, frame);
    expectPointNear(frame.Row0, {0, 1, 0}, 1e-15);
    expectPointNear(frame.Row1, {-1, 0, 0}, 1e-15);
    expectPointNear(frame.Row3, {0, 2, 0}, 1e-15);
}

TEST(BezierSegmentFirst, CurvatureAgainstAnAngle) {
    const double degree = kPi / 180;
    const BezierSegment corner{{0, 0, 0}, {0, 0, 0}, {10, 5, 0}, {10, 0, 0}};
    const BezierSegment arch{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}};
    const BezierSegment bend{{0, 0, 0}, {4, 4, 0}, {6, -4, 0}, {10, 0, 0}};
    const struct {
        BezierSegment segment;
        double angle;
        bool curved;
        const char* what;
    } cases[] = {
        {quarterCircle(10), degree, true, "quarter circle, 1 degree"},
        {quarterCircle(10), 89 * degree, true, "turn of 90 degrees exceeds 89"},
        {quarterCircle(10), 100 * degree, false, "turn of 90 degrees within 100"},
        {straight({0, 0, 0}, {10, 0, 0}), degree, false, "parallel directions"},
        {straight({0, 0, 0}, {10, 0, 0}), 0.0, false, "a straight segment, even at 0"},
        {{{0, 0, 0}, {-3, 0, 0}, {14, 0, 0}, {10, 0, 0}},
         degree,
         false,
         "handles beyond the ends on the chord's line"},
        {{{0, 0, 0}, {0, 0, 0}, {9, 0, 0}, {9, 0, 0}}, 0.0, false, "both handles on points"},
        {corner, degree, true, "start handle replaced by the chord"},
        {arch, degree, true, "parallel handles turn it back"},
        {arch, 170 * degree, true, "turning back is a half turn"},
        {bend, degree, true, "antiparallel handles, but an S"},
        {bend, 40 * degree, true, "each end 45 degrees off the chord"},
        {bend, 50 * degree, false, "ends within 50 degrees of the chord"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.segment.isCurved(c.angle), c.curved) << c.what;
}

TEST(BezierSegmentFirst, Flatten) {
    const BezierSegment arc = quarterCircle(10);
    QVector<Point3d> points;
    arc.flatten(points, kPi / 180);
    ASSERT_GE(points.size(), 64);
    EXPECT_LE(points.size(), 257);
    expectPointEq(points.first(), arc.p0);
    expectPointEq(points.last(), arc.p1);
    for (const Point3d& p : points)
        EXPECT_NEAR(p.length(), 10.0, 0.005);

    // A second segment continues the polyline without repeating the joint.
    const int before = points.size();
    straight(arc.p1, {-5, 10, 0}).flatten(points, kPi / 180);
    ASSERT_EQ(points.size(), before + 1);
    expectPointEq(points.last(), {-5, 10, 0});
}

TEST(BezierSegmentFirst, FlattenFollowsCurvesThatTurnBackOrBend) {
    // Every point of the curve (sampled densely) lies close to the polyline.
    // Pieces turning by at most a degree stray from their chords by well
    // under a hundredth of these sizes; a single chord strays by metres.
    const struct {
        BezierSegment segment;
        const char* what;
    } cases[] = {
        {{{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}}, "arch"},
        {{{0, 0, 0}, {4, 4, 0}, {6, -4, 0}, {10, 0, 0}}, "S with antiparallel handles"},
        {{{5, 0, 0}, {5, 6.67, 0}, {-5, 6.67, 0}, {-5, 0, 0}}, "semicircle"},
        {quarterCircle(10), "quarter circle"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        QVector<Point3d> points;
        c.segment.flatten(points, kPi / 180);
        double worst = 0;
        for (int i = 0; i <= 2000; ++i)
            worst = std::max(worst,
                             planDistanceToPolyline(bernsteinPoint(c.segment, i / 2000.0), points));
        EXPECT_LT(worst, 0.01);
        EXPECT_LT(points.size(), 1000);
    }
    // A straight segment stays one chord at any angle.
    QVector<Point3d> line;
    straight({0, 0, 0}, {7, 3, 1}).flatten(line, 0.0);
    EXPECT_EQ(line.size(), 2);
}

TEST(BezierSegmentFirst, FlattenWithoutAnAngleStopsAtTheDepthLimit) {
    // A non-positive angle finds every piece curved until it turns straight,
    // which a curve this large never does in absolute terms; the depth limit
    // ends it.
    const double huge = 1e12;
    const BezierSegment vast{
        {0, 0, 0}, {0, 0.55 * huge, 0}, {0.45 * huge, huge, 0}, {huge, huge, 0}};
    QVector<Point3d> points;
    vast.flatten(points, 0.0);
    EXPECT_EQ(points.size(), (1 << BezierSegment::maxSubdivisionDepth) + 1);
}

TEST(IntersectLinesFirst, CrossingsInThePlan) {
    // ta NaN: no crossing expected. Both lines bounded or neither.
    const struct {
        Point3d a0, a1, b0, b1;
        bool bounded;
        double ta, tb;
        Point3d point;
        const char* what;
    } cases[] = {
        {{0, 0, 0}, {1, 0, 0}, {0.5, -1, 0}, {0.5, 1, 0}, true, 0.5, 0.5, {0.5, 0, 0}, "cross"},
        {{0, 0, 0}, {1, 0, 0}, {0, 1, 0}, {1, 1, 0}, false, NAN, 0, {}, "parallel"},
        {{0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, true, NAN, 0, {}, "beyond a"},
        {{0, 0, 0}, {1, 0, 0}, {3, -1, 0}, {3, 1, 0}, false, 3, 0.5, {3, 0, 0}, "unbounded"},
        {{0, 0, 0}, {2, 0, 2}, {1, -5, 7}, {1, 5, 7}, true, 0.5, 0.5, {1, 0, 1}, "point on a"},
        // Snapped within the tolerance of an end; the point is taken before.
        {{0, 0, 0}, {10, 0, 0}, {5e-4, -1, 0}, {5e-4, 1, 0}, true, 0, 0.5, {5e-4, 0, 0}, "start"},
        {{}, {9, 0, 0}, {9.0004, -1, 0}, {9.0004, 1, 0}, true, 1, 0.5, {9.0004, 0, 0}, "end"},
        {{0, 0, 0}, {NAN, 0, 0}, {0.5, -1, 0}, {0.5, 1, 0}, false, NAN, 0, {}, "not a number"},
    };
    for (const auto& c : cases) {
        Point3d point;
        double ta = -1, tb = -1;
        const bool hit =
            intersectLines(c.a0, c.a1, c.b0, c.b1, point, ta, tb, c.bounded, c.bounded, 0.001);
        EXPECT_EQ(hit, !std::isnan(c.ta)) << c.what;
        if (!hit || std::isnan(c.ta))
            continue;
        EXPECT_NEAR(ta, c.ta, 1e-12) << c.what;
        EXPECT_NEAR(tb, c.tb, 1e-12) << c.what;
        expectPointNear(point, c.point, 1e-12, c.what);
    }
}

}  // namespace
