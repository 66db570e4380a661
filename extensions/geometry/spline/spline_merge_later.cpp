// The later builds' merge of two closed outlines: this outline's stretch
// between the first and the last crossing is replaced by the other's.
#include "geometry/curves/intersection_list.h"
#include "geometry/shape/pline.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_pair.h"

bool Spline::merge(Spline& other, double tolerance) {
    if (!areCombinable(*this, other))
        return false;
    const IntersectionList crossings = intersect(other, true, tolerance, kPolylineAngle);
    const int m = crossings.size();
    if (m < 2)
        return false;

    FrameVisit visit(*this, other);
    // Crossings of a Fixed spline carry no knot there and cannot be walked.
    Spline source = copyKeepingIndices(*this);
    if (!recordsIndexKnots(crossings, source, other))
        return false;
    // Whether the other outline runs inside this one just after the first
    // crossing, a tolerance further along in its own direction.
    const bool inside = toPLine(kPolylineAngle, true)
                            .contains(pointPastKnot(other, crossings.first().knot2, tolerance));

    refillFrom(source);
    if (!joinMergeStretches(source, other, crossings, inside))
        return false;
    close();
    updateLengths();
    return true;
}
