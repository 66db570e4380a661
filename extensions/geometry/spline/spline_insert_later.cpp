// The later builds' cut of a segment by a new knot: the tolerance is taken
// relative to the segment cut, and a straight segment gets a corner.
#include "geometry/spline/spline.h"

int Spline::cutSegment(Knot& from, Knot& to, double t, double u, double tolerance, double /*total*/,
                       std::unique_ptr<Knot>& cut) {
    clampParameter(u);
    const double segmentLength = from.segmentLength;
    if (!(segmentLength > 0.0)) {
        return -1;  // nothing to cut
    }
    const double r = tolerance / segmentLength;
    if (u < r) {
        return -1;
    }
    if (u > 1.0 - r) {
        return 1;
    }
    const BezierSegment whole(from, to);
    BezierSegment left, right;
    whole.split(u, left, right);
    if (whole.isStraight()) {
        cut = std::make_unique<Knot>(left.p1, t, Flag::Selected);
    } else {
        cut = std::make_unique<Knot>(left.p1, left.c1, right.c0, t);
        cut->flags = Flag::Selected;
        cut->speed = from.speed;
    }
    from.outVec = left.c0;
    to.inVec = right.c1;
    return 0;
}
