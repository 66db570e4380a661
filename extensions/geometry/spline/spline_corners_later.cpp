// The later builds' corners: flagged knots and whole segments replaced by the
// point where the neighbouring tangent lines meet, and the handle updates of
// flagged knots.
#include "geometry/curves/curve_tolerances.h"
#include "geometry/curves/segment_geometry.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// The meeting point of the line through `a` and `a + unit(towardsA - a)` with
// the line through `b` and `b + unit(towardsB - b)`; false when they do not meet.
bool meetTangents(const Point3d& a, const Point3d& towardsA, const Point3d& b,
                  const Point3d& towardsB, Point3d& meeting) {
    double s = 0.0;
    double t = 0.0;
    return intersectLines(a, a + (towardsA - a).normalized(), b, b + (towardsB - b).normalized(),
                          meeting, s, t, false, false, Tolerance::kLineCrossing);
}

// Makes `k` a corner at `point` whose handles stay as they are.
void makeCorner(Knot& k, const Point3d& point) {
    k.point = point;
    k.inVec = point;
    k.outVec = point;
    k.type = Knot::Corner;
    k.addFlags(Flag::HandlesComputed);
}

// Each knot of `s` with a flag of `mask`, in index order: `update` from its
// neighbours, or `handle` put on its point without `recompute`.
void updateFlaggedHandles(Spline& s, int mask, bool recompute, Point3d Knot::*handle,
                          void (Knot::*update)(const Knot*, const Knot*)) {
    for (int i = 0; i < s.count(); ++i) {
        Knot& k = s.knot(i);
        if (!k.hasFlag(mask)) {
            continue;
        }
        if (recompute) {
            (k.*update)(s.knotAtOffset(i, -1), s.knotAtOffset(i, 1));
        } else {
            k.*handle = k.point;
        }
    }
}
}  // namespace

void Spline::updateInHandles(int mask, bool recompute) {
    updateFlaggedHandles(*this, mask, recompute, &Knot::inVec, &Knot::updateInHandle);
}

void Spline::updateOutHandles(int mask, bool recompute) {
    updateFlaggedHandles(*this, mask, recompute, &Knot::outVec, &Knot::updateOutHandle);
}

void Spline::sharpenKnots(int mask) {
    const int n = count();
    for (int i = 0; i < n; ++i) {
        if (!knot(i).hasFlag(mask) || (!Closed && (i == 0 || i == n - 1))) {
            continue;
        }
        const int p = (i - 1 + n) % n;
        const int q = (i + 1) % n;
        Knot& before = knot(p);
        Knot& after = knot(q);
        // The tangent at each neighbour: its facing-away handle, or the curve
        // next to it on its other segment when that handle is too short.
        Point3d towardsBefore = before.inVec;
        if ((before.inVec - before.point).length() < Tolerance::kShortHandle) {
            const int h = (p - 1 + n) % n;
            if (!Closed && h >= p) {
                continue;
            }
            towardsBefore = segmentBetween(h, p).pointAt(1.0 - Tolerance::kTangentStep);
        }
        Point3d towardsAfter = after.outVec;
        if ((after.outVec - after.point).length() < Tolerance::kShortHandle) {
            const int r = (q + 1) % n;
            if (!Closed && r <= q) {
                continue;
            }
            towardsAfter = segmentBetween(q, r).pointAt(Tolerance::kTangentStep);
        }
        Point3d meeting;
        if (!meetTangents(before.point, towardsBefore, after.point, towardsAfter, meeting)) {
            continue;
        }
        before.outVec = before.point;
        after.inVec = after.point;
        makeCorner(knot(i), meeting);
    }
}

void Spline::cornerFromSegment(int i) {
    const Knot* next = knotAtOffset(i, 1);
    // On a lone closed knot the segment ends where it starts: no corner.
    if (next == nullptr || next == &knot(i)) {
        return;
    }
    const int q = (i + 1) % count();
    const BezierSegment segment = segmentBetween(i, q);
    Point3d meeting;
    if (!meetTangents(segment.p0, segment.pointAt(Tolerance::kTangentStep), segment.p1,
                      segment.pointAt(1.0 - Tolerance::kTangentStep), meeting)) {
        return;
    }
    makeCorner(knot(i), meeting);
    removeKnot(q);
    updateLengths();
}
