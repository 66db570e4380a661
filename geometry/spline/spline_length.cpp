// The arc-length cache and the mapping from curve parameters to segments.
#include <algorithm>
#include <cmath>

#include "geometry/curves/curve_tolerances.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

double Spline::updateLengths() const {
    for (int i = 0; i < count(); ++i) {
        measureSegment(i);
    }
    return sumLengths();
}

// The last knot of an open spline starts no segment and gets length 0, so the sum can run over
// every knot without a special case.
void Spline::measureSegment(int i) const {
    const int n = count();
    const int j = (i + 1) % n;
    Knot& k = *m_knots[static_cast<size_t>(i)];
    k.segmentLength = j == 0 && !Closed ? 0.0 : segmentBetween(i, j).length();
}

// Moving a knot changes the segment ending at it and the one starting at it, so both are measured
// again. On a Closed spline of 5 knots, a change to knot 0 measures segments 4 and 0. Indices out
// of range are skipped.
double Spline::updateLengthsAround(const std::vector<int>& changed) const {
    const int n = count();
    int from = n;
    for (const int k : changed) {
        if (k < 0 || k >= n) {
            continue;
        }
        const int before = k > 0 ? k - 1 : Closed ? n - 1 : k;
        measureSegment(before);
        measureSegment(k);
        from = std::min({from, before, k});
    }
    // Start lengths before the lowest measured segment still hold, so the sum resumes there. With
    // no usable index it runs from 0.
    return sumLengths(from < n ? from : 0);
}

// Needs current segment lengths from `from` on, and a current start length at `from`. Segment
// lengths 2, 3, 5 on a Closed spline give start lengths 0, 2, 5, a total of 10 and parameters 0,
// 0.2, 0.5.
double Spline::sumLengths(int from) const {
    // The sum runs in the order a whole rebuild adds, so the result is the
    // same to the last bit.
    m_length = from > 0 && from < count() ? knot(from).startLength : 0.0;
    for (int i = from; i < count(); ++i) {
        Knot& k = *m_knots[static_cast<size_t>(i)];
        k.startLength = m_length;
        m_length += k.segmentLength;
    }
    m_lengthValid = m_length > Tolerance::kShortSpline;
    if (m_lengthValid) {
        // Every knot is rescaled, also those before `from`, because the total they are divided by
        // has changed. On too short a spline the old parameters stay.
        for (auto& k : m_knots) {
            k->parameter = k->startLength / m_length;
        }
    }
    return m_length;
}

// A spline too short for a valid cache is measured again on each call.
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

// The result is not clamped: a length beyond the end gives a parameter above 1.
double Spline::parameterAtLength(double s) {
    ensureLengths();
    return m_length == 0.0 ? 0.0 : s / m_length;
}

// A Closed spline with a single knot has one segment, from that knot to itself.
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
    if (isEmpty()) {
        return BezierSegment();
    }
    return segmentBetween(i, (i + 1) % count(), local);
}

// Being const, this does not refresh the cache; the callers here run ensureLengths first. False
// means no segment at all, or a NaN parameter.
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
        // A lone knot on an open spline gives a segment from the knot to itself.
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

// A segment owns its start parameter but not its end, so a segment of zero length is passed over.
bool Spline::segmentAt(double t, int& from, int& to) const {
    t = parameterByTurns(t);
    const int n = count();
    for (int i = 0; i < n; ++i) {
        const int j = (i + 1) % n;
        if (j == 0 && !Closed) {
            break;  // an open spline has no segment back to its start
        }
        // The closing segment ends at knot 0, whose parameter is 0, so j < i accepts it without
        // the upper test. With parameters 0, 0.2, 0.5, t = 0.7 gives from = 2, to = 0.
        if (t >= knot(i).parameter && (t < knot(j).parameter || j < i)) {
            from = i;
            to = j;
            return true;
        }
    }
    return false;
}

// Turns a parameter of the whole curve into a segment and the Bezier parameter within it. `from`
// stays -1 when there is no segment or t is NaN, which is what callers test.
double Spline::localParameter(double t, int& from, int& to) {
    from = -1;
    to = -1;
    const int segments = segmentCount();
    if (segments == 0 || std::isnan(t)) {
        return 0.0;
    }
    ensureLengths();
    t = parameterByTurns(t);
    clampParameter(t);
    const int n = count();
    // The ends need no cache, which also keeps them exact on a spline too
    // short for a valid one.
    if (std::abs(t) < Tolerance::kSameParameter || std::abs(1.0 - t) < Tolerance::kSameParameter) {
        if (t < 0.5) {
            from = 0;
            // The remainder matters for a Closed spline of one knot, where the segment ends at
            // knot 0 again.
            to = 1 % n;
            return 0.0;
        }
        from = segments - 1;
        to = (from + 1) % n;
        return 1.0;
    }
    int i = 0;
    // Stops at the last segment at the latest, and at a shared parameter takes the later knot.
    while (i < segments - 1 && knot(i + 1).parameter <= t) {
        ++i;
    }
    from = i;
    to = (i + 1) % n;
    // Knot parameters follow arc length but Bezier ones do not, hence the conversion. With knots
    // at 0, 0.2, 0.5 and length 10, t = 0.35 lies 1.5 units into segment 1.
    const double s = (t - knot(from).parameter) * m_length;
    return segmentBetween(from, to).parameterAtLength(s, Tolerance::kSameParameter);
}
