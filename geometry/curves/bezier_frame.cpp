// The first builds' frame along a segment: the end tangents come from the
// handles.
#include "geometry/curves/bezier_segment.h"
#include "geometry/math/matrix3d.h"

void BezierSegment::frameAt(double t, Matrix3d& frame) const {
    frameWithEndTangents(t, c0 - p0, p1 - c1, frame);
}
