// Knot speeds of a route: set from the curve's bends, limited in how fast
// they may change along the way, and shown as a speed-over-distance profile.
#include <QColor>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/curves/arc3d.h"
#include "geometry/curves/curve_tolerances.h"
#include "geometry/spline/spline.h"

namespace {

// A curve parameter of a Closed spline taken round into [0, 1).
double wrapParameter(double t) {
    return t - std::floor(t);
}

}  // namespace

std::unique_ptr<Spline> Spline::speedProfile() {
    ensureLengths();
    auto profile = std::make_unique<Spline>(QStringLiteral("Spline"), -1.0, QColor(Qt::black),
                                            QColor(Qt::gray));
    for (int i = 0; i < count(); ++i) {
        profile->addPoint(knot(i).startLength, knot(i).speed, 0.0);
    }
    profile->Closed = Closed;
    profile->updateLengths();
    return profile;
}

void Spline::setCurveSpeeds(double straight, double curve, double radiusLimit) {
    ensureLengths();
    const int n = count();
    for (int i = 0; i < n; ++i) {
        Knot& k = knot(i);
        if (!Closed && (i == 0 || i == n - 1)) {
            continue;
        }
        // On a Closed spline the neighbour across the closing segment lies one
        // turn away: its parameter is shifted by a whole turn so the arc is
        // measured over the short stretch round the start, not the whole loop.
        const int prev = (i - 1 + n) % n;
        const int next = (i + 1) % n;
        const double before = knot(prev).parameter - (prev > i ? 1.0 : 0.0);
        const double after = knot(next).parameter + (next < i ? 1.0 : 0.0);
        const double t0 = (before + k.parameter) * 0.5;
        const double t1 = (after + k.parameter) * 0.5;
        const auto at = [this](double t) { return pointAt(Closed ? wrapParameter(t) : t); };
        const Arc3d arc(at(t0), at((t0 + t1) * 0.5), at(t1));
        k.speed = arc.isValid() && radiusLimit > arc.radius() ? curve : straight;
        if (k.hasFlag(Flag::SpeedStop)) {
            k.speed = 0.0;
        }
    }
}

void Spline::limitSpeedChanges(double acceleration, double deceleration) {
    if (!(std::isfinite(acceleration) && acceleration > 0.0 && std::isfinite(deceleration) &&
          deceleration < 0.0)) {
        return;
    }
    const std::unique_ptr<Spline> profile = speedProfile();
    const size_t n = static_cast<size_t>(profile->count());
    const double none = std::numeric_limits<double>::quiet_NaN();
    // s and v: each knot's distance and speed. Where a change is gentler than
    // the limit, the limited ramp reaches knot j's speed at reach[j] (a rise)
    // or leaves knot i's speed at leave[i] (a fall); those places are kept
    // apart from the knots' distances, so the pairs beyond still measure the
    // knots' own spacing and a knot may have a place on either side.
    std::vector<double> s(n), v(n), reach(n, none), leave(n, none);
    for (size_t i = 0; i < n; ++i) {
        s[i] = profile->knotPoint(static_cast<int>(i)).x;
        v[i] = profile->knotPoint(static_cast<int>(i)).y;
    }
    const double total = length();
    constexpr double kSlopeTolerance = 0.001;
    // The walk runs round the pairs until n pairs in a row need no lowering,
    // so every pair is within the limits at the end. A rise lowers the later
    // speed and the walk goes on; a fall lowers the earlier one, which may
    // call for a lower speed before it, so the walk steps back (from pair 0 of
    // a Closed spline to the closing pair, which ends at knot 0). The budget
    // ends a walk that keeps bouncing between two pairs on a rounding
    // boundary.
    const long count = static_cast<long>(n);
    size_t budget = 8 * n * n + 16;
    size_t calm = 0;
    long i = 0;
    while (calm < n && budget-- > 0) {
        const size_t a = static_cast<size_t>(i);
        const size_t b = (a + 1) % n;
        const long next = (i + 1) % count;
        if (b == 0 && !Closed) {
            ++calm;
            i = next;
            continue;
        }
        // The closing pair of a Closed spline ends one turn further on.
        const double ds = s[b] + (b == 0 ? total : 0.0) - s[a];
        reach[b] = none;
        leave[a] = none;
        const double h = ds == 0.0 ? 0.0 : (v[b] - v[a]) / ds;
        if (h > kSlopeTolerance && std::fabs(h - acceleration) > kSlopeTolerance) {
            if (h > acceleration) {
                v[b] = v[a] + acceleration * ds;
                calm = 0;
            } else {
                reach[b] = s[a] + (v[b] - v[a]) / acceleration;
                ++calm;
            }
            knot(static_cast<int>(b)).speed = v[b];
            i = next;
        } else if (h < -kSlopeTolerance && std::fabs(h - deceleration) > kSlopeTolerance) {
            if (h < deceleration) {
                v[a] = v[b] - deceleration * ds;
                knot(static_cast<int>(a)).speed = v[a];
                calm = 0;
                i = i > 0 ? i - 1 : (Closed ? count - 1 : 0);
            } else {
                leave[a] = s[a] + ds - (v[b] - v[a]) / deceleration;
                knot(static_cast<int>(a)).speed = v[a];
                ++calm;
                i = next;
            }
        } else {
            ++calm;
            i = next;
        }
    }
    ensureLengths();
    const double whole = length();
    const auto setSpeedAt = [this, whole](double distance, double speed) {
        double u = whole == 0.0 ? 0.0 : distance / whole;
        if (Closed)
            u = wrapParameter(u);
        clampParameter(u);
        const int k = insertKnotAt(u, Tolerance::kNearKnot);
        if (k >= 0)
            knot(k).speed = speed;
    };
    for (size_t k = 0; k < n; ++k) {
        setSpeedAt(s[k], v[k]);
        for (double place : {reach[k], leave[k]})
            if (!std::isnan(place))
                setSpeedAt(place, v[k]);
    }
    updateLengths();
}
