// The first builds' split of a segment at a curve parameter by a new knot.
#include "geometry/spline/spline.h"

int Spline::splitSegmentAt(double t, double tolerance) {
    // The tolerance is taken relative to the whole length, so that length has
    // to be current: a stale 0 would turn every parameter into a segment end.
    ensureLengths();
    const double r = tolerance / m_length;
    int from = -1, to = -1;
    double u = localParameter(t, from, to);
    if (from < 0) {
        return -1;
    }
    clampParameter(u);
    if (r > u) {
        return from;
    }
    if (u > 1.0 - r) {
        return to;
    }
    BezierSegment left, right;
    segmentBetween(from, to).split(u, left, right);
    auto inserted = std::make_unique<Knot>();
    inserted->point = left.p1;
    inserted->inVec = left.c1;
    inserted->outVec = right.c0;
    inserted->type = Knot::Aligned;
    inserted->flags = Flag::Selected;
    inserted->parameter = t;
    inserted->speed = knot(from).speed;
    knot(from).outVec = left.c0;
    knot(to).inVec = right.c1;
    insertKnotPointer(std::move(inserted), from + 1);
    return from + 1;
}
