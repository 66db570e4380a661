// The later builds' crossing search: segment pairs crossed as flattenings at
// the given turn per piece, duplicates judged by distance.
#include "geometry/curves/intersection_list.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_pair.h"

IntersectionList Spline::intersect(Spline& other, bool insert, double tolerance, double angle) {
    // A singular frame has only the fill matrix as inverse, which would
    // destroy the other spline's knots for good.
    if (!isInvertible(Transform) || !isInvertible(other.Transform))
        return {};
    updateLengths();
    FrameVisit visit(*this, other);
    // Unmoved (one spline, or equal frames) the other is not measured there.
    other.updateLengths();
    IntersectionList result = segmentPairCrossings(
        *this, other, tolerance,
        [angle, tolerance](const BezierSegment& a, const BezierSegment& b,
                           IntersectionList& found) {
            a.intersectPolylines(b, found, angle, tolerance);
        },
        later::addIntersection);
    if (insert)
        insertCrossingKnots(result, *this, other, tolerance);
    else
        sortIntersections(result, false);
    return result;
}
