/*
 * Projects the ellipsoid stereographically and inverts it, going through the conformal latitude so
 * that spherical formulas apply. The set-up fixes the mode, the scale term akm1 and the sine and
 * cosine of the centre's conformal latitude, all of which both kernels read. It uses e and es, so
 * the ellipsoid must be in place before it runs. Polar aspects work with a radius and an angle,
 * while equatorial and oblique ones share one set of formulas. The inverse prepares different
 * starting terms for the two families and then runs one common iteration.
 */
#include "geodesy/projections/stere_prj.h"

#include <cerrno>
#include <cmath>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/projections/projection_math.h"
#include "geodesy/projections/projection_tolerances.h"

namespace GeoMath {

// For e = 0 the power is 1 and the result is phi itself.
double stere_prj::conformalLatitude(double phi, double sinPhi) const {
    const double eSinPhi = e * sinPhi;
    const double s =
        std::tan(0.5 * (kHalfPi + phi)) * std::pow((1.0 - eSinPhi) / (1.0 + eSinPhi), 0.5 * e);
    return 2.0 * std::atan(s) - kHalfPi;
}

bool stere_prj::setup(double lat0, double lon0) {
    this->lat0 = lat0;
    this->lon0 = lon0;
    k0 = 1.0;
    // The equatorial aspect is the oblique one with X1 = 0.
    sinX1 = 0.0;
    cosX1 = 1.0;
    if (std::fabs(std::fabs(lat0) - kHalfPi) < Tolerance::kSameAngleOrLength) {
        mode = lat0 < 0.0 ? SouthPole : NorthPole;
        // The root corrects for the ellipsoid so that the scale is 1 at the pole; with e = 0 it is
        // 1 and akm1 is 2.
        akm1 = 2.0 / std::sqrt(std::pow(1.0 + e, 1.0 + e) * std::pow(1.0 - e, 1.0 - e));
    } else if (std::fabs(lat0) <= Tolerance::kSameAngleOrLength) {
        mode = Equatorial;
        akm1 = 2.0;
    } else {
        mode = Oblique;
        const double sinLat0 = std::sin(lat0);
        // Twice the radius of the centre's parallel. On a sphere akm1 / cosX1 is 2, and nearness
        // is 2 at the centre, so the forward scale there is 1.
        akm1 = 2.0 * std::cos(lat0) / std::sqrt(1.0 - es * sinLat0 * sinLat0);
        const double x1 = conformalLatitude(lat0, sinLat0);
        sinX1 = std::sin(x1);
        cosX1 = std::cos(x1);
    }
    return true;
}

CPlanePoint stere_prj::forwardUnit(double phi, double lam) const {
    double cosLam = std::cos(lam);
    const double sinLam = std::sin(lam);
    double sinPhi = std::sin(phi);
    double x = 0.0;
    double y = 0.0;
    if (mode == NorthPole || mode == SouthPole) {
        if (mode == SouthPole) {
            // The south aspect is computed as a mirrored north one. The latitude and its sine must
            // change sign together, because conformalTangent takes both.
            phi = -phi;
            cosLam = -cosLam;
            sinPhi = -sinPhi;
        }
        // Here x holds the distance from the pole; y must be taken from it before the return
        // multiplies x by sinLam.
        x = akm1 * conformalTangent(phi, sinPhi, e);
        y = -x * cosLam;
    } else {
        const double chi = conformalLatitude(phi, sinPhi);
        const double sinX = std::sin(chi);
        const double cosX = std::cos(chi);
        // 1 + cos of the angular distance from the centre: 0 at the antipode.
        const double nearness = 1.0 + sinX1 * sinX + cosX1 * cosX * cosLam;
        if (nearness <= Tolerance::kSameAngleOrLength) {
            errno = errNotProjectable;
            return CPlanePoint(HUGE_VAL, HUGE_VAL);
        }
        const double scale = akm1 / (cosX1 * nearness);
        x = scale * cosX;
        y = scale * (cosX1 * sinX - sinX1 * cosX * cosLam);
    }
    return CPlanePoint(x * sinLam, y);
}

CGeoPoint stere_prj::inverseUnit(double x, double y) const {
    const double rho = std::hypot(x, y);
    double phiEstimate = 0.0;
    double tp = 0.0;
    double halfPiTerm = 0.0;
    double halfE = 0.0;
    if (mode == NorthPole || mode == SouthPole) {
        if (mode == NorthPole) {
            y = -y;
        }
        // The negative tp mirrors the estimate about the pole. On a sphere with akm1 = 2, rho =
        // 1.1547 gives an estimate of 150 degrees, and the first pass answers 30. The iteration
        // formula uses only the sine, which is equal for both.
        tp = -rho / akm1;
        phiEstimate = kHalfPi - 2.0 * std::atan(tp);
        halfPiTerm = -kHalfPi;
        halfE = -0.5 * e;
    } else {
        const double c = 2.0 * std::atan2(rho * cosX1, akm1);
        const double cosC = std::cos(c);
        const double sinC = std::sin(c);
        // At rho = 0 the general formula would divide zero by zero.
        phiEstimate =
            rho == 0.0 ? std::asin(cosC * sinX1) : std::asin(cosC * sinX1 + y * sinC * cosX1 / rho);
        tp = std::tan(0.5 * (kHalfPi + phiEstimate));
        // The old y is needed here, so the turned value is kept apart until x is scaled too. Both
        // then share a positive factor that atan2 ignores.
        const double yTurned = rho * cosX1 * cosC - y * sinX1 * sinC;
        x *= sinC;
        y = yTurned;
        halfPiTerm = kHalfPi;
        halfE = 0.5 * e;
    }
    for (int pass = 0; pass < 8; ++pass) {
        const double eSinPhi = e * std::sin(phiEstimate);
        double phi =
            2.0 * std::atan(tp * std::pow((1.0 + eSinPhi) / (1.0 - eSinPhi), halfE)) - halfPiTerm;
        if (std::fabs(phiEstimate - phi) < Tolerance::kSameAngleOrLength) {
            if (mode == SouthPole) {
                phi = -phi;
            }
            // At the centre the negated y can be negative zero, for which atan2 would answer pi
            // instead of longitude 0.
            return CGeoPoint(phi, x == 0.0 && y == 0.0 ? 0.0 : std::atan2(x, y));
        }
        phiEstimate = phi;
    }
    errno = errNotProjectable;
    return CGeoPoint(HUGE_VAL, HUGE_VAL);
}

}  // namespace GeoMath
