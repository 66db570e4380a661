// Parking: one aircraft stand of the airport, placed by a position and a
// heading in the airport's local frame, sized after an aircraft type, with an
// optional outline (the Region) holding its stop marks in the stand's frame.
#pragma once

#include <QString>
#include <map>
#include <memory>
#include <optional>

#include "geometry/math/custom_flag.h"
#include "geometry/math/matrix3d.h"
#include "geometry/math/point3d.h"
#include "geometry/shape/shape.h"

class QDomDocument;
class QDomElement;
class QDomNode;
class QPainter;
class Spline;

class Parking : public CustomFlag {
  public:
    Point3d Position;  // origin of the stand's frame (local metres)
    QString Name;
    QString Type;  // aircraft type; "no_type" for a stand made from an outline
    double Width = 0.0;
    double Length = 0.0;
    int Category = 0;  // 4 and above chooses the short stop marks
    // The stand's X axis, used as stored: a long one scales the frame.
    Point3d Heading;
    std::unique_ptr<Shape> Region;  // outline and stop marks, or none
    bool fstop = false;             // front stop marks wanted
    bool bstop = false;             // back stop marks wanted

    // A type template: flags 0, Position (0, 0, 0), empty Name, Category 0,
    // Heading (1, 0, 0), no Region, no stop marks.
    Parking(const QString& type, double length, double width);
    // Everything zero or empty, then readXml of the "Parking" element (a node
    // that is no element leaves it so).
    explicit Parking(const QDomNode& node);
    // A stand from a drawn outline: its frame is the spline's Transform,
    // Width and Length the x and y extents of its local knot box, which
    // always holds the local origin; the Region "red_line" holds a copy of the
    // spline when it has more than one knot, and is Fixed with all it holds.
    explicit Parking(const Spline& outline);
    // Every field; the Region deep-copied.
    Parking(const Parking& other);
    // As the copy; the Region held before is released. Self-assignment
    // changes nothing.
    Parking& operator=(const Parking& other);
    ~Parking();

    // Appends a "Parking" element to `parent`; nothing when Removed.
    void writeXml(QDomDocument& document, QDomNode& parent) const;
    // Reads a "Parking" element into this stand: texts as they stand, numbers
    // forgivingly (missing or unreadable as 0), the "flags" word ORed in,
    // missing points as (0, 0, 0); the Region is the "Region" child's, or none.
    void readXml(const QDomElement& element);

    // Inserts the fifteen aircraft-type templates.
    static void fillTypeTable(std::map<QString, Parking>& table);
    // A copy of the template that fits best a stand of `length` by `width`:
    // walking the table in order, a template that does not fit both ways is
    // replaced by the next one, a fitting one only by a later fitting one with
    // no more surplus either way; so with nothing fitting, the last template.
    // None for an empty table.
    static std::optional<Parking> bestFit(const std::map<QString, Parking>& table, double length,
                                          double width);

    // A new Shape of the stand's outline, Length along x and Width along y
    // about the origin, with the stop marks asked for; all of it Fixed.
    std::unique_ptr<Shape> buildShape() const;
    // A new Shape of an arrow of size s along X: a shaft from the origin to
    // (s, 0) and a closed head reaching to (4s/3, 0).
    static std::unique_ptr<Shape> arrowShape(double s);

    // Row0 Heading as stored, Row1 the unit left normal of Heading in the
    // plane (zero for a vertical or vanishing Heading), Row2 Z, Row3 Position.
    Matrix3d frame() const;
    // Position = m.Row3, Heading = m.Row0.
    void setFrame(const Matrix3d& m);
    // Paints the Region through the stand's frame and, with NameShown, the
    // name in white; nothing when Removed or NotPainted. The painter's
    // transform, pen and brush are as they were afterwards.
    void draw(QPainter& painter);
};

// True when a's Name sorts before b's (by UTF-16 code units), for sorting
// lists of stands by name.
inline bool parkingNameLess(const Parking& a, const Parking& b) {
    return a.Name < b.Name;
}
