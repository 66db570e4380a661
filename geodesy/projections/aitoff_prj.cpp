/*
 * Projects onto the plane of a unit sphere with the Aitoff formula, or with its Winkel Tripel
 * variant when the setup called beforehand has set winkelTripel.
 */
#include "geodesy/projections/aitoff_prj.h"

#include <cmath>

namespace GeoMath {

bool aitoff_prj::setupAitoff(double lon0) {
    this->lon0 = lon0;
    winkelTripel = false;
    setTexts("aitoff", "Aitoff", "Misc Sph", "SFI");
    return true;
}

bool aitoff_prj::setupWinkelTripel(double lon0, double lat1) {
    this->lon0 = lon0;
    winkelTripel = true;
    setTexts("aitoff", "Winkel Tripel", "Misc Sph\tlat_1", "SFI");
    // Without a standard parallel, the one whose cosine is 2/pi (about 50.46 degrees).
    cosPhi1 = lat1 == HUGE_VAL ? 0.6366197723675814 : std::cos(lat1);
    return cosPhi1 != 0.0;
}

CPlanePoint aitoff_prj::forwardUnit(double phi, double lam) const {
    const double halfLam = 0.5 * lam;
    const double cosPhi = std::cos(phi);
    const double d = std::acos(cosPhi * std::cos(halfLam));
    double x = 0.0;
    double y = 0.0;
    // At the centre d and sin d are both 0; the limit is (0, 0), and the division would give NaN.
    if (d != 0.0) {
        const double oneOverSinD = 1.0 / std::sin(d);
        x = 2.0 * d * cosPhi * std::sin(halfLam) * oneOverSinD;
        y = d * std::sin(phi) * oneOverSinD;
    }
    // Averages Aitoff with an equirectangular map: at phi 0, lam π and the default cosPhi1, x is
    // (π + 2)/2, about 2.571.
    if (winkelTripel) {
        x = 0.5 * (x + lam * cosPhi1);
        y = 0.5 * (y + phi);
    }
    return CPlanePoint(x, y);
}

CGeoPoint aitoff_prj::inverseUnit(double, double) const {
    return CGeoPoint(HUGE_VAL, HUGE_VAL);
}

}  // namespace GeoMath
