/*
 * Maps the unit sphere to a plane where parallels are concentric arcs that keep their true length,
 * and back again. setup fixes the standard parallel and its cotangent, which both conversions
 * read. As that parallel nears the equator the arcs' centre recedes to infinity, so both
 * conversions switch to straight parallels.
 */
#include "geodesy/projections/bonne_prj.h"

#include <cmath>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/projections/projection_math.h"
#include "geodesy/projections/projection_tolerances.h"

namespace GeoMath {

namespace {
bool isSinusoidal(double phi1) {
    return std::fabs(phi1) < Tolerance::kSameAngleOrLength;
}
}  // namespace

void bonne_prj::setup(double lon0, double lat1) {
    this->lon0 = lon0;
    phi1 = lat1;
    setTexts("bonne", "Bonne", "Pseudoconic, Equal Area, Sph, Ell", "ESFI");
    // The cotangent has no bound at the equator, where neither conversion reads it, and is 0 at a
    // pole.
    if (isSinusoidal(phi1) || std::fabs(phi1) + Tolerance::kSameAngleOrLength >= kHalfPi) {
        cotPhi1 = 0.0;
    } else {
        cotPhi1 = 1.0 / std::tan(phi1);
    }
}

CPlanePoint bonne_prj::forwardUnit(double phi, double lam) const {
    if (isSinusoidal(phi1)) {
        return CPlanePoint(lam * std::cos(phi), phi);
    }
    const double rho = cotPhi1 + phi1 - phi;
    // rho is 0 at a pole that is itself the standard parallel, where the bearing would divide by
    // 0.
    if (std::fabs(rho) <= Tolerance::kSameAngleOrLength) {
        return CPlanePoint(0.0, 0.0);
    }
    const double bearing = lam * std::cos(phi) / rho;
    return CPlanePoint(rho * std::sin(bearing), cotPhi1 - rho * std::cos(bearing));
}

CGeoPoint bonne_prj::inverseUnit(double x, double y) const {
    double phi = y;
    // Length along the parallel from the central meridian.
    double arc = x;
    if (!isSinusoidal(phi1)) {
        const double yFromApex = cotPhi1 - y;
        // With a southern standard parallel the apex lies south and rho is negative.
        const bool southern = phi1 < 0.0;
        const double rho = southern ? -std::hypot(x, yFromApex) : std::hypot(x, yFromApex);
        // For phi1 = pi/4, cotPhi1 is 1, so x = 0 and y = -0.7854 give rho = 1.7854 and phi = 0.
        phi = cotPhi1 + phi1 - rho;
        arc = rho * (southern ? std::atan2(-x, -yFromApex) : std::atan2(x, yFromApex));
    }
    const CGeoPoint failed(HUGE_VAL, HUGE_VAL);
    if (std::fabs(phi) > kHalfPi) {
        return failed;
    }
    // The cosine below vanishes at a pole, where every longitude names the same point.
    if (std::fabs(std::fabs(phi) - kHalfPi) <= Tolerance::kSameAngleOrLength) {
        return CGeoPoint(phi, 0.0);
    }
    const double lam = arc / std::cos(phi);
    return std::fabs(lam) > kPi ? failed : CGeoPoint(phi, lam);
}

}  // namespace GeoMath
