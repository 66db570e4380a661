// GeoPosition: a geographic position as items of the library keep it:
// longitude and latitude in degrees (east and north positive), altitude in
// metres, and flags telling which parts are known. A plain value.
#pragma once

#include <QString>

class QDomDocument;
class QDomElement;
class QDomNode;
struct Point3d;

struct GeoPosition {
    bool valid = false;        // longitude and latitude are known
    bool hasAltitude = false;  // the altitude is known
    bool locked = true;        // locked against editing; kept and written only
    double longitude = 0.0;    // degrees
    double latitude = 0.0;     // degrees
    double altitude = 0.0;     // metres

    // Not valid, no altitude, locked, at (0, 0, 0).
    GeoPosition() = default;
    // A known position: valid, with altitude, locked.
    GeoPosition(double longitude, double latitude, double altitude);
    // x longitude, y latitude, z altitude; valid, with altitude, locked.
    explicit GeoPosition(const Point3d& p);
    // Read from the node's attributes as readAttributes does.
    explicit GeoPosition(const QDomNode& node);

    // Sets "Longitude", "Latitude", "Altitude" (doubles that read back exactly;
    // the altitude also when it is not known) and "locked" (0 or 1).
    void writeAttributes(QDomElement& element) const;
    // valid when the node has both "Longitude" and "Latitude", hasAltitude when
    // it has "Altitude", locked when "locked" reads as a non-zero integer
    // (missing: false). A missing or unreadable number reads as 0; a node that
    // is no element reads as a position with nothing known.
    void readAttributes(const QDomNode& node);

    // Add or subtract longitude, latitude and altitude; the flags stay.
    GeoPosition& operator+=(const GeoPosition& other);
    GeoPosition& operator-=(const GeoPosition& other);
    // Component-wise difference or quotient, with all three flags set.
    GeoPosition operator-(const GeoPosition& other) const;
    GeoPosition operator/(const GeoPosition& other) const;
    // Lowers `minimum` and raises `maximum`, each component on its own, so that
    // the box they span takes in this position.
    void expandBox(GeoPosition& minimum, GeoPosition& maximum) const;

    // Reads free coordinate text into this position. A number followed by E
    // or W (N or S) is the longitude (latitude) in degrees, minutes and
    // seconds, negative for W (S): "55°45'N 37°37'E". Coordinates still
    // missing come from the plain numbers, longitude first ("37.61 55.75",
    // a "-" right before a number makes it negative); the next number after
    // both is the altitude. Parts not found keep their values; valid and
    // hasAltitude tell what was found; locked is not touched.
    GeoPosition& parse(const QString& text);

    // Reads longitude and latitude from texts in any form the coordinate text
    // formatter reads (e.g. "37°37'12.00\"E"); a text it cannot read gives
    // HUGE_VAL for that coordinate. The flags are not changed.
    void fromText(const QString& longitudeText, const QString& latitudeText);
    // Writes longitude and latitude in the formatter's default form (degrees,
    // minutes and seconds with 4 decimals and a hemisphere letter).
    void toText(QString& longitudeText, QString& latitudeText) const;

    // Reads the position from the GPS tags of a JPEG photograph. Writes
    // longitude, latitude and altitude in that order and stops with false at
    // the first that is missing or unreadable (a zero denominator); true when
    // all three were read. The flags are not changed.
    bool readExifGps(const QString& path);
    // Stores the position as the GPS tags of an existing JPEG photograph,
    // keeping its other tags. False, with the file untouched, when the file
    // holds no JPEG, its EXIF block is unreadable or it cannot be written.
    bool writeExifGps(const QString& path) const;
};

// An element "n" with the attributes "n" = name and "v" = value (a double
// that reads back exactly), for the caller to append.
QDomElement createNamedValueElement(QDomDocument& document, const QString& name, double value);
