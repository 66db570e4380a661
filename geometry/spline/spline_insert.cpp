// The first builds' cut of a segment by a new knot: the tolerance is taken
// relative to the whole length.
#include "geometry/spline/spline.h"

int Spline::cutSegment(Knot& from, Knot& to, double t, double u, double tolerance, double total,
                       std::unique_ptr<Knot>& cut) {
    // A stale 0 length would turn every parameter into a segment end, so
    // callers pass a current one.
    const double r = tolerance / total;
    clampParameter(u);
    if (r > u) {
        return -1;
    }
    if (u > 1.0 - r) {
        return 1;
    }
    BezierSegment left, right;
    BezierSegment(from, to).split(u, left, right);
    cut = std::make_unique<Knot>();
    cut->point = left.p1;
    cut->inVec = left.c1;
    cut->outVec = right.c0;
    cut->type = Knot::Aligned;
    cut->flags = Flag::Selected;
    cut->parameter = t;
    cut->speed = from.speed;
    from.outVec = left.c0;
    to.inVec = right.c1;
    return 0;
}
