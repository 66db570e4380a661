/*
 * Computes the latitude, longitude and height corrections between two datums and applies them to a
 * position. The pair group of the GeoDatum must be filled by pairWith first; with meanA still 0
 * the latitude and height corrections divide 0 by 0. Each correction builds its own Site from the
 * position, so nothing is carried from one call to the next.
 */
#include <cmath>

#include "geodesy/ellipsoid/geo_datum.h"
#include "geometry/math/angles.h"

namespace {

const double kArcSecondsPerRadian = 206264.8062;
const double kArcSecondsPerDegree = 3600.0;

// The position's trigonometry and the ellipsoid's radii of curvature at it,
// on the pair's mean ellipsoid.
struct Site {
    double sinB, cosB, sinL, cosL, h;
    double n;  // prime vertical radius
    double m;  // meridian radius

    Site(const GeoDatum& pair, const GeoPosition& position) {
        const double latitude = position.latitude * Angle::kRadiansPerDegree;
        const double longitude = position.longitude * Angle::kRadiansPerDegree;
        sinB = std::sin(latitude);
        cosB = std::cos(latitude);
        sinL = std::sin(longitude);
        cosL = std::cos(longitude);
        h = position.altitude;
        // At the equator w2 is 1, which gives n = meanA and m = meanA * (1 - meanE2).
        const double w2 = 1 - pair.meanE2 * sinB * sinB;
        n = pair.meanA / std::sqrt(w2);
        m = pair.meanA * (1 - pair.meanE2) / std::pow(w2, 1.5);
    }
};

}  // namespace

double molodenskyDeltaLat(const GeoDatum& pair, const GeoPosition& position) {
    const Site s(pair, position);
    const double a = pair.meanA;
    const double e2 = pair.meanE2;
    const double rho = kArcSecondsPerRadian;
    const double cos2B = s.cosB * s.cosB - s.sinB * s.sinB;
    // The bracket is in metres, and rho / (m + h) turns it into arc seconds along the meridian.
    // The rotations are already arc seconds, while the scale has no unit and needs rho. A pairDz
    // of 0.9 m at the equator and altitude 0 gives about 0.029 seconds.
    const double seconds =
        rho / (s.m + s.h) *
            ((s.n * s.n / (a * a) + 1) * s.n * s.sinB * s.cosB * pair.deltaE2 / 2 +
             s.n / a * e2 * s.sinB * s.cosB * pair.deltaA -
             (pair.pairDx * s.cosL + pair.pairDy * s.sinL) * s.sinB + pair.pairDz * s.cosB) -
        pair.pairWx * s.sinL * (1 + e2 * cos2B) + pair.pairWy * s.cosL * (1 + e2 * cos2B) -
        pair.pairM * rho * e2 * s.sinB * s.cosB;
    return seconds / kArcSecondsPerDegree;
}

double molodenskyDeltaLon(const GeoDatum& pair, const GeoPosition& position) {
    const Site s(pair, position);
    // The axis and eccentricity differences play no part, as both ellipsoids are symmetric about
    // the polar axis. Dividing by cosB makes the result grow without bound towards the poles.
    const double seconds =
        kArcSecondsPerRadian / ((s.n + s.h) * s.cosB) *
            (pair.pairDy * s.cosL - pair.pairDx * s.sinL) +
        s.sinB / s.cosB * (1 - pair.meanE2) * (pair.pairWx * s.cosL + pair.pairWy * s.sinL) -
        pair.pairWz;
    return seconds / kArcSecondsPerDegree;
}

double molodenskyDeltaHeight(const GeoDatum& pair, const GeoPosition& position) {
    const Site s(pair, position);
    const double a = pair.meanA;
    const double rho = kArcSecondsPerRadian;
    // The result is in metres, so the rotations are divided by rho to become radians. A deltaA of
    // 1 m lowers the height by 1 m at the equator, and a pairM of -2.2e-7 there adds about -1.4 m.
    return s.n * s.sinB * s.sinB * pair.deltaE2 / 2 - a / s.n * pair.deltaA +
           (pair.pairDx * s.cosL + pair.pairDy * s.sinL) * s.cosB + pair.pairDz * s.sinB -
           (pair.pairWx / rho * s.sinL - pair.pairWy / rho * s.cosL) * pair.meanE2 * s.n * s.sinB *
               s.cosB +
           (a * a / s.n + s.h) * pair.pairM;
}

double molodenskyHeight(const GeoDatum& pair, const GeoPosition& position) {
    return position.altitude + molodenskyDeltaHeight(pair, position);
}

double molodenskyLatitudeMinus(const GeoDatum& pair, const GeoPosition& position) {
    return position.latitude - molodenskyDeltaLat(pair, position);
}

double molodenskyLatitudePlus(const GeoDatum& pair, const GeoPosition& position) {
    return position.latitude + molodenskyDeltaLat(pair, position);
}

double molodenskyLongitudeMinus(const GeoDatum& pair, const GeoPosition& position) {
    return position.longitude - molodenskyDeltaLon(pair, position);
}

// The sum is not wrapped, so a longitude just below 180 can come out just above it.
double molodenskyLongitudePlus(const GeoDatum& pair, const GeoPosition& position) {
    return position.longitude + molodenskyDeltaLon(pair, position);
}
