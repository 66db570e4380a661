// Coordinates as the coordinate text formatter writes and reads them. Its
// texts are 8-bit Latin-1, so the degree sign crosses as one byte both ways.
#include "geodesy/coordinates/geo_position.h"
#include "geodesy/text/coordinate_format.h"
#include "geometry/math/angles.h"

namespace {

GeoMath::CCoordinateFormat positionFormat() {
    GeoMath::CCoordinateFormat format;
    format.setPrecision(4);
    return format;
}

std::string latin1(const QString& text) {
    return text.toLatin1().toStdString();
}

}  // namespace

void GeoPosition::fromText(const QString& longitudeText, const QString& latitudeText) {
    const GeoMath::CCoordinateFormat format = positionFormat();
    longitude = format.parseLongitude(latin1(longitudeText)) * Angle::kDegreesPerRadian;
    latitude = format.parseLatitude(latin1(latitudeText)) * Angle::kDegreesPerRadian;
}

void GeoPosition::toText(QString& longitudeText, QString& latitudeText) const {
    const GeoMath::CCoordinateFormat format = positionFormat();
    const std::string lon = format.formatLongitude(longitude * Angle::kRadiansPerDegree);
    const std::string lat = format.formatLatitude(latitude * Angle::kRadiansPerDegree);
    longitudeText = QString::fromLatin1(lon.data(), int(lon.size()));
    latitudeText = QString::fromLatin1(lat.data(), int(lat.size()));
}
