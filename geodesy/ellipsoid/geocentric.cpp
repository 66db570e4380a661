/*
 * Converts points between geodetic and geocentric coordinates in closed form, and provides the
 * vector arithmetic and stream output for them. Both conversions read the axes and eccentricities
 * from the ellipsoid passed in and keep no state between calls. A latitude too far past a pole
 * comes back as a default point, whose infinite coordinates then run through the vector functions.
 */
#include "geodesy/ellipsoid/geocentric.h"

#include "geodesy/coordinates/geo_angles.h"
#include "geodesy/text/coordinate_format.h"

namespace GeoMath {

namespace {
// 0.1% beyond a pole still counts as the pole.
constexpr double poleClampLimit = 1.5723671231216914;
// cos 67.5 degrees: beyond it the height is taken along z instead of the parallel.
constexpr double cos67p5 = 0.3826834323650898;
}  // namespace

CGeocentricPoint toGeocentric(const CEllipsoid& ellipsoid, const CGeodeticPoint& point) {
    double phi = point.latitude;
    // The comparisons are strict and all fail for NaN, so a NaN latitude passes on into the result
    // instead of being refused.
    if (phi < -kHalfPi && phi > -poleClampLimit) {
        phi = -kHalfPi;
    } else if (phi > kHalfPi && phi < poleClampLimit) {
        phi = kHalfPi;
    } else if (phi < -kHalfPi || phi > kHalfPi) {
        return CGeocentricPoint();
    }
    double lam = point.longitude;
    if (lam > kPi) {
        lam -= 2.0 * kPi;
    }
    const double a = ellipsoid.a();
    const double es = ellipsoid.es();
    const double sinPhi = std::sin(phi);
    const double cosPhi = std::cos(phi);
    const double n = a / std::sqrt(1.0 - es * sinPhi * sinPhi);
    const double h = point.height;
    // The factor 1 - es shortens n for z because the surface normal meets the polar axis away from
    // the centre. At a pole n is a / sqrt(1 - es), so z becomes a * sqrt(1 - es) + h, the
    // semi-minor axis plus the height.
    return CGeocentricPoint((n + h) * cosPhi * std::cos(lam), (n + h) * cosPhi * std::sin(lam),
                            (n * (1.0 - es) + h) * sinPhi);
}

CGeodeticPoint toGeodetic(const CEllipsoid& ellipsoid, const CGeocentricPoint& point) {
    const double x = point.x;
    const double y = point.y;
    const double z = point.z;
    const double a = ellipsoid.a();
    const double es = ellipsoid.es();
    const double b = ellipsoid.b();
    const double ep2 = ellipsoid.ep2();

    double longitude = 0.0;
    bool onAxis = false;
    double axisLatitude = 0.0;
    if (x != 0.0) {
        longitude = std::atan2(y, x);
    } else if (y > 0.0) {
        longitude = kHalfPi;
    } else if (y < 0.0) {
        longitude = -kHalfPi;
    } else {
        onAxis = true;
        if (z > 0.0) {
            axisLatitude = kHalfPi;
        } else if (z < 0.0) {
            axisLatitude = -kHalfPi;
        } else {
            // Returning here keeps s0 from being 0, which would make sinB0 and cosB0 0/0.
            return CGeodeticPoint(kHalfPi, 0.0, -b);
        }
    }

    const double w = std::sqrt(x * x + y * y);
    // Toms' starting point: 1.0026 scales z towards the surface's latitude.
    const double t0 = 1.0026 * z;
    const double s0 = std::sqrt(t0 * t0 + w * w);
    const double sinB0 = t0 / s0;
    const double cosB0 = w / s0;
    const double t1 = z + b * ep2 * sinB0 * sinB0 * sinB0;
    const double sigma = w - a * es * cosB0 * cosB0 * cosB0;
    const double s1 = std::sqrt(t1 * t1 + sigma * sigma);
    const double sinP = t1 / s1;
    const double cosP = sigma / s1;
    const double rn = a / std::sqrt(1.0 - es * sinP * sinP);
    double height = 0.0;
    // The height divides by whichever of cosP and sinP is not small. At latitude 45 degrees cosP
    // is about 0.71 and w is used; at 80 degrees it is about 0.17, so z is used.
    if (cosP >= cos67p5) {
        height = w / cosP - rn;
    } else if (cosP <= -cos67p5) {
        height = -w / cosP - rn;
    } else {
        height = z / sinP + rn * (es - 1.0);
    }
    // On the axis w and sigma are 0, so cosP is 0 and the quotient would divide by zero; the
    // latitude chosen from the sign of z stands in.
    const double latitude = onAxis ? axisLatitude : std::atan(sinP / cosP);
    return CGeodeticPoint(latitude, longitude, height);
}

double distance(const CGeocentricPoint& u, const CGeocentricPoint& v) {
    const double dx = u.x - v.x;
    const double dy = u.y - v.y;
    const double dz = u.z - v.z;
    return std::sqrt(dx * dx + dy * dy + dz * dz);
}

double dot(const CGeocentricPoint& u, const CGeocentricPoint& v) {
    return u.x * v.x + u.y * v.y + u.z * v.z;
}

// The order of the operands matters: swapping them reverses the sign, and with it that of triple.
CGeocentricPoint cross(const CGeocentricPoint& u, const CGeocentricPoint& v) {
    return CGeocentricPoint(u.y * v.z - u.z * v.y, u.z * v.x - u.x * v.z, u.x * v.y - u.y * v.x);
}

double triple(const CGeocentricPoint& u, const CGeocentricPoint& v, const CGeocentricPoint& w) {
    return dot(u, cross(v, w));
}

std::ostream& operator<<(std::ostream& out, const CGeodeticPoint& point) {
    return out << CGeoPoint(point.latitude, point.longitude) << " h=" << point.height;
}

std::ostream& operator<<(std::ostream& out, const CGeocentricPoint& point) {
    return out << "x=" << point.x << " y=" << point.y << " z=" << point.z;
}

}  // namespace GeoMath
