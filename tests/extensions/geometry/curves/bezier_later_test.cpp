// The later builds' segment frame at the ends.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/curves/bezier_segment.h"
#include "geometry/math/matrix3d.h"
#include "tests/geometry/curve_fixtures.h"

namespace {

using namespace curve_fixtures;

// At either end the tangent comes from the curve 0.001 inside it, so a
// handle lying on its point still gives the direction the curve leaves in.
TEST(BezierSegmentLater, FrameAtTheEndsFollowsTheCurve) {
    const BezierSegment arc = quarterCircle(10);
    // Starts with its handle on its point, then swings round to end heading south.
    const BezierSegment hook{{0, 0, 0}, {0, 0, 0}, {10, 10, 0}, {10, 0, 0}};
    const struct {
        const BezierSegment& segment;
        double t;
        Point3d point, x;
        const char* what;
    } cases[] = {
        {arc, 0.0, arc.p0, bernsteinPoint(arc, 0.001) - arc.p0, "arc start"},
        {arc, 1.0, arc.p1, arc.p1 - bernsteinPoint(arc, 0.999), "arc end"},
        {hook, 0.0, hook.p0, bernsteinPoint(hook, 0.001) - hook.p0, "handle on the start"},
        {hook, 1.0, hook.p1, hook.p1 - bernsteinPoint(hook, 0.999), "hook end"},
    };
    for (const auto& c : cases) {
        Matrix3d frame;  // up hint (0, 0, 1)
        c.segment.frameAt(c.t, frame);
        const Point3d x = c.x.normalized();
        expectPointNear(frame.Row0, x, 1e-12, c.what);
        expectPointNear(frame.Row1, Point3d(-x.y, x.x, 0), 1e-12, c.what);
        expectPointNear(frame.Row2, {0, 0, 1}, 1e-12, c.what);
        expectPointEq(frame.Row3, c.point, c.what);
    }
}

}  // namespace
