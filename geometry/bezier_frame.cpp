// The first builds' frame along a segment: the end tangents come from the
// handles.
#include <cmath>

#include "geometry/bezier_segment.h"
#include "geometry/matrix3d.h"

// Row2 of the frame is input as well as output: a straight segment and both ends use the caller's
// up vector, because at an end one of the two chords crossed for the interior case has zero
// length.
void BezierSegment::frameAt(double t, Matrix3d& frame) const {
    BezierSegment left, right;
    split(t, left, right);
    const Point3d s = left.p1;
    Point3d up = frame.Row2;
    Point3d x;
    if (isStraight()) {
        x = (p1 - p0).normalized();
    } else if (std::fabs(t) < 1e-10) {
        x = (c0 - p0).normalized();
    } else if (std::fabs(1.0 - t) < 1e-10) {
        // The handle c1 lies behind p1, hence the minus.
        x = -(c1 - p1).normalized();
    } else {
        x = (right.c0 - s).normalized();
        up = (left.p0 - s).cross(right.p1 - s).normalized();
    }
    const Point3d y = up.cross(x).normalized();
    frame.Row0 = x;
    frame.Row1 = y;
    frame.Row2 = x.cross(y).normalized();
    frame.Row3 = s;
}
