/*
 * Component-wise arithmetic on longitude, latitude and altitude, plus growing a bounding box. The
 * compound operators change only the numbers, while the binary ones build their result through the
 * three-value constructor and so mark it valid whatever the operands' flags were.
 */
#include "geodesy/coordinates/geo_position.h"

#include <algorithm>

#include "geometry/math/point3d.h"

GeoPosition::GeoPosition(double longitude, double latitude, double altitude)
    : valid(true),
      hasAltitude(true),
      locked(true),
      longitude(longitude),
      latitude(latitude),
      altitude(altitude) {}

GeoPosition::GeoPosition(const Point3d& p) : GeoPosition(p.x, p.y, p.z) {}

GeoPosition& GeoPosition::operator+=(const GeoPosition& other) {
    longitude += other.longitude;
    latitude += other.latitude;
    altitude += other.altitude;
    return *this;
}

GeoPosition& GeoPosition::operator-=(const GeoPosition& other) {
    longitude -= other.longitude;
    latitude -= other.latitude;
    altitude -= other.altitude;
    return *this;
}

GeoPosition GeoPosition::operator-(const GeoPosition& other) const {
    return GeoPosition(longitude - other.longitude, latitude - other.latitude,
                       altitude - other.altitude);
}

GeoPosition GeoPosition::operator/(const GeoPosition& other) const {
    // A zero component in the divisor gives infinity or NaN there, and the result is still flagged
    // valid.
    return GeoPosition(longitude / other.longitude, latitude / other.latitude,
                       altitude / other.altitude);
}

void GeoPosition::expandBox(GeoPosition& minimum, GeoPosition& maximum) const {
    // Both corners need a starting value, such as the first position; default corners would pull
    // (0, 0, 0) into the box. Their flags stay as they are.
    minimum.longitude = std::min(minimum.longitude, longitude);
    minimum.latitude = std::min(minimum.latitude, latitude);
    minimum.altitude = std::min(minimum.altitude, altitude);
    maximum.longitude = std::max(maximum.longitude, longitude);
    maximum.latitude = std::max(maximum.latitude, latitude);
    maximum.altitude = std::max(maximum.altitude, altitude);
}
