// The first builds' crossing search between two splines (or one spline and
// itself), with knots inserted at the crossings.
#include "geometry/intersection_list.h"
#include "geometry/spline.h"
#include "geometry/spline_pair.h"

namespace {
// The parameters above come from lengths along the flattened curves, so each
// inserted knot lies near its crossing but not on it, and the two splines'
// knots of one crossing lie apart: both are moved onto the crossing point,
// where the boolean walks join and close their pieces. `other` is in
// `host`'s frame, as the points are.
void placeCrossingKnots(IntersectionList& crossings, Spline& host, Spline& other) {
    for (const Intersection& hit : crossings) {
        if (hit.knot1 >= 0)
            host.knot(hit.knot1).moveTo(hit.point);
        if (hit.knot2 >= 0)
            other.knot(hit.knot2).moveTo(hit.point);
    }
    host.updateLengths();
    other.updateLengths();
    for (Intersection& hit : crossings) {
        if (hit.knot1 >= 0)
            hit.t1 = host.knot(hit.knot1).parameter;
        if (hit.knot2 >= 0)
            hit.t2 = other.knot(hit.knot2).parameter;
    }
}
}  // namespace

IntersectionList Spline::intersect(Spline& other, bool insert, double tolerance) {
    IntersectionList result;
    // A singular frame has only the fill matrix as inverse, which would
    // destroy the other spline's knots for good.
    if (!isInvertible(Transform) || !isInvertible(other.Transform))
        return result;
    const bool self = &other == this;
    updateLengths();
    FrameVisit visit(*this, other);  // also measures the other spline in this frame

    const int n = count();
    const int m = other.count();
    for (int i = 0; i < n && (Closed || i + 1 < n); ++i) {
        const BezierSegment a = segmentBetween(i, (i + 1) % n);
        for (int j = self ? i + 2 : 0; j < m && (other.Closed || j + 1 < m); ++j) {
            // The closing segment meets the first at knot 0 as neighbours do,
            // and that shared knot is no crossing.
            if (self && i == 0 && j == n - 1)
                continue;
            IntersectionList found;
            a.intersect(other.segmentBetween(j, (j + 1) % m), found, tolerance);
            for (Intersection hit : found) {
                hit.t1 = parameterAtLength(knot(i).startLength + hit.length1);
                hit.t2 = other.parameterAtLength(other.knot(j).startLength + hit.length2);
                hit.knot1 = hit.knot2 = -1;
                if (findIntersection(result, hit, tolerance) < 0)
                    result.append(hit);
            }
        }
    }
    if (!insert)
        return result;

    // Each pass inserts in ascending parameter order, so a knot index stored
    // earlier in the pass is never shifted by a later insertion.
    if (!hasFlag(Flag::Fixed)) {
        sortIntersections(result, false);
        for (Intersection& hit : result)
            hit.knot1 = insertKnotAt(hit.t1, tolerance);
    }
    if (!other.hasFlag(Flag::Fixed)) {
        sortIntersections(result, true);
        for (Intersection& hit : result) {
            const int before = other.count();
            const int k = other.insertKnotAt(hit.t2, tolerance);
            if (self && k >= 0 && other.count() > before) {
                // The first pass's indices name knots of this same spline.
                for (Intersection& earlier : result) {
                    if (earlier.knot1 >= k)
                        ++earlier.knot1;
                }
            }
            hit.knot2 = k;
        }
    }
    placeCrossingKnots(result, *this, other);
    sortIntersections(result, false);
    return result;
}
