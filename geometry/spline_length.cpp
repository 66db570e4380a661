// The arc-length cache and the mapping from curve parameters to segments.
#include <algorithm>
#include <cmath>

#include "geometry/spline.h"

namespace {
// The cache counts only for splines longer than this: shorter ones would turn
// every parameter into a division by almost nothing.
constexpr double kMinValidLength = 0.001;
}  // namespace

// Each knot takes the running total as its startLength before its own segment is added, and the
// parameters follow once the total is known. Open segments of lengths 3 and 1 give startLength 0,
// 3, 4 and parameter 0, 0.75, 1.
double Spline::updateLengths() {
    m_length = 0.0;
    const int n = count();
    for (int i = 0; i < n; ++i) {
        Knot& k = knot(i);
        const int j = (i + 1) % n;
        k.startLength = m_length;
        if (j == 0 && !Closed) {
            k.segmentLength = 0.0;
            continue;
        }
        k.segmentLength = segmentBetween(i, j).length();
        m_length += k.segmentLength;
    }
    // At or below the limit the knots keep their earlier parameters and the cache stays invalid,
    // so each ensureLengths call measures again.
    m_lengthValid = m_length > kMinValidLength;
    if (m_lengthValid) {
        for (auto& k : m_knots) {
            k->parameter = k->startLength / m_length;
        }
    }
    return m_length;
}

void Spline::ensureLengths() {
    if (!m_lengthValid) {
        updateLengths();
    }
}

double Spline::lengthAt(double t) {
    ensureLengths();
    clampParameter(t);
    return t * m_length;
}

double Spline::parameterAtLength(double s) {
    ensureLengths();
    // The quotient is not clamped: with a length of 8, s = 10 gives 1.25.
    return m_length == 0.0 ? 0.0 : s / m_length;
}

int Spline::segmentCount() const {
    const int n = count();
    return Closed ? n : std::max(n - 1, 0);
}

BezierSegment Spline::segmentBetween(int a, int b, bool local) const {
    const int n = count();
    if (a < 0 || a >= n || b < 0 || b >= n) {
        return BezierSegment();
    }
    BezierSegment s(knot(a), knot(b));
    if (!local) {
        s.transform(Transform);
    }
    return s;
}

BezierSegment Spline::segment(int i, bool local) const {
    // Tested before the modulo, which would divide by zero without knots.
    if (isEmpty()) {
        return BezierSegment();
    }
    // segmentBetween does not look at Closed, so the last index of an open spline yields the
    // segment back to its first knot.
    return segmentBetween(i, (i + 1) % count(), local);
}

// Being const, this cannot rebuild the cache, so callers run ensureLengths first. On false, from
// and to are left as they were.
bool Spline::segmentIndices(double t, int& from, int& to) const {
    if (segmentCount() == 0 || std::isnan(t)) {
        return false;
    }
    clampParameter(t);
    if (!segmentAt(t, from, to)) {
        // Only the end of an open spline (t = 1, or a parameter past a stale
        // last knot) lies in no segment: it belongs to the last one.
        from = segmentCount() - 1;
        to = (from + 1) % count();
    }
    return true;
}

BezierSegment Spline::segmentAtParameter(double t, bool local) {
    ensureLengths();
    int from = 0, to = 0;
    if (!segmentIndices(t, from, to)) {
        // With no segment found but a knot present, as for a lone knot of an open spline or a NaN
        // parameter, the result runs from the first knot to itself.
        return isEmpty() ? BezierSegment() : segmentBetween(0, 0, local);
    }
    return segmentBetween(from, to, local);
}

Knot* Spline::segmentStartKnot(double t) {
    ensureLengths();
    int from = 0, to = 0;
    return segmentIndices(t, from, to) ? &knot(from) : nullptr;
}

Knot* Spline::segmentEndKnot(double t) {
    ensureLengths();
    int from = 0, to = 0;
    return segmentIndices(t, from, to) ? &knot(to) : nullptr;
}

Point3d Spline::pointAt(double t) {
    int from = -1, to = -1;
    // localParameter refreshes the cache itself and leaves from at -1 when there is no segment or
    // t is NaN; u counts within the segment, not along the spline.
    const double u = localParameter(t, from, to);
    if (from < 0) {
        return isEmpty() ? Point3d() : firstPoint();
    }
    return segmentBetween(from, to).pointAt(u);
}

Point3d Spline::pointAtLength(double s) {
    return pointAt(parameterAtLength(s));
}

Point3d Spline::outHandleAt(double t) {
    int from = -1, to = -1;
    const double u = localParameter(t, from, to);
    if (from < 0) {
        return isEmpty() ? Point3d() : knot(0).outVec;
    }
    return segmentBetween(from, to).outVecAt(u);
}
