// The later builds' split of a segment at a curve parameter: the tolerance is
// taken relative to the segment split, and a straight segment gets a corner.
#include "geometry/spline/spline.h"

int Spline::splitSegmentAt(double t, double tolerance) {
    // A stale cache would give stale segment lengths and parameters.
    ensureLengths();
    int from = -1, to = -1;
    double u = localParameter(t, from, to);
    if (from < 0) {
        return -1;
    }
    clampParameter(u);
    const double segmentLength = knot(from).segmentLength;
    if (!(segmentLength > 0.0)) {
        return from;  // nothing to split
    }
    const double r = tolerance / segmentLength;
    if (u < r) {
        return from;
    }
    if (u > 1.0 - r) {
        return to;
    }
    const BezierSegment whole = segmentBetween(from, to);
    BezierSegment left, right;
    whole.split(u, left, right);
    std::unique_ptr<Knot> inserted;
    if (whole.isStraight()) {
        inserted = std::make_unique<Knot>(left.p1, t, Flag::Selected);
    } else {
        inserted = std::make_unique<Knot>(left.p1, left.c1, right.c0, t);
        inserted->flags = Flag::Selected;
        inserted->speed = knot(from).speed;
    }
    knot(from).outVec = left.c0;
    knot(to).inVec = right.c1;
    insertKnotPointer(std::move(inserted), from + 1);
    return from + 1;
}
