// PortPoint: a named marker of the airport placed by a frame of its own: a
// disc of a given radius at the frame's origin, with an optional name label.
// The track points of a track are port points placed along its spline; they
// read, write and paint their marker through the protected members here.
#pragma once

#include <QColor>
#include <QString>

#include "geometry/math/custom_flag.h"
#include "geometry/math/matrix3d.h"

class QDomDocument;
class QDomElement;
class QDomNode;
class QPainter;
class QTransform;

class PortPoint : public CustomFlag {
  public:
    Matrix3d Transform;  // the point's frame; Row3 its position in the owner's frame
    QString Name;
    // Marker radius in the frame's units; a negative value is |Size| screen units.
    double Size = 0.0;
    QColor color;  // fill of the marker

    // Flags 0 and the values given.
    PortPoint(const Matrix3d& transform, const QString& name, double size, const QColor& color);
    // Flags 0, identity frame, empty name, size 0, invalid colour; then
    // readXml of the element (a node that is no element leaves it so).
    explicit PortPoint(const QDomNode& node);
    // Every field, flags included.
    PortPoint(const PortPoint& other) = default;
    PortPoint& operator=(const PortPoint& other) = default;

    // Appends a "PortPoint" element with its "Transform" child to `parent`;
    // nothing when Removed.
    void writeXml(QDomDocument& document, QDomNode& parent) const;
    // Reads the attributes (the "flags" word ORed in, missing values empty, 0
    // or an invalid colour) and every "Transform" child in order, so the
    // last one wins and a row missing from it keeps its value.
    void readXml(const QDomElement& element);
    void setTransform(const Matrix3d& m) { Transform = m; }

    // Draws the marker in the point's frame, placed before the painter's
    // transform; nothing when Removed or NotPainted. The painter's state is
    // as it was afterwards.
    void paint(QPainter& painter) const;

  protected:
    // "Name", "Size", "color" (as "#rrggbb": alpha is not kept) and "flags".
    void writeMarkerAttributes(QDomElement& element) const;
    void readMarkerAttributes(const QDomElement& element);
    // Draws the marker at the painter's origin with antialiasing: a hairline
    // rim, a fill by markerBrush (dimmed points also get a dark gray rim), a
    // disc of radius Size, where a negative Size is taken in the screen units
    // of `screen`, and the name label. No disc where that radius is not finite
    // (a degenerate screen transform, a NaN size).
    void drawMarker(QPainter& painter, const QTransform& screen) const;
};
