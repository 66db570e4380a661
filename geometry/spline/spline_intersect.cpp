// The first builds' crossing search between two splines (or one spline and
// itself), with knots inserted at the crossings.
#include "geometry/curves/intersection_list.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_pair.h"

IntersectionList Spline::intersect(Spline& other, bool insert, double tolerance, double) {
    // A singular frame has only the fill matrix as inverse, which would
    // destroy the other spline's knots for good.
    if (!isInvertible(Transform) || !isInvertible(other.Transform))
        return {};
    updateLengths();
    FrameVisit visit(*this, other);  // also measures the other spline in this frame
    IntersectionList result = segmentPairCrossings(
        *this, other, tolerance,
        [tolerance](const BezierSegment& a, const BezierSegment& b, IntersectionList& found) {
            a.intersect(b, found, tolerance);
        },
        first::addIntersection);
    if (insert)
        insertCrossingKnots(result, *this, other, tolerance);
    return result;
}
