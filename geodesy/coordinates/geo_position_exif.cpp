// The position as the GPS tags of a JPEG photograph. Angles are stored as
// unsigned degrees, minutes and seconds with a hemisphere letter beside them,
// the altitude as unsigned metres with an above/below sea level byte.
#include <QFile>
#include <cmath>
#include <initializer_list>

#include "geodesy/coordinates/geo_position.h"
#include "host/platform/exif_image_header.h"

namespace {

using Tag = QExifImageHeader::GpsTag;

// Σ partᵢ / divisorᵢ over the first entries, as many as there are divisors;
// false on a zero denominator.
bool sumParts(const QVector<ExifRational>& parts, std::initializer_list<double> divisors,
              double& sum) {
    double total = 0;
    int i = 0;
    for (const double divisor : divisors) {
        if (i == parts.size()) {
            break;
        }
        if (parts[i].denominator == 0) {
            return false;
        }
        total += double(parts[i].numerator) / parts[i].denominator / divisor;
        ++i;
    }
    sum = total;
    return true;
}

// Degrees, minutes and (when present) seconds; at least degrees and minutes.
bool readAngle(const QExifImageHeader& header, Tag tag, double& degrees) {
    const QVector<ExifRational> parts = header.value(tag).toURationals();
    return parts.size() >= 2 && sumParts(parts, {1.0, 60.0, 3600.0}, degrees);
}

// Metres: cameras store one entry; earlier versions of this library stored
// whole metres and hundredths as two.
bool readAltitude(const QExifImageHeader& header, double& metres) {
    const QVector<ExifRational> parts = header.value(QExifImageHeader::GpsAltitude).toURationals();
    return !parts.isEmpty() && sumParts(parts, {1.0, 1.0}, metres);
}

double hemisphereSign(const QExifImageHeader& header, Tag referenceTag, char negative) {
    return header.value(referenceTag).toAscii().startsWith(negative) ? -1.0 : 1.0;
}

// Unsigned 32-bit numerators hold |value| · denominator only below this.
bool fitsRational(double value, double denominator) {
    return std::isfinite(value) && std::fabs(value) * denominator < 4294967296.0;
}

quint32 truncated(double value) {
    return static_cast<quint32>(std::trunc(value));
}

// |degrees| as whole degrees, minutes with four decimals, and zero seconds.
ExifValue angleValue(double degrees) {
    const double v = std::fabs(degrees);
    const double whole = std::trunc(v);
    return ExifValue(QVector<ExifRational>{
        {truncated(whole), 1}, {truncated((v - whole) * 10000 * 60), 10000}, {0, 1}});
}

}  // namespace

bool GeoPosition::readExifGps(const QString& path) {
    QExifImageHeader header;
    QFile file(path);
    if (file.open(QIODevice::ReadOnly)) {
        header.loadFromJpeg(file);  // a failed load leaves the header empty
    }
    if (!header.contains(QExifImageHeader::GpsLongitude) ||
        !header.contains(QExifImageHeader::GpsLatitude)) {
        return false;
    }
    double value = 0;
    if (!readAngle(header, QExifImageHeader::GpsLongitude, value)) {
        return false;
    }
    longitude = hemisphereSign(header, QExifImageHeader::GpsLongitudeRef, 'W') * value;
    if (!readAngle(header, QExifImageHeader::GpsLatitude, value)) {
        return false;
    }
    latitude = hemisphereSign(header, QExifImageHeader::GpsLatitudeRef, 'S') * value;
    if (!readAltitude(header, value)) {
        return false;
    }
    altitude = header.value(QExifImageHeader::GpsAltitudeRef).toByte() == 1 ? -value : value;
    return true;
}

bool GeoPosition::writeExifGps(const QString& path) const {
    if (!fitsRational(longitude, 1) || !fitsRational(latitude, 1) || !fitsRational(altitude, 100)) {
        return false;
    }
    QExifImageHeader header;
    {
        // Saving a header that failed to load would replace the camera's tags.
        QFile file(path);
        if (!file.open(QIODevice::ReadOnly) || !header.loadFromJpeg(file)) {
            return false;
        }
    }
    header.setValue(QExifImageHeader::GpsLongitudeRef,
                    ExifValue(QByteArray(longitude < 0 ? "W" : "E")));
    header.setValue(QExifImageHeader::GpsLongitude, angleValue(longitude));
    header.setValue(QExifImageHeader::GpsLatitudeRef,
                    ExifValue(QByteArray(latitude < 0 ? "S" : "N")));
    header.setValue(QExifImageHeader::GpsLatitude, angleValue(latitude));
    header.setValue(QExifImageHeader::GpsAltitudeRef, ExifValue(quint8(altitude < 0 ? 1 : 0)));
    header.setValue(QExifImageHeader::GpsAltitude,
                    ExifValue(QVector<ExifRational>{{truncated(std::fabs(altitude) * 100), 100}}));
    QFile file(path);
    return file.open(QIODevice::ReadWrite) && !file.isSequential() && header.saveToJpeg(file);
}
