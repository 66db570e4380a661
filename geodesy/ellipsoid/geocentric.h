// Geodetic (latitude, longitude, height) and geocentric Cartesian coordinates on an
// ellipsoid, and vector operations on geocentric points. Radians and metres.
#pragma once

#include <cmath>
#include <ostream>

#include "geodesy/ellipsoid/ellipsoid.h"

namespace GeoMath {

struct CGeodeticPoint {
    double latitude = HUGE_VAL;
    double longitude = HUGE_VAL;
    double height = HUGE_VAL;

    CGeodeticPoint() = default;
    CGeodeticPoint(double latitude, double longitude, double height)
        : latitude(latitude), longitude(longitude), height(height) {}
};

// z towards the north pole, x towards longitude 0, y towards longitude pi/2.
struct CGeocentricPoint {
    double x = HUGE_VAL;
    double y = HUGE_VAL;
    double z = HUGE_VAL;

    CGeocentricPoint() = default;
    CGeocentricPoint(double x, double y, double z) : x(x), y(y), z(z) {}
};

// Latitudes up to 0.1% beyond a pole are taken as the pole; farther ones answer
// all HUGE_VAL. Longitudes beyond pi are taken one turn west.
CGeocentricPoint toGeocentric(const CEllipsoid& ellipsoid, const CGeodeticPoint& point);
// Closed form (Toms' one step, no iteration): agrees with toGeocentric within about
// 6 mm in position and height from -10 km to 1000 km. The centre of the earth answers
// (pi/2, 0, -b).
CGeodeticPoint toGeodetic(const CEllipsoid& ellipsoid, const CGeocentricPoint& point);

double distance(const CGeocentricPoint& u, const CGeocentricPoint& v);
double dot(const CGeocentricPoint& u, const CGeocentricPoint& v);
CGeocentricPoint cross(const CGeocentricPoint& u, const CGeocentricPoint& v);
// u . (v x w)
double triple(const CGeocentricPoint& u, const CGeocentricPoint& v, const CGeocentricPoint& w);

// The position as bracketed coordinate text, then " h=" and the height.
std::ostream& operator<<(std::ostream& out, const CGeodeticPoint& point);
// "x=", x, " y=", y, " z=", z in the stream's number format.
std::ostream& operator<<(std::ostream& out, const CGeocentricPoint& point);

}  // namespace GeoMath
