// The first builds' arc fitting: runs of knots lying on one circle are found
// by growing a window of knots over the ring and rebuilt as true arcs.
#include <QVector>

#include "geometry/curves/arc_runs.h"
#include "geometry/curves/ring_index.h"
#include "geometry/math/angles.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// A segment turning less than this (5 degrees) does not count as curved.
constexpr double kCurvedTurn = 5 * Angle::kRadiansPerDegree;

struct FitRules {
    double tolerance;
    bool flaggedOnly;
    bool checkShape;
    bool skipKnotChecks;
    bool limitRadius;
    double maxRadius;
    bool limitSweep;
    double maxSweep;
};

bool withinLimits(const Arc3d& arc, const FitRules& rules) {
    return (!rules.limitRadius || arc.radius() < rules.maxRadius) &&
           (!rules.limitSweep || arc.sweep() < rules.maxSweep);
}

// The knots from l forward to h: flagged when only flagged knots count, and,
// unless the checks are skipped, no corner and a curved segment after each
// knot but h.
bool knotsFit(const Spline& s, int l, int h, const FitRules& rules) {
    const int n = s.count();
    for (int k = l, step = 0; step < n; k = nextIndex(k, n), ++step) {
        const Knot& knot = s.knot(k);
        if (rules.flaggedOnly && !knot.hasFlag(Flag::Selected)) {
            return false;
        }
        if (k == h) {
            return true;
        }
        if (!rules.skipKnotChecks &&
            (knot.type == Knot::Corner || !s.segment(k).isCurved(kCurvedTurn))) {
            return false;
        }
    }
    return true;
}

// A point on the ring of parameters: past the end of a Closed spline the
// curve goes on from its start.
Point3d ringPointAt(Spline& s, double t) {
    return s.pointAt(t > 1.0 ? t - 1.0 : t);
}

// Whether the curve itself follows the arc through knots l, m and h: the two
// halves of comparable length, the curve's mid points on the circle and the
// run as long as the arc.
bool curveMatches(Spline& s, const Arc3d& arc, const FitRules& rules) {
    const int l = arc.startKnot();
    const int m = arc.middleKnot();
    const int h = arc.endKnot();
    // Knots before l in index order lie one turn further on.
    const auto param = [&](int k) { return s.knot(k).parameter + (k < l ? 1.0 : 0.0); };
    const auto start = [&](int k) { return s.knot(k).startLength + (k < l ? s.length() : 0.0); };
    const double ratio = (start(m) - start(l)) / (start(h) - start(m));
    if (!(ratio > kLowestArcHalfRatio && ratio < kHighestArcHalfRatio)) {
        return false;
    }
    for (double t : {(param(l) + param(m)) / 2.0, (param(m) + param(h)) / 2.0}) {
        const double d = (ringPointAt(s, t) - arc.center()).length();
        if (!(relativeDifference(d, arc.radius()) < rules.tolerance)) {
            return false;
        }
    }
    return relativeDifference(start(h) - start(l), arc.sweep() * arc.radius()) < rules.tolerance;
}

// The arcs found over the knots of `s` (n >= 3), in ring order from knot 0.
// An open spline's windows never pass from its last knot to its first.
QVector<Arc3d> scanArcs(Spline& s, const FitRules& rules) {
    const int n = s.count();
    QVector<Arc3d> arcs;
    Arc3d best;
    bool hasBest = false;
    int l = 0;
    int h = 0;
    bool done = false;
    // Every pass grows the window or moves its start forward, so a few turns
    // of the ring are the most a scan can take.
    const long long passLimit = 16LL * n + 64;
    for (long long pass = 0; !done && pass < passLimit; ++pass) {
        if (!s.Closed && (h + 1 >= n || h + 1 <= l)) {
            break;
        }
        h = nextIndex(h, n);
        const int m = ringMidIndex(l, h, n);
        if (l == m || m == h || l == h) {
            continue;
        }
        const bool closing = arcIndexWithKnot(arcs, h) >= 0 || nextIndex(h, n) == l;
        Arc3d arc(s.knotPoint(l), s.knotPoint(m), s.knotPoint(h));
        arc.setKnots(l, m, h);
        bool ok = arc.isValid() &&
                  (!hasBest || relativeDifference(arc.radius(), best.radius()) < rules.tolerance) &&
                  withinLimits(arc, rules);
        if (ok && (!rules.skipKnotChecks || rules.flaggedOnly)) {
            ok = knotsFit(s, l, h, rules);
        }
        if (ok && rules.checkShape) {
            ok = curveMatches(s, arc, rules);
        }
        done = closing;
        if (ok) {
            best = arc;
            hasBest = true;
        } else if (hasBest) {
            arcs.append(best);
            hasBest = false;
            l = best.endKnot();
            h = nextIndex(l, n);
        } else {
            l = nextIndex(l, n);
            h = nextIndex(l, n);
            // Without any arc the scan ends when the window start wraps round.
            if (arcs.isEmpty() ? l >= h : closing) {
                break;
            }
        }
    }
    if (hasBest) {
        arcs.append(best);
    }
    return arcs;
}
}  // namespace

bool Spline::fitArcs(int segmentsPerArc, double tolerance, bool flaggedOnly, bool checkShape,
                     bool skipKnotChecks, bool limitRadius, double maxRadius, bool limitSweep,
                     double maxSweep) {
    if (segmentsPerArc < 1) {
        return false;
    }
    const int n = prepareArcFit(*this, flaggedOnly);
    if (n < 3) {
        return false;
    }
    const FitRules rules{tolerance,   flaggedOnly, checkShape, skipKnotChecks,
                         limitRadius, maxRadius,   limitSweep, maxSweep};
    const QVector<Arc3d> arcs = scanArcs(*this, rules);
    if (arcs.isEmpty()) {
        return false;
    }

    const Arc3d& first = arcs.first();
    if (isWholeRing(*this, arcs, tolerance)) {
        // One circle: made exact about the centre of the knots' box. One too
        // small to be built is left as it is.
        if (first.radius() < Tolerance::kSmallestArc) {
            return false;
        }
        const Point3d c = boxCenter();
        makeCircle(first.radius());
        translate(c);
        return true;
    }

    const std::unique_ptr<Spline> work = splineThroughArcs(*this, arcs, segmentsPerArc, false);
    refill();
    append(*work, 0);
    copyAttributes(*work);
    firstJunction = nullptr;
    lastJunction = nullptr;
    updateLengths();
    return true;
}
