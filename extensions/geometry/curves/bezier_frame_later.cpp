// The later builds' frame along a segment: the end tangents come from the
// curve just inside each end, so a handle lying on its point still gives
// the direction the curve leaves in.
#include "geometry/curves/bezier_segment.h"
#include "geometry/math/matrix3d.h"

namespace {
constexpr double kNearEnd = 0.001;
}  // namespace

void BezierSegment::frameAt(double t, Matrix3d& frame) const {
    frameWithEndTangents(t, pointAt(kNearEnd) - p0, p1 - pointAt(1.0 - kNearEnd), frame);
}
