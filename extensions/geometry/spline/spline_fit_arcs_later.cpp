// The later builds' arc fitting: a window of knots grows from a start knot
// while the circle through its start, middle and end knot keeps fitting;
// straight runs and corners stop it, and the spline is rebuilt from the arcs
// found.
#include <QVector>
#include <algorithm>
#include <cmath>

#include "extensions/geometry/curves/point_segment_class.h"
#include "geometry/curves/arc_runs.h"
#include "geometry/curves/ring_index.h"
#include "geometry/math/angles.h"
#include "geometry/math/point_tolerances.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_collinear.h"
#include "geometry/spline/spline_tolerances.h"

namespace {

struct FitRules {
    double tolerance;
    bool selectedOnly;
    bool checkKnots;
    bool allowCorners;
    bool limitRadius;
    double maxRadius;
    bool limitSweep;
    double maxSweep;
};

// 1 - smaller/larger of two lengths; NaN (failing every bound) when either
// is not positive, so that 0/0 never passes.
double lengthDifference(double a, double b) {
    if (!(a > 0.0 && b > 0.0)) {
        return NAN;
    }
    return 1.0 - std::min(a, b) / std::max(a, b);
}

// The window of knots u ... e over the ring, with the spline it lies on.
class Window {
  public:
    Window(Spline& s, int u, int e) : m_s(s), m_n(s.count()), m_u(u), m_e(e) {}
    // The knots strictly between u and e, in ring order.
    template <typename Visit>
    bool allInside(Visit visit) const {
        for (int k = nextIndex(m_u, m_n); k != m_e; k = nextIndex(k, m_n)) {
            if (!visit(k)) {
                return false;
            }
        }
        return true;
    }
    int inner() const { return wrapIndex(m_e - m_u, m_n) - 1; }
    // Arc length up to knot k, a turn further for knots past the wrap.
    double lengthTo(int k) const {
        return m_s.knot(k).startLength + (k < m_u ? m_s.length() : 0.0);
    }
    double parameterOf(int k) const { return m_s.knot(k).parameter + (k < m_u ? 1.0 : 0.0); }

