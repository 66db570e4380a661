// The first builds' forms of the parameter mapping (a parameter clamped to
// [0, 1] on closed splines too), the knot at a parameter and the length
// query (the cache as it stands).
#include <cmath>

#include "geometry/curves/curve_tolerances.h"
#include "geometry/spline/spline.h"

double Spline::parameterByTurns(double t) const {
    return t;
}

double Spline::length() const {
    return m_length;
}

Knot Spline::knotAt(double t) {
    int from = -1, to = -1;
    const double u = localParameter(t, from, to);
    if (from < 0) {
        return isEmpty() ? Knot() : Knot(knot(0));
    }
    if (std::abs(u) < Tolerance::kSameParameter) {
        return Knot(knot(from));
    }
    if (std::abs(1.0 - u) < Tolerance::kSameParameter) {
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
