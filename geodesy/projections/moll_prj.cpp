#include "geodesy/projections/moll_prj.h"

#include <cmath>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/projections/projection_math.h"
#include "geodesy/projections/projection_tolerances.h"

namespace GeoMath {

void moll_prj::setupMollweide(double lon0) {
    setupFromParallel(lon0, kHalfPi);
    setTexts("moll", "Mollweide", "PCyl., Sph", "SFI");
}

void moll_prj::setupWagner4(double lon0) {
    setupFromParallel(lon0, kPi / 3.0);
    setTexts("wag4", "Wagner IV", "PCyl., Sph", "SFI");
}

void moll_prj::setupWagner5(double lon0) {
    setupSpherical(lon0, 0.90977, 1.65014, 3.00896);
    setTexts("wag5", "Wagner V", "PCyl., Sph", "SFI");
}

// The pole line lies at the parallel p of the equal-area construction.
void moll_prj::setupFromParallel(double lon0, double p) {
    const double twoP = p + p;
    const double cpOfP = twoP + std::sin(twoP);
    const double r = std::sqrt(2.0 * kPi * std::sin(p) / cpOfP);
    setupSpherical(lon0, 2.0 * r / kPi, r / std::sin(p), cpOfP);
}

void moll_prj::setupSpherical(double lon0, double cx, double cy, double cp) {
    this->lon0 = lon0;
    es = 0.0;
    this->cx = cx;
    this->cy = cy;
    this->cp = cp;
}

CPlanePoint moll_prj::forwardUnit(double phi, double lam) const {
    const double k = cp * std::sin(phi);
    double theta = phi;
    bool converged = false;
    for (int pass = 0; pass < iterationLimit && !converged; ++pass) {
        const double v = (theta + std::sin(theta) - k) / (1.0 + std::cos(theta));
        theta -= v;
        converged = std::fabs(v) < tolerance;
    }
    theta = converged ? 0.5 * theta : (theta < 0.0 ? -kHalfPi : kHalfPi);
    return CPlanePoint(cx * lam * std::cos(theta), cy * std::sin(theta));
}

CGeoPoint moll_prj::inverseUnit(double x, double y) const {
    const double theta = safeAsin(y / cy);
    double lam = x / (cx * std::cos(theta));
    // The forward image of a point on the ±180° edge can come back a few units
    // in the last place beyond π: it is taken as the edge itself.
    if (!(std::fabs(lam) <= kPi + Tolerance::kSameAngleOrLength)) {
        return CGeoPoint(HUGE_VAL, HUGE_VAL);
    }
    lam = std::fmax(-kPi, std::fmin(lam, kPi));
    const double twoTheta = theta + theta;
    return CGeoPoint(safeAsin((twoTheta + std::sin(twoTheta)) / cp), lam);
}

}  // namespace GeoMath
