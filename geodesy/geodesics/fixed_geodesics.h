// Geodesic problems and coordinate conversions on the one built-in ellipsoid
// (a = 6378138.12 m, 1 − f = 0.996647186) that the airport model's local
// coordinates rest on. Stateless; angles in radians, longitudes east and
// latitudes north positive, azimuths clockwise from north; positions are
// Point3d (x longitude, y latitude, z height in metres) unless said otherwise.
#pragma once

#include <cstdint>

#include "geometry/math/point3d.h"

// Both geodesic problems iterate until a pass changes the arc (direct) or the
// longitude difference on the auxiliary sphere (inverse) by at most 1e-12 rad,
// and answer from the terms of that final value: within 0.1 mm of an exact
// solution on lines of every length, from a metre to nearly antipodal points
// (measured against an independent solver: at worst 0.08 mm inverse, 0.09 mm
// direct).

// The end of the geodesic of `distance` metres leaving `start` at `azimuth`:
// (longitude, latitude, start's height). The longitude is not wrapped. (HUGE_VAL,
// HUGE_VAL) for a start latitude beyond ±π/2 (GeoMath::kLatitudeBound) or an
// infinite start coordinate, and should the iteration not settle, which for
// finite input it does within a few passes. Other non-finite input gives NaN.
Point3d vincentyDirect(const Point3d& start, double distance, double azimuth);

// Geodesic distance in metres from p1 to p2 (their z is not read); writes the
// azimuth at p1 towards p2, in [0, 2π), when `azimuth` is not null. Equal points
// give 0 and azimuth 0. The azimuth holds 1e-8 rad or better. HUGE_VAL for
// distance and azimuth when nearly antipodal points do not settle within 200
// passes (a few degrees around the antipode; given up as soon as the passes
// show it, usually after two or three), and for a latitude beyond ±π/2
// (GeoMath::kLatitudeBound) or an infinite coordinate. NaN runs through.
double vincentyInverse(const Point3d& p1, const Point3d& p2, double* azimuth = nullptr);

// The inverse problem in two steps, for many lines that share latitudes (a
// fixed start and a grid row of ends): the terms of each latitude, those of
// the pair, then the iteration for one longitude difference. vincentyInverse
// is these three steps, so that the results agree bit for bit.
struct ReducedLatitude {
    double tu, cu;  // tan U and cos U of U = atan((1 − f)·tan latitude)
};
ReducedLatitude reducedLatitude(double latitude);
// tan U1, cos U2, s = cos U1·cos U2, baz = s·tan U2 and faz = baz·tan U1.
struct InverseLatitudes {
    double tu1, cu2, s, baz, faz;
};
InverseLatitudes inverseLatitudes(const ReducedLatitude& u1, const ReducedLatitude& u2);
// The geodesic's length in metres and its azimuth at the start as the parts
// (east, north) whose atan2 it is, `norm` = hypot(east, north) (0 for
// coincident points: azimuth 0). All HUGE_VAL when the iteration does not
// settle within 200 passes, which it stops short of once the passes show it.
struct InverseGeodesic {
    double distance, east, north, norm;
    double sinAzimuth() const { return norm > 0.0 ? east / norm : 0.0; }
    double cosAzimuth() const { return norm > 0.0 ? north / norm : 1.0; }
};
InverseGeodesic solveInverse(const InverseLatitudes& latitudes, double longitudeDifference);

// The geographic position of a local offset (x east, y north, metres) in a grid
// whose y axis points at azimuth `rotation`, from the origin (lon0, lat0). An
// offset below 1e-8 m on both axes gives the origin exactly.
void offsetToLonLat(double rotation, double lon0, double lat0, double x, double y, double& lon,
                    double& lat);
// The local offset of (lon, lat) from the origin in that grid; returns y. x = y =
// HUGE_VAL when the distance cannot be found (nearly antipodal points).
double lonLatToOffset(double rotation, double lon0, double lat0, double lon, double lat, double& x,
                      double& y);

// Geocentric (X, Y, Z) in metres of (longitude, latitude, height): the point
// lies sea-level radius plus height out along the geocentric direction of its
// foot point. Z towards the north pole, X towards longitude 0.
Point3d geodeticToGeocentric(const Point3d& geodetic);
// (longitude, latitude, height) of geocentric (X, Y, Z); the approximate inverse
// of geodeticToGeocentric (within about 5 mm near the surface).
Point3d geocentricToGeodetic(const Point3d& geocentric);

// Geodetic latitude, height above the ellipsoid and the ellipsoid's radius at the
// foot point, of a point at geocentric latitude `psi` and `radius` metres from the
// centre. Height 0 or sea-level radius 0 when the math library reports a domain
// error on the way (non-finite input).
void geocentricToGeodeticLatitude(double psi, double radius, double& latitude, double& height,
                                  double& seaLevelRadius);
// Geocentric latitude of a point at geodetic `latitude` and `height`, written to
// `psi` and returned, and the ellipsoid's radius at that latitude.
double geodeticToGeocentricLatitude(double latitude, double height, double& seaLevelRadius,
                                    double& psi);

// (longitude, latitude, radius) ↔ (X, Y, Z) on a sphere about the origin.
Point3d sphericalToCartesian(const Point3d& spherical);
Point3d cartesianToSpherical(const Point3d& cartesian);

// sin U1 · sin U2 of the reduced latitudes U = atan((1 − f)·tan latitude) of two
// positions.
double reducedLatitudeSineProduct(const Point3d& p1, const Point3d& p2);

// `angle` as seconds of time (π radians = 12 hours), truncated toward zero;
// saturated at the int32 limits beyond them (and for ±HUGE_VAL), 0 for NaN.
int32_t radiansToTimeSeconds(double angle);
