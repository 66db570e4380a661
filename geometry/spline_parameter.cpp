// The first builds' mapping of a curve parameter to a segment, which clamps
// the parameter to [0, 1] on closed splines too.
#include <cmath>

#include "geometry/spline.h"

namespace {
// Parameters this close to a segment end count as the end itself.
constexpr double kSnap = 1e-10;
}  // namespace

bool Spline::segmentAt(double t, int& from, int& to) const {
    const int n = count();
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        if (j == 0 && !Closed) {
            break;  // an open spline has no segment back to its start
        }
        if (t >= knot(i).parameter && (t < knot(j).parameter || j < i)) {
            from = i;
            to = j;
            return true;
        }
    }
    return false;
}

double Spline::localParameter(double t, int& from, int& to) {
    from = -1;
    to = -1;
    const int segments = segmentCount();
    if (segments == 0 || std::isnan(t)) {
        return 0.0;
    }
    ensureLengths();
    clampParameter(t);
    const int n = count();
    // The ends need no cache, which also keeps them exact on a spline too
    // short for a valid one.
    if (std::abs(t) < kSnap || std::abs(1.0 - t) < kSnap) {
        if (t < 0.5) {
            from = 0;
            to = 1 % n;
            return 0.0;
        }
        from = segments - 1;
        to = (from + 1) % n;
        return 1.0;
    }
    int i = 0;
    while (i < segments - 1 && knot(i + 1).parameter <= t) {
        ++i;
    }
    from = i;
    to = (i + 1) % n;
    const double s = (t - knot(from).parameter) * m_length;
    return segmentBetween(from, to).parameterAtLength(s, kSnap);
}

Knot Spline::knotAt(double t) {
    int from = -1, to = -1;
    const double u = localParameter(t, from, to);
    if (from < 0) {
        return isEmpty() ? Knot() : Knot(knot(0));
    }
    if (std::abs(u) < kSnap) {
        return Knot(knot(from));
    }
    if (std::abs(1.0 - u) < kSnap) {
        return Knot(knot(to));
    }
    const BezierSegment s = segmentBetween(from, to);
    BezierSegment left, right;
    s.split(u, left, right);
    Knot k;
    k.point = s.pointAt(u);
    k.inVec = left.c1;
    k.outVec = right.c0;
    k.parameter = t;
    k.speed = knot(from).speed + (knot(to).speed - knot(from).speed) * u;
    k.type = Knot::Aligned;
    return k;
}
