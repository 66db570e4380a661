/*
 * Projects the unit sphere from its centre onto the plane touching it at (lat0, lon0), so a point
 * at angular distance z lands tan(z) from the origin. setup sorts the centre into one of four
 * modes, and both conversions switch on it to use shorter formulas for polar and equatorial
 * centres.
 */
#include "geodesy/projections/gnom_prj.h"

#include <cerrno>
#include <cmath>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/projections/projection_math.h"
#include "geodesy/projections/projection_tolerances.h"

namespace GeoMath {

gnom_prj::gnom_prj() {
    setup(0.0, 0.0);
}

void gnom_prj::setup(double lat0, double lon0) {
    this->lat0 = lat0;
    this->lon0 = lon0;
    if (std::fabs(std::fabs(lat0) - kHalfPi) < Tolerance::kSameAngleOrLength) {
        mode = lat0 < 0.0 ? SouthPole : NorthPole;
    } else if (std::fabs(lat0) < Tolerance::kSameAngleOrLength) {
        mode = Equatorial;
    } else {
        mode = Oblique;
        // Read in Oblique mode alone, so the other modes can leave earlier values here.
        sinLat0 = std::sin(lat0);
        cosLat0 = std::cos(lat0);
    }
}

CPlanePoint gnom_prj::forwardUnit(double phi, double lam) const {
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double cosLam = std::cos(lam);
    // Cosine of the angular distance from the centre.
    double c = 0.0;
    switch (mode) {
        case NorthPole:
            c = sinPhi;
            break;
        case SouthPole:
            c = -sinPhi;
            break;
        case Equatorial:
            c = cosPhi * cosLam;
            break;
        case Oblique:
            c = sinLat0 * sinPhi + cosLat0 * cosPhi * cosLam;
            break;
    }
    // At 90 degrees the projecting ray runs parallel to the plane; beyond that c is negative and
    // would mirror the point through the origin.
    if (c <= Tolerance::kSameAngleOrLength) {
        errno = errNotProjectable;
        return CPlanePoint(HUGE_VAL, HUGE_VAL);
    }
    // In Equatorial mode phi = 0 and lam = pi/4 give c = 0.7071, h = 1.4142 and x = 1, the tangent
    // of 45 degrees.
    const double h = 1.0 / c;
    double y = 0.0;
    switch (mode) {
        case NorthPole:
            y = -h * cosPhi * cosLam;
            break;
        case SouthPole:
            y = h * cosPhi * cosLam;
            break;
        case Equatorial:
            y = h * sinPhi;
            break;
        case Oblique:
            y = h * (cosLat0 * sinPhi - sinLat0 * cosPhi * cosLam);
            break;
    }
    return CPlanePoint(h * cosPhi * std::sin(lam), y);
}

CGeoPoint gnom_prj::inverseUnit(double x, double y) const {
    const double rho = std::hypot(x, y);
    // The centre has no direction, and the divisions by rho below would fail.
    if (rho <= Tolerance::kSameAngleOrLength) {
        return CGeoPoint(lat0, 0.0);
    }
    const double z = std::atan(rho);
    const double sinZ = std::sin(z);
    const double cosZ = std::sqrt(1.0 - sinZ * sinZ);
    double phi = 0.0;
    // Each case leaves x and y proportional to the sine and cosine of the longitude, with a shared
    // positive factor that atan2 cancels. phi is computed first because y is then overwritten.
    switch (mode) {
        case NorthPole:
            phi = kHalfPi - z;
            y = -y;
            break;
        case SouthPole:
            phi = z - kHalfPi;
            break;
        case Equatorial:
            phi = clampedAsin(y * sinZ / rho);
            y = cosZ * rho;
            x *= sinZ;
            break;
        case Oblique:
            phi = clampedAsin(cosZ * sinLat0 + y * sinZ * cosLat0 / rho);
            y = (cosZ - sinLat0 * std::sin(phi)) * rho;
            x *= sinZ * cosLat0;
            break;
    }
    return CGeoPoint(phi, std::atan2(x, y));
}

}  // namespace GeoMath
