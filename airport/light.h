// Light: a marker point of an airport or a runway with a position, a heading,
// a name, the name of its light type and of the on/off group it is switched
// with, and a drawing size. Lights are owned by the lights list of their
// document or runway; the owner's light tree (LightGroup) refers to them.
#pragma once

#include <QString>

#include "geometry/math/custom_flag.h"
#include "geometry/math/matrix3d.h"
#include "geometry/math/point3d.h"

class LightType;
class QColor;
class QDomDocument;
class QDomNode;
class QPainter;

class Light : public CustomFlag {
  public:
    Point3d position;  // in the owner's local frame, metres
    Point3d heading;   // the direction the light faces, any length
    QString name;
    QString type;          // the name of its light type
    QString on_off_group;  // the name of the group it is switched with
    // The type entry of the document's light-type table, or none; not owned.
    LightType* lightType = nullptr;
    // Disc radius in the owner's units; a negative size is a radius in screen
    // units.
    double size = 0.0;

    // Everything zero or empty, then readXml(node).
    explicit Light(const QDomNode& node);
    // Copies every field, the type entry too.
    Light(const Light&) = default;
    Light& operator=(const Light&) = default;
    // A light at the corner of the triangle p0 p1 p2 whose two edges are
    // nearest to perpendicular (the smallest unnormalised |dot product|; ties
    // go to p2), heading along the longer of those edges as a unit vector.
    // No name, flags 0, no type entry.
    Light(const Point3d& p0, const Point3d& p1, const Point3d& p2, const QString& type,
          const QString& onOffGroup, double size);

    // Reads a "Light" element: the texts whole ("type", "name",
    // "on_off_group"; missing ones empty), "size" (missing: 0), "flags" ORed
    // in and then Flag::RouteExcluded cleared, "position" and "heading" (each
    // (0, 0, 0) unless it has all of "x", "y", "z"). The type entry is cleared.
    void readXml(const QDomNode& node);
    // Appends a "Light" element to `parent` unless the light is removed.
    void writeXml(QDomDocument& document, QDomNode& parent) const;

    // The front colour of the type entry; black without one.
    QColor color() const;
    // The light as a frame: Row0 the unit heading, Row1 the unit Z x Row0 (X x
    // Row0 when the heading is within 0.001 of vertical), Row2 the unit Row1 x
    // Row0 (downwards for a level heading), Row3 the position. A zero heading
    // gives zero axes.
    Matrix3d frame() const;
    // Takes the position from Row3 and the heading from Row0.
    void setFrame(const Matrix3d& m);

    // Draws the light's disc and name label at its position (in the painter's
    // frame), upright and unsheared: the painter's rotation and shear are left
    // out, its scale and a mirroring (a y-up view) kept. No pen; the radius is markerRadius of the
    // size; the fill is markerBrush with a radial fade of the colour as the plain fill. Nothing for
    // a removed or not painted light, no disc when the radius is not finite. The painter's state is
    // restored afterwards.
    void paint(QPainter& painter) const;
};
