// The later builds' frame along a segment: the end tangents come from the
// curve just inside each end, so a handle lying on its point still gives
// the direction the curve leaves in.
#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/curve_tolerances.h"
#include "geometry/math/matrix3d.h"

void BezierSegment::frameAt(double t, Matrix3d& frame) const {
    frameWithEndTangents(t, pointAt(Tolerance::kTangentStep) - p0,
                         p1 - pointAt(1.0 - Tolerance::kTangentStep), frame);
}
