// RunwayThreshold: one end of a runway: its designator ("20R"), its
// geographic position, the local position and direction the runway derives
// from it, the safe area beyond it and the size and place of the designator
// glyphs painted next to it.
#pragma once

#include <QString>

#include "geodesy/coordinates/geo_position.h"
#include "geometry/math/custom_flag.h"
#include "geometry/math/matrix3d.h"
#include "geometry/math/point3d.h"

class Airport;
class QDomDocument;
class QDomNode;
class Shape;

class RunwayThreshold : public CustomFlag {
  public:
    QString Name = QStringLiteral("20R");  // designator, kept whole in files
    // Its altitude is the threshold's height. A new one is not valid, has no
    // altitude and is locked.
    GeoPosition position;
    // Derived, never stored: the position in the airport's local frame, and
    // the unit vector along the runway pointing away from this end into it.
    Point3d local;
    Point3d direction;
    double safe_length = 100.0;  // safe area beyond the threshold, metres
    double size = 1.0;           // scale of the designator glyphs
    double offset = 16.0;        // designator distance from the threshold, metres

    RunwayThreshold() = default;
    // Defaults, then readXml.
    explicit RunwayThreshold(const QDomNode& node);
    // Every field but the flags, which start at 0: a copy is a new item.
    RunwayThreshold(const RunwayThreshold& other);
    // Every field, flags included, as the runway's own copy wants them.
    RunwayThreshold& operator=(const RunwayThreshold& other) = default;

    // Name "20R", size 1, safe length 100, offset 16; the rest stays.
    void setDefaults();

    // Reads every attribute, so a missing one (or a null node, read as an
    // element without any) gives an empty name or 0; a size below 0.001
    // reads as 1. The position is valid only with both "Longitude" and
    // "Latitude".
    void readXml(const QDomNode& node);
    // Appends an element `tag` with the position's attributes, "Name" when
    // not empty, "safe_length", "size" and "offset".
    void writeXml(QDomDocument& document, QDomNode& parent, const QString& tag) const;

    // The threshold's frame: X the direction as stored, Y its left normal in
    // the plane (zero for a zero or vertical direction), Z up, origin local.
    Matrix3d frame() const;
    // With a document, local = its geoToLocal(position) first; then frame().
    Matrix3d frame(const Airport* airport);

    // Adds the designator glyphs, read from the files folder + "/dig<c>.xml"
    // (one per character c) and scaled by `size`, to `strip`, which lies in
    // the runway-local coordinates of `runwayFrame`. Digits stand side by
    // side across the centre line ahead of the threshold, the first on the
    // left; any other character stands on the centre line at `offset`. A
    // character whose file is missing or holds no shape is left out. Nothing
    // is added for an empty name or a runway frame that cannot be inverted.
    void addDesignatorGlyphs(Shape& strip, const Matrix3d& runwayFrame,
                             const QString& folder) const;
};
