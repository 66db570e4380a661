// The first builds' merge of two closed outlines: this outline's stretch
// between the first and the last crossing is replaced by the other's.
#include "geometry/curves/intersection_list.h"
#include "geometry/shape/pline.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_pair.h"

bool Spline::merge(Spline& other, double tolerance) {
    if (!areCombinable(*this, other))
        return false;
    const IntersectionList crossings = intersect(other, true, tolerance);
    if (crossings.size() <= 1)
        return false;

    FrameVisit visit(*this, other);
    Spline source = copyKeepingIndices(*this);
    // Crossings of a Fixed spline carry no knot there and cannot be walked.
    if (!recordsIndexKnots(crossings, source, other))
        return false;
    PLine outline;
    appendPolyline(outline, kPolylineAngle, true);
    // Whether the other outline runs inside this one just after the first
    // crossing, a tolerance further along in its own direction.
    const bool inside = outline.contains(pointPastKnot(other, crossings.first().knot2, tolerance));

    refill();
    copyAttributes(source);
    if (!joinMergeStretches(source, other, crossings, inside))
        return false;
    setClosed(true);
    return true;
}
