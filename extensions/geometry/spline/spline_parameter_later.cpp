// The later builds' parameter wrap on closed splines, knot at a parameter
// (a knot without handles at a segment end gets handles along the curve)
// and length query (a stale cache rebuilt).
#include <cmath>

#include "geometry/curves/curve_tolerances.h"
#include "geometry/spline/spline.h"

namespace {
// Where along the end segment a synthesised end handle lies.
constexpr double kHandleStep = 0.01;

}  // namespace

double Spline::parameterByTurns(double t) const {
    if (!Closed || !std::isfinite(t)) {
        return t;
    }
    return t - std::floor(t);
}

double Spline::length() const {
    if (!m_lengthValid || std::isnan(m_length)) {
        updateLengths();
    }
    return m_length;
}

Knot Spline::knotAt(double t) {
    int from = -1, to = -1;
    const double u = localParameter(t, from, to);
    if (from < 0) {
        return isEmpty() ? Knot() : Knot(knot(0));
    }
    const BezierSegment s = segmentBetween(from, to);
    if (std::abs(u) < Tolerance::kSameParameter) {
        const Knot& start = knot(from);
        if ((start.outVec - start.point).length() > 0.0) {
            return Knot(start);
        }
        return Knot(s.p0, s.p0, s.pointAt(kHandleStep), Knot::Automatic);
    }
    if (std::abs(1.0 - u) < Tolerance::kSameParameter) {
        const Knot& end = knot(to);
        if ((end.inVec - end.point).length() > 0.0) {
            return Knot(end);
        }
        return Knot(s.p1, s.pointAt(1.0 - kHandleStep), s.p1, Knot::Automatic);
    }
    BezierSegment left, right;
    s.split(u, left, right);
    Knot k(left.p1, left.c1, right.c0, t);
    k.speed = knot(from).speed + (knot(to).speed - knot(from).speed) * u;
    return k;
}
