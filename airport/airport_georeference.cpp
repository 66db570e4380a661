// The document's ties to the earth: local metres about the origin, geocentric
// coordinates, the gnomonic plane and carrying points between documents.
#include <cmath>

#include "airport/airport.h"
#include "geodesy/geodesics/fixed_geodesics.h"
#include "geodesy/geodesics/geodesic_tolerances.h"
#include "geodesy/projections/geo_projection.h"
#include "geometry/math/angles.h"

namespace {

// Carries positions between degrees, metres about the document's origin, geocentric coordinates
// and a gnomonic plane. Degrees are the common form: conversions between two of the other systems,
// or between two documents, go through a GeoPosition. A failed inverse geodesic or an invalid
// projection shows as HUGE_VAL coordinates, not as an error, so callers have to test for it.
Point3d radiansOf(const GeoPosition& position) {
    return Point3d(position.longitude * Angle::kRadiansPerDegree,
                   position.latitude * Angle::kRadiansPerDegree, 0.0);
}

// A gnomonic projection on the Krassovsky ellipsoid centred at `centre`,
// built afresh for each conversion.
GeoMath::CGeoProjection gnomonicAt(const GeoPosition& centre) {
    GeoMath::CGeoProjection projection;
    // Latitude goes first here and in CGeoPoint, the reverse of radiansOf, which puts longitude in
    // x.
    projection.setGnomonic(centre.latitude * Angle::kRadiansPerDegree,
                           centre.longitude * Angle::kRadiansPerDegree,
                           GeoMath::CEllipsoid("krass"));
    return projection;
}

}  // namespace

// Stored local coordinates keep their numbers and so come to mean other places on the earth.
// changeOrigin works out their new values before it calls this.
void Airport::setOrigin(const GeoPosition& position) {
    origin = position;
    valid = true;
}

Point3d Airport::geoToLocal(const GeoPosition& position) const {
    double azimuth = 0.0;
    const double distance = vincentyInverse(radiansOf(origin), radiansOf(position), &azimuth);
    // Returned before the products are formed: with azimuth left at 0, infinity times sin(0) would
    // be NaN.
    if (distance == HUGE_VAL)
        return Point3d(HUGE_VAL, HUGE_VAL, position.altitude);
    // Azimuth counts clockwise from north, so x is east and y north: 1000 m at 90 degrees (pi/2
    // here) gives x = 1000 and y = 0, but for rounding.
    return Point3d(distance * std::sin(azimuth), distance * std::cos(azimuth), position.altitude);
}

GeoPosition Airport::localToGeo(const Point3d& p) const {
    // At the origin itself its own degrees, untouched by the radian round trip.
    if (std::fabs(p.x) < Tolerance::kOffsetAtOrigin && std::fabs(p.y) < Tolerance::kOffsetAtOrigin)
        return GeoPosition(origin.longitude, origin.latitude, p.z);
    const Point3d o = radiansOf(origin);
    double longitude = 0.0;
    double latitude = 0.0;
    offsetToLonLat(0.0, o.x, o.y, p.x, p.y, longitude, latitude);
    return GeoPosition(longitude * Angle::kDegreesPerRadian, latitude * Angle::kDegreesPerRadian,
                       p.z);
}

Point3d Airport::localToGeocentric(const Point3d& p) const {
    return geoToGeocentric(localToGeo(p));
}

Point3d Airport::geocentricToLocal(const Point3d& p) const {
    return geoToLocal(geocentricToGeo(p));
}

Point3d geoToGeocentric(const GeoPosition& position) {
    // Built in place because radiansOf sets z to 0 and the altitude is needed here.
    return geodeticToGeocentric(Point3d(position.longitude * Angle::kRadiansPerDegree,
                                        position.latitude * Angle::kRadiansPerDegree,
                                        position.altitude));
}

GeoPosition geocentricToGeo(const Point3d& p) {
    const Point3d g = geocentricToGeodetic(p);
    return GeoPosition(g.x * Angle::kDegreesPerRadian, g.y * Angle::kDegreesPerRadian, g.z);
}

GeoPosition Airport::gnomonicToGeo(const Point3d& p) const {
    const GeoMath::CGeoProjection projection = gnomonicAt(origin);
    if (!projection.isValid())
        return GeoPosition(HUGE_VAL, HUGE_VAL, p.z);
    const GeoMath::CGeoPoint g = projection.inverse(GeoMath::CPlanePoint(p.x, p.y));
    if (g.latitude() == HUGE_VAL || g.longitude() == HUGE_VAL)
        return GeoPosition(HUGE_VAL, HUGE_VAL, p.z);
    return GeoPosition(g.longitude() * Angle::kDegreesPerRadian,
                       g.latitude() * Angle::kDegreesPerRadian, p.z);
}

Point3d Airport::geoToGnomonic(const GeoPosition& position) const {
    const GeoMath::CGeoProjection projection = gnomonicAt(kta);
    if (!projection.isValid())
        return Point3d(HUGE_VAL, HUGE_VAL, position.altitude);
    const GeoMath::CPlanePoint plane =
        projection.forward(GeoMath::CGeoPoint(position.latitude * Angle::kRadiansPerDegree,
                                              position.longitude * Angle::kRadiansPerDegree));
    return Point3d(plane.x, plane.y, position.altitude);
}

Point3d Airport::localToGnomonic(const Point3d& p) const {
    return geoToGnomonic(localToGeo(p));
}

Point3d Airport::gnomonicToLocal(const Point3d& p) const {
    return geoToLocal(gnomonicToGeo(p));
}

// Goes from the source's metres to degrees about its origin, then to metres about this one. Only x
// and y are written back; z stays.
void Airport::rebasePoint(const Airport& source, Point3d& p) const {
    const Point3d local = geoToLocal(source.localToGeo(p));
    p.x = local.x;
    p.y = local.y;
}

Matrix3d& Airport::rebaseFrame(const Airport& source, Matrix3d& m) const {
    // Taken before the rows are overwritten, since normalized() loses the lengths that scale puts
    // back.
    const Point3d lengths = m.axisLengths();
    Point3d corner = m.Row3;
    // Only positions can be rebased, so each axis is carried as the tip it reaches from the corner
    // and recovered by subtraction. A Row2 of (0, 0, 2) has its tip straight above the corner;
    // both get the same new x and y, so the axis comes out as (0, 0, 1) before scaling.
    Point3d tips[3] = {m.Row3 + m.Row0, m.Row3 + m.Row1, m.Row3 + m.Row2};
    rebasePoint(source, corner);
    for (Point3d& tip : tips)
        rebasePoint(source, tip);
    m.Row0 = (tips[0] - corner).normalized();
    m.Row1 = (tips[1] - corner).normalized();
    m.Row2 = (tips[2] - corner).normalized();
    m.Row3 = corner;
    m.scale(lengths, true);
    return m;
}
