/*
 * Converts between latitude and longitude and a plane with evenly spaced straight meridians, using
 * closed spherical formulas when e is 0 and the conformal tangent otherwise.
 */
#include "geodesy/projections/merc_prj.h"

#include <cerrno>
#include <cmath>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/projections/projection_math.h"
#include "geodesy/projections/projection_tolerances.h"

namespace GeoMath {

merc_prj::merc_prj() {
    setTexts("merc", "Mercator", "Cyl, Sph&Ell lat_ts=", "SEFI");
}

bool merc_prj::setup(double lon0, double latTs) {
    this->lon0 = lon0;
    double phiTs = std::fabs(latTs);
    // The negated test also sends NaN and HUGE_VAL to the equator.
    if (!(phiTs < kHalfPi)) {
        phiTs = 0.0;
    }
    // Uses es, so the ellipsoid has to be set before setup runs.
    k0 = parallelRadiusFactor(std::sin(phiTs), std::cos(phiTs), es);
    return true;
}

CPlanePoint merc_prj::forwardUnit(double phi, double lam) const {
    if (std::fabs(std::fabs(phi) - kHalfPi) <= Tolerance::kSameAngleOrLength) {
        errno = errNotProjectable;
        return CPlanePoint(HUGE_VAL, HUGE_VAL);
    }
    const double y = e != 0.0 ? -k0 * std::log(conformalTangent(phi, std::sin(phi), e))
                              : k0 * std::log(std::tan(0.5 * phi + 0.25 * kPi));
    return CPlanePoint(k0 * lam, y);
}

CGeoPoint merc_prj::inverseUnit(double x, double y) const {
    const double lam = x / k0;
    // With k0 = 0.5, x = 1.0 gives lam = 2.0, while x = 1.6 gives 3.2 and is refused.
    if (std::fabs(lam) > kPi) {
        return CGeoPoint(HUGE_VAL, HUGE_VAL);
    }
    // On the sphere y = k0 gives t = 0.3679 and phi = 0.8658; y = 0 gives t = 1 and the equator.
    const double t = std::exp(-y / k0);
    if (e == 0.0) {
        return CGeoPoint(kHalfPi - 2.0 * std::atan(t), lam);
    }
    return CGeoPoint(latitudeFromConformalTangent(t, e), lam);
}

}  // namespace GeoMath
