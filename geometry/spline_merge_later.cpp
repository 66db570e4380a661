// The later builds' merge of two closed outlines: this outline's stretch
// between the first and the last crossing is replaced by the other's.
#include "geometry/intersection_list.h"
#include "geometry/pline.h"
#include "geometry/spline.h"
#include "geometry/spline_pair.h"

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
    const Intersection& first = crossings.first();
    const Intersection& last = crossings.last();
    // Whether the other outline runs inside this one just after the first
    // crossing, a tolerance further along in its own direction.
    const bool inside =
        toPLine(kPolylineAngle, true).contains(pointPastKnot(other, first.knot2, tolerance));

    refillFrom(source);
    const Spline kept = source.subSplineByKnots(last.knot1, first.knot1, true);
    const Spline taken = other.subSplineByKnots(first.knot2, last.knot2, inside);
    // Two crossings on one knot give an empty piece, which adds nothing.
    if (!kept.isEmpty())
        append(kept, 0);
    if (!taken.isEmpty())
        append(taken, isEmpty() ? 0 : 1);
    if (count() < 3) {
        restoreFrom(source);
        return false;
    }
    close();
    updateLengths();
    return true;
}
