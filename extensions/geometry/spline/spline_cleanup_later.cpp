// The later builds' short-segment removal that can also close a gap between
// an open spline's ends.
#include "geometry/spline/spline.h"

int Spline::removeShortSegments(double distance, bool joinEnds) {
    const int dropped = removeShortSegments(distance);
    if (joinEnds && !Closed && count() > 1) {
        Knot& last = knot(count() - 1);
        const Point3d shift = firstPoint() - last.point;
        if (shift.length() < distance) {
            last.point = last.point + shift;
            last.inVec = last.inVec + shift;
            last.outVec = last.outVec + shift;
            updateLengths();
        }
    }
    return dropped;
}
