// Failure codes and the shared functions of the map projection formulas.
// Failures are reported in errno as negative codes; the caller clears errno
// before the operation whose failure it wants to read.
#pragma once

#include <array>

namespace GeoMath {

// Negative errno codes of the projections.
enum ProjectionError : int {
    errInvalidEllipsoid = -13,   // setEllipsoid given an invalid ellipsoid
    errOutOfRange = -14,         // forward: latitude or longitude out of range
    errNoPlanePoint = -15,       // inverse: a plane coordinate has no value
    errMeridianDistance = -17,   // latitudeFromMeridianDistance did not converge
    errConformalLatitude = -18,  // latitudeFromConformalTangent did not converge
    errArcArgument = -19,        // safeAsin/safeAcos argument beyond ±1
    errNotProjectable = -20,     // a projection kernel cannot map the point
    errScaleFactor = -31,        // setScaleFactor given k <= 0
    errUtmOnSphere = -34,        // UTM needs an ellipsoid
    errUtmZone = -35,            // UTM zone outside 1..60
};

// Coefficients of the meridian distance series for eccentricity squared es.
using MeridianCoefficients = std::array<double, 5>;

// Radius of the parallel at latitude phi on the unit ellipsoid, from sin and cos of phi.
double parallelRadiusFactor(double sinPhi, double cosPhi, double es);

// tan((pi/2 - phi)/2) divided by the conformal correction ((1 - e sin phi)/(1 + e sin phi))^(e/2).
double conformalTangent(double phi, double sinPhi, double e);

// Latitude whose conformalTangent is t (radians). After 15 passes without reaching
// 1e-10 sets errno to errConformalLatitude and answers the last estimate.
double latitudeFromConformalTangent(double t, double e);

MeridianCoefficients meridianCoefficients(double es);

// Distance along the meridian from the equator to phi on the unit ellipsoid.
double meridianDistance(double phi, double sinPhi, double cosPhi, const MeridianCoefficients& c);

// Latitude at meridian distance m on the unit ellipsoid (Newton, 1e-12). After 10
// passes without converging sets errno to errMeridianDistance and answers the last estimate.
double latitudeFromMeridianDistance(double m, double es, const MeridianCoefficients& c);

// asin/acos that answer the end of the range for |v| >= 1; errno = errArcArgument only
// when |v| exceeds 1.00000000000001 or v is NaN, so rounding just past ±1 is accepted silently.
double safeAsin(double v);
double safeAcos(double v);
// asin that answers ±pi/2 for |v| >= 1, without an error code: for arguments that
// only rounding takes past ±1.
double clampedAsin(double v);
// 0 for v <= 0, else sqrt(v).
double safeSqrt(double v);
// 0 when both arguments are below 1e-50 in magnitude, else atan2(y, x).
double safeAtan2(double y, double x);

}  // namespace GeoMath
