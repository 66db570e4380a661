// The EXIF block of a JPEG photograph, as far as the geodata library reads and
// writes it: the position tags of the GPS directory. Every other tag of a
// loaded block is kept, so saving writes the camera's own tags back unchanged.
// libexiv2 does the file work; its errors become false results and its log is muted.
#pragma once

#include <memory>

#include "host/platform/exif_value.h"

class QIODevice;

class QExifImageHeader {
  public:
    // Tag numbers of the EXIF GPS directory.
    enum GpsTag {
        GpsLatitudeRef = 1,   // ASCII "N" or "S"
        GpsLatitude = 2,      // rationals: degrees, minutes, seconds
        GpsLongitudeRef = 3,  // ASCII "E" or "W"
        GpsLongitude = 4,     // rationals: degrees, minutes, seconds
        GpsAltitudeRef = 5,   // BYTE 0 above sea level, 1 below
        GpsAltitude = 6,      // rational: metres
    };

    // An empty header.
    QExifImageHeader();
    ~QExifImageHeader();
    QExifImageHeader(const QExifImageHeader&) = delete;
    QExifImageHeader& operator=(const QExifImageHeader&) = delete;

    // Replaces the header by the EXIF block of the JPEG that the device holds
    // from its start: an empty header when the JPEG has no block. False, with
    // the header empty, when the device holds no JPEG or its block is unreadable.
    bool loadFromJpeg(QIODevice& device);
    // Makes the header the EXIF block of the JPEG in the device, which must be
    // open for reading and writing and not sequential; the image data and its
    // other metadata are kept. False when the device is not so, holds no
    // JPEG, or the block cannot be written; the device is then left untouched.
    bool saveToJpeg(QIODevice& device) const;

    bool contains(GpsTag tag) const;
    // The tag's value; invalid when the tag is missing or stored with a type
    // other than BYTE, ASCII or unsigned RATIONAL.
    ExifValue value(GpsTag tag) const;
    void remove(GpsTag tag);
    // Sets or replaces the tag; an invalid value removes it.
    void setValue(GpsTag tag, const ExifValue& value);

  private:
    struct Data;
    std::unique_ptr<Data> data_;
};
