// Knot speeds of a route: set from the curve's bends, limited in how fast
// they may change along the way, and shown as a speed-over-distance profile.
#include <QColor>
#include <cmath>
#include <vector>

#include "geometry/arc3d.h"
#include "geometry/spline.h"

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
    const int n = profile->count();
    std::vector<double> s(static_cast<size_t>(n)), v(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        s[static_cast<size_t>(i)] = profile->knotPoint(i).x;
        v[static_cast<size_t>(i)] = profile->knotPoint(i).y;
    }
    const double total = length();
    constexpr double kSlopeTolerance = 0.001;
    // A fall limited at one knot may call for a lower speed at the one before,
    // so the walk steps back; the budget ends a walk that keeps bouncing
    // between two pairs on a rounding boundary.
    long budget = 4L * n * n + 16;
    int i = 0;
    while (i >= 0 && i < n && budget-- > 0) {
        const int j = (i + 1) % n;
        if (j == 0 && !Closed) {
            ++i;
            continue;
        }
        // The closing pair of a Closed spline ends one turn further on.
        const double wrap = j == 0 ? total : 0.0;
        double& si = s[static_cast<size_t>(i)];
        double& sj = s[static_cast<size_t>(j)];
        double& vi = v[static_cast<size_t>(i)];
        double& vj = v[static_cast<size_t>(j)];
        const double ds = sj + wrap - si;
        if (ds == 0.0) {
            ++i;
            continue;
        }
        const double h = (vj - vi) / ds;
        if (h > kSlopeTolerance && std::fabs(h - acceleration) > kSlopeTolerance) {
            if (h > acceleration) {
                vj = vi + acceleration * ds;
            } else {
                sj = si + (vj - vi) / acceleration - wrap;
            }
            knot(j).speed = vj;
            ++i;
        } else if (h < -kSlopeTolerance && std::fabs(h - deceleration) > kSlopeTolerance) {
            if (h < deceleration) {
                vi = vj - deceleration * ds;
            } else {
                si = sj + wrap - (vj - vi) / deceleration;
            }
            knot(i).speed = vi;
            --i;
        } else {
            ++i;
        }
    }
    ensureLengths();
    const double whole = length();
    for (int k = 0; k < n; ++k) {
        double u = whole == 0.0 ? 0.0 : s[static_cast<size_t>(k)] / whole;
        if (Closed) {
            u = wrapParameter(u);
        }
        clampParameter(u);
        const int inserted = insertKnotAt(u, 0.001);
        if (inserted >= 0) {
            knot(inserted).speed = v[static_cast<size_t>(k)];
        }
    }
    updateLengths();
}
