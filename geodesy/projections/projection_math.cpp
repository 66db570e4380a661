/*
 * Supplies the numeric steps shared by the projection kernels: conformal and meridian-distance
 * conversions in both directions, and arc and root functions that tolerate rounding. Each inverse
 * conversion iterates from a closed first estimate, and the meridian one evaluates the forward
 * series on each pass, so it needs coefficients made from the same es. The functions keep no state
 * of their own and report failure through errno while still returning a number.
 */
#include "geodesy/projections/projection_math.h"

#include <cerrno>
#include <cmath>

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/projections/projection_tolerances.h"

namespace GeoMath {

namespace {
// How far past ±1 an arc argument may stray by rounding before it is an error.
constexpr double arcArgumentLimit = 1.00000000000001;
}  // namespace

double parallelRadiusFactor(double sinPhi, double cosPhi, double es) {
    return cosPhi / std::sqrt(1.0 - es * sinPhi * sinPhi);
}

double conformalTangent(double phi, double sinPhi, double e) {
    const double eSinPhi = e * sinPhi;
    return std::tan(0.5 * (kHalfPi - phi)) / std::pow((1.0 - eSinPhi) / (1.0 + eSinPhi), 0.5 * e);
}

double latitudeFromConformalTangent(double t, double e) {
    const double halfE = 0.5 * e;
    // This estimate is exact for e = 0, where the first pass finds delta 0 and returns.
    double phi = kHalfPi - 2.0 * std::atan(t);
    for (int pass = 0; pass < 15; ++pass) {
        const double eSinPhi = e * std::sin(phi);
        const double delta =
            kHalfPi - 2.0 * std::atan(t * std::pow((1.0 - eSinPhi) / (1.0 + eSinPhi), halfE)) - phi;
        phi += delta;
        if (std::fabs(delta) <= Tolerance::kSameAngleOrLength) {
            return phi;
        }
    }
    errno = errConformalLatitude;
    return phi;
}

MeridianCoefficients meridianCoefficients(double es) {
    MeridianCoefficients c;
    // The series are cut after es^4 and nested to save multiplications. For es = 0 they give 1, 0,
    // 0, 0, 0, so the meridian distance becomes phi itself.
    c[0] = 1.0 - es * (0.25 + es * (0.046875 + es * (0.01953125 + es * 0.01068115234375)));
    c[1] = es * (0.75 - es * (0.046875 + es * (0.01953125 + es * 0.01068115234375)));
    const double es2 = es * es;
    c[2] = es2 * (0.46875 - es * (0.013020833333333334 + es * 0.007120768229166667));
    c[3] = es2 * es * (0.3645833333333333 - es * 0.005696614583333333);
    c[4] = es2 * es2 * 0.3076171875;
    return c;
}

double meridianDistance(double phi, double sinPhi, double cosPhi, const MeridianCoefficients& c) {
    const double s2 = sinPhi * sinPhi;
    return c[0] * phi - sinPhi * cosPhi * (c[1] + s2 * (c[2] + s2 * (c[3] + s2 * c[4])));
}

double latitudeFromMeridianDistance(double m, double es, const MeridianCoefficients& c) {
    // The slope of the meridian distance is (1 - es) / w^1.5, so multiplying by w * sqrt(w) * k is
    // the Newton division by it. This requires es below 1.
    const double k = 1.0 / (1.0 - es);
    double phi = m;
    for (int pass = 0; pass < 10; ++pass) {
        const double s = std::sin(phi);
        const double w = 1.0 - es * s * s;
        const double delta =
            (meridianDistance(phi, s, std::cos(phi), c) - m) * w * std::sqrt(w) * k;
        phi -= delta;
        if (std::fabs(delta) < 1e-12) {
            return phi;
        }
    }
    errno = errMeridianDistance;
    return phi;
}

double safeAsin(double v) {
    const double magnitude = std::fabs(v);
    if (magnitude < 1.0) {
        return std::asin(v);
    }
    // The negated comparison also catches NaN, which then answers +pi/2. The result looks like an
    // ordinary angle even on error, so only errno tells the caller.
    if (!(magnitude <= arcArgumentLimit)) {
        errno = errArcArgument;
    }
    return v < 0.0 ? -kHalfPi : kHalfPi;
}

double safeAcos(double v) {
    const double magnitude = std::fabs(v);
    if (magnitude < 1.0) {
        return std::acos(v);
    }
    if (!(magnitude <= arcArgumentLimit)) {
        errno = errArcArgument;
    }
    // The ends follow the arc cosine: pi at -1 and 0 at +1; NaN ends up as 0 with the error code
    // set.
    return v < 0.0 ? kPi : 0.0;
}

double clampedAsin(double v) {
    // Unlike safeAsin, a NaN argument fails the comparison and passes through as NaN.
    return std::fabs(v) >= 1.0 ? (v < 0.0 ? -kHalfPi : kHalfPi) : std::asin(v);
}

double safeSqrt(double v) {
    return v <= 0.0 ? 0.0 : std::sqrt(v);
}

double safeAtan2(double y, double x) {
    // Both arguments must be tiny: y = 0 with x = -1 still answers pi.
    return std::fabs(y) < 1e-50 && std::fabs(x) < 1e-50 ? 0.0 : std::atan2(y, x);
}

}  // namespace GeoMath
