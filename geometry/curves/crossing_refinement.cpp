/*
 * Moves an approximate crossing of two segments onto the segments themselves, working in x and y
 * only. A nearest-point search on each segment turns the rough hit point into a pair of starting
 * parameters, and Newton steps then close the plan gap between the two points. The hit is written
 * only after the final accuracy check, so every false return leaves it unchanged.
 */
#include "geometry/curves/crossing_refinement.h"

#include <algorithm>
#include <cmath>

namespace {
// The derivative of pointAt: the chord on a straight segment.
Point3d derivativeAt(const BezierSegment& s, bool straight, double t) {
    // Must match pointAt, which ignores the handles here; the cubic formula would give zero at t =
    // 0 for a handle lying on its point.
    if (straight)
        return s.p1 - s.p0;
    const double u = 1.0 - t;
    return (s.c0 - s.p0) * (3.0 * u * u) + (s.c1 - s.c0) * (6.0 * u * t) +
           (s.p1 - s.c1) * (3.0 * t * t);
}

double planDistance(const Point3d& d) {
    return std::hypot(d.x, d.y);
}

// The nearest-point search on a curved segment: evenly spaced samples, then
// golden-section narrowings of the bracket round the nearest.
constexpr int kNearestSamples = 64;
constexpr int kNarrowings = 80;
}  // namespace

double nearestPlanParameter(const BezierSegment& s, const Point3d& p, double& distance) {
    const auto away = [&](double t) { return planDistance(s.pointAt(t) - p); };
    if (s.isStraight()) {
        const Point3d d = s.p1 - s.p0;
        const double dd = d.x * d.x + d.y * d.y;
        // A chord with no plan length, such as a vertical one, takes t = 0 instead of dividing by
        // zero.
        const double t =
            dd > 0.0 ? std::clamp(((p.x - s.p0.x) * d.x + (p.y - s.p0.y) * d.y) / dd, 0.0, 1.0)
                     : 0.0;
        distance = away(t);
        return t;
    }
    int best = 0;
    double bestDistance = away(0.0);
    for (int k = 1; k <= kNearestSamples; ++k) {
        const double d = away(static_cast<double>(k) / kNearestSamples);
        if (d < bestDistance) {
            best = k;
            bestDistance = d;
        }
    }
    // One sample either side of the best, cut off at the ends: best = 10 gives 9/64 to 11/64, best
    // = 0 gives 0 to 1/64.
    double lo = std::max(0, best - 1) / static_cast<double>(kNearestSamples);
    double hi = std::min(kNearestSamples, best + 1) / static_cast<double>(kNearestSamples);
    const double golden = (std::sqrt(5.0) - 1.0) / 2.0;
    for (int step = 0; step < kNarrowings; ++step) {
        const double m1 = hi - golden * (hi - lo);
        const double m2 = lo + golden * (hi - lo);
        if (away(m1) < away(m2))
            hi = m2;
        else
            lo = m1;
    }
    const double t = (lo + hi) / 2.0;
    distance = away(t);
    // The bracket can hold more than one dip, so the narrowing may settle on a worse point than
    // the sample it began from.
    if (bestDistance < distance) {
        distance = bestDistance;
        return static_cast<double>(best) / kNearestSamples;
    }
    return t;
}

namespace {
// Parameters a step may overshoot an end by before the crossing counts as
// the neighbouring segment's.
constexpr double kEndSlack = 1e-9;
constexpr int kMaxSteps = 40;
}  // namespace

bool refineCrossing(const BezierSegment& a, const BezierSegment& b, Intersection& hit,
                    double accuracy) {
    const bool straightA = a.isStraight();
    const bool straightB = b.isStraight();
    if (straightA && straightB)
        return false;
    double away = 0.0;
    double u = nearestPlanParameter(a, hit.point, away);
    double v = nearestPlanParameter(b, hit.point, away);
    Point3d f = a.pointAt(u) - b.pointAt(v);
    double miss = planDistance(f);
    for (int step = 0; step < kMaxSteps && miss > 0.0; ++step) {
        const Point3d da = derivativeAt(a, straightA, u);
        const Point3d db = derivativeAt(b, straightB, v);
        // Cramer's rule for f + da * du - db * dv = 0. With da = (10, 0), db = (0, 10) and f = (2,
        // 0), det is -100 and u changes by -0.2, taking a back by 2.
        const double det = db.x * da.y - da.x * db.y;
        if (det == 0.0 || !std::isfinite(det))
            return false;
        const double nextU = u + (f.x * db.y - db.x * f.y) / det;
        const double nextV = v + (da.y * f.x - da.x * f.y) / det;
        // Written as a negation so that NaN parameters are refused too.
        if (!(nextU > -kEndSlack && nextU < 1.0 + kEndSlack && nextV > -kEndSlack &&
              nextV < 1.0 + kEndSlack))
            return false;
        const Point3d nextF = a.pointAt(nextU) - b.pointAt(nextV);
        const double nextMiss = planDistance(nextF);
        // Rounding ends the descent: a step that no longer gains is not taken.
        if (!(nextMiss < miss))
            break;
        u = nextU;
        v = nextV;
        f = nextF;
        miss = nextMiss;
    }
    if (!(miss <= accuracy))
        return false;
    // Removes the overshoot that kEndSlack let through.
    u = std::clamp(u, 0.0, 1.0);
    v = std::clamp(v, 0.0, 1.0);
    hit.point = a.pointAt(u);
    hit.length1 = a.lengthTo(u);
    hit.length2 = b.lengthTo(v);
    return true;
}
