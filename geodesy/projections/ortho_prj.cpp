/*
 * Projects points of a unit sphere orthographically and inverts the result, with separate formulas
 * for polar, equatorial and oblique centres. Either set-up stores the centre latitude and derives
 * the mode from it. Both kernels branch on that mode, so a new lat0 takes effect only through
 * chooseMode. The kernels do not read lon0, since lam is already relative to the central meridian.
 * A point without an image gives HUGE_VAL coordinates and a code in errno.
 */
#include "geodesy/projections/ortho_prj.h"

#include <cerrno>
#include <cmath>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/projections/projection_math.h"
#include "geodesy/projections/projection_tolerances.h"
#include "geodesy/text/c_number.h"

namespace GeoMath {

ortho_prj::ortho_prj() {
    setTexts("ortho", "Orthographic", "Azi, Sph", "SFI");
}

bool ortho_prj::setup(double lat0, double lon0) {
    this->lat0 = lat0;
    this->lon0 = lon0;
    chooseMode();
    return true;
}

bool ortho_prj::setupFromText(const std::string& text) {
    lat0 = 0.0;
    const std::string key = "lat_0=";
    const std::size_t at = text.find(key);
    if (at != std::string::npos) {
        lat0 = degToRad(readCNumber(std::string_view(text).substr(at + key.size())));
    }
    chooseMode();
    return true;
}

// The sine and cosine of lat0 are refreshed for the oblique mode alone; the other modes do not
// read them, so they may hold values of an earlier centre.
void ortho_prj::chooseMode() {
    if (std::fabs(std::fabs(lat0) - kHalfPi) <= Tolerance::kSameAngleOrLength) {
        mode = lat0 < 0.0 ? SouthPole : NorthPole;
    } else if (std::fabs(lat0) > Tolerance::kSameAngleOrLength) {
        mode = Oblique;
        sinLat0 = std::sin(lat0);
        cosLat0 = std::cos(lat0);
    } else {
        mode = Equatorial;
    }
}

CPlanePoint ortho_prj::forwardUnit(double phi, double lam) const {
    const double cosPhi = std::cos(phi);
    double cosLam = std::cos(lam);
    bool hidden = false;
    double y = 0.0;
    switch (mode) {
        case NorthPole:
        case SouthPole:
            if (mode == NorthPole) {
                cosLam = -cosLam;
            }
            // From a pole the visible limit is the equator, so a latitude difference above 90
            // degrees is enough to hide a point.
            hidden = std::fabs(phi - lat0) - Tolerance::kSameAngleOrLength > kHalfPi;
            y = cosPhi * cosLam;
            break;
        case Equatorial:
            hidden = cosPhi * cosLam < -Tolerance::kSameAngleOrLength;
            y = std::sin(phi);
            break;
        case Oblique: {
            const double sinPhi = std::sin(phi);
            // The left side is the cosine of the angular distance from the centre, negative on the
            // far half of the globe.
            hidden = sinLat0 * sinPhi + cosLat0 * cosPhi * cosLam < -Tolerance::kSameAngleOrLength;
            y = cosLat0 * sinPhi - sinLat0 * cosPhi * cosLam;
            break;
        }
    }
    if (hidden) {
        errno = errNotProjectable;
        return CPlanePoint(HUGE_VAL, HUGE_VAL);
    }
    return CPlanePoint(cosPhi * std::sin(lam), y);
}

CGeoPoint ortho_prj::inverseUnit(double x, double y) const {
    const double rho = std::hypot(x, y);
    double sinC = rho;
    if (rho > 1.0) {
        if (rho - 1.0 > Tolerance::kSameAngleOrLength) {
            errno = errNotProjectable;
            return CGeoPoint(HUGE_VAL, HUGE_VAL);
        }
        // Rounding may put rho just above 1; without the clamp the square root and the arc cosines
        // below would give NaN.
        sinC = 1.0;
    }
    // Within 1e-10 of the centre the direction of (x, y) means nothing: answer the centre.
    if (rho <= Tolerance::kSameAngleOrLength) {
        return CGeoPoint(lat0, 0.0);
    }
    const double cosC = std::sqrt(1.0 - sinC * sinC);
    double phi = 0.0;
    switch (mode) {
        case NorthPole:
            y = -y;
            // The distance from a pole is cos(phi): latitude 60 lies at rho = 0.5, and acos(0.5)
            // gives 60 degrees back.
            phi = std::acos(sinC);
            break;
        case SouthPole:
            phi = -std::acos(sinC);
            break;
        case Equatorial:
            phi = clampedAsin(y * sinC / rho);
            x *= sinC;
            y = cosC * rho;
            break;
        case Oblique: {
            const double sinPhi = cosC * sinLat0 + y * sinC * cosLat0 / rho;
            // The new y needs sinPhi, which was computed from the old y. Afterwards x and y are
            // sin(lam) and cos(lam) times the same factor, which atan2 cancels.
            y = (cosC - sinLat0 * sinPhi) * rho;
            x *= sinC * cosLat0;
            phi = clampedAsin(sinPhi);
            break;
        }
    }
    // An atan2 of zero and negative zero could answer pi, so the axis cases are spelled out.
    if (y == 0.0 && (mode == Equatorial || mode == Oblique)) {
        return CGeoPoint(phi, x == 0.0 ? 0.0 : (x < 0.0 ? -kHalfPi : kHalfPi));
    }
    return CGeoPoint(phi, std::atan2(x, y));
}

}  // namespace GeoMath