  private:
    Spline& m_s;
    int m_n;
    int m_u;
    int m_e;
};

// Whether the window u-m-e is a merged straight run at either half.
bool crossesStraightRun(const Spline& s, int u, int m, int e) {
    const auto run = [&](int a, int b) {
        return s.knot(a).hasFlag(RunFlag::Start) && s.knot(b).hasFlag(RunFlag::End);
    };
    return run(u, m) || run(m, e);
}

// The knot and curve tests of checkKnots; `fit` gets the mean squared
// radial error's verdict.
bool curveFollows(Spline& s, const Window& w, const Arc3d& arc, int u, int m, int e, double tol,
                  bool& fit) {
    const Point3d c = arc.center();
    const double r = arc.radius();
    if (!w.allInside(
            [&](int k) { return k == m || std::abs((s.knotPoint(k) - c).length() - r) <= tol; })) {
        return false;
    }
    const double first = w.lengthTo(m) - w.lengthTo(u);
    const double second = w.lengthTo(e) - w.lengthTo(m);
    const double ratio = first / second;
    if (!(first > 0.0 && second > 0.0 && ratio > kLowestArcHalfRatio &&
          ratio < kHighestArcHalfRatio)) {
        return false;
    }
    if (!(lengthDifference(arc.sweep() * r, first + second) < tol)) {
        return false;
    }
    const int samples = 2 * (w.inner() + 2) + 1;
    const double t0 = w.parameterOf(u);
    const double t1 = w.parameterOf(e);
    double sum = 0.0;
    for (int i = 0; i < samples; ++i) {
        const double t = t0 + (t1 - t0) * i / (samples - 1);
        const double miss = (s.pointAt(t > 1.0 ? t - 1.0 : t) - c).length() - r;
        sum += miss * miss;
    }
    fit = sum / samples < tol;
    return true;
}

// The arcs found over the knots of `s` (n >= 3), in ring order.
QVector<Arc3d> scanArcs(Spline& s, const FitRules& rules) {
    const int n = s.count();
    QVector<Arc3d> arcs;
    Arc3d pending;
    int pendingClass = PointClass::None;
    bool fit = true;
    bool replaceFirst = false;
    int u = 0;
    int e = 0;
    // Each step grows the window or moves its start on: a few turns of the
    // ring are the most a scan can take.
    const long long passLimit = 16LL * n + 64;
    for (long long pass = 0; pass < passLimit; ++pass) {
        e = nextIndex(e, n);
        bool last = false;
        if (s.Closed && !arcs.isEmpty() && arcIndexWithKnot(arcs, e) >= 0) {
            // Wrapped onto the first arc: one last step to its end, whose
            // arc then stands for both.
            e = arcs.first().endKnot();
            last = true;
            replaceFirst = true;
        } else {
            const int after = nextIndex(e, n);
            last = (after == 0 && (arcs.isEmpty() || !s.Closed)) ||
                   (!arcs.isEmpty() && after == arcs.first().startKnot());
        }
        const int m = ringMidIndex(u, e, n);
        bool stop = false;
        bool candidate = !(m == u || e == u || e == m);
        const Window w(s, u, e);
        Arc3d arc;
        int cls = PointClass::None;
        if (candidate) {
            arc = Arc3d(s.knotPoint(u), s.knotPoint(m), s.knotPoint(e));
            arc.setKnots(u, m, e);
            cls = pointSegmentClass(s.knotPoint(m), s.knotPoint(u), s.knotPoint(e), false,
                                    Tolerance::kSamePoint);
            candidate = cls != PointClass::Between;
        }
        if (candidate) {
            const auto unselected = [&](int k) { return !s.knot(k).hasFlag(Flag::Selected); };
            stop = crossesStraightRun(s, u, m, e) || (!s.Closed && e < u) ||
                   (!rules.allowCorners &&
                    !w.allInside([&](int k) { return s.knot(k).type != Knot::Corner; })) ||
                   (rules.selectedOnly && (unselected(u) || unselected(e) ||
                                           !w.allInside([&](int k) { return !unselected(k); }))) ||
                   !arc.isValid();
            const double r = arc.radius();
            if (!stop && pending.isValid()) {
                const double r0 = pending.radius();
                stop = !(1.0 - std::min(r0 / r, r / r0) <= rules.tolerance) ||
                       !w.allInside([&](int k) {
                           return pointSegmentClass(s.knotPoint(k), s.knotPoint(u), s.knotPoint(e),
                                                    false, Tolerance::kSamePoint) == pendingClass;
                       });
            }
            stop = stop || (rules.limitRadius && !(r <= rules.maxRadius)) ||
                   (rules.limitSweep && !(arc.sweep() <= rules.maxSweep));
            if (!stop && rules.checkKnots) {
                stop = !curveFollows(s, w, arc, u, m, e, rules.tolerance, fit) || !fit;
            } else if (!stop) {
                stop = !fit;
            }
        }
        if (candidate && !stop) {
            pending = arc;
            pendingClass = cls;
        } else if (candidate || last) {
            if (pending.isValid()) {
                if (replaceFirst) {
                    break;  // the pending arc is settled below
                }
                arcs.append(pending);
                u = pending.endKnot();
                pending = Arc3d();
                fit = true;
            } else {
                u = nextIndex(u, n);
                if (arcs.isEmpty() && nextIndex(u, n) <= u) {
                    return arcs;
                }
            }
            e = u;
        }
        if (last) {
            break;
        }
    }
    if (pending.isValid()) {
        if (replaceFirst && !arcs.isEmpty()) {
            arcs.first() = pending;
        } else {
            arcs.append(pending);
        }
    }
    return arcs;
}
}  // namespace

bool Spline::fitArcs(int segmentsPerArc, double tolerance, bool flaggedOnly, bool checkKnots,
                     bool allowCorners, bool limitRadius, double maxRadius, bool limitSweep,
                     double maxSweep) {
    if (segmentsPerArc < 1) {
        return false;
    }
    const int n = prepareArcFit(*this, flaggedOnly);
    if (n < 3) {
        return false;
    }
    const FitRules rules{tolerance,   flaggedOnly, checkKnots, allowCorners,
                         limitRadius, maxRadius,   limitSweep, maxSweep};
    const QVector<Arc3d> arcs = scanArcs(*this, rules);
    if (arcs.isEmpty()) {
        return false;
    }
    const Arc3d& first = arcs.first();
    if (isWholeRing(*this, arcs, tolerance)) {
        const double r = first.radius();
        if (!(r >= Tolerance::kSmallestArc) || !std::isfinite(r)) {
            return false;
        }
        // Knots move in local coordinates: the frame stays so that the
        // circle stays where the knots were in the world.
        const Point3d c = boxCenter();
        const Matrix3d frame = Transform;
        extendWithArc(1.5 * Angle::kPi, r, 3, true);
        Transform = frame;
        translate(Point3d(c.x, c.y - r, c.z));
        updateLengths();
        return true;
    }
    const std::unique_ptr<Spline> work = splineThroughArcs(*this, arcs, segmentsPerArc, true);
    assign(*work);
    updateLengths();
    return true;
}
