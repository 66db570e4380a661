// Picket: one station of a runway's longitudinal profile: its distance along
// the runway, its centre-line height and optionally a cross-section across
// the runway. Runway-local metres: x along the runway from the first
// threshold, y to the left, z up.
#pragma once

#include <QString>
#include <memory>

#include "geometry/curves/knot.h"
#include "geometry/math/custom_flag.h"
#include "geometry/math/matrix3d.h"
#include "geometry/math/point3d.h"
#include "geometry/spline/spline.h"

class QDomDocument;
class QDomElement;
class QDomNode;

class Picket : public CustomFlag {
  public:
    // The cross-section, or none: knots (d, 0, h) with d the lateral offset
    // and h the absolute height, placed at the station by sectionFrame(), so
    // that positive offsets lie to the right of the runway's direction.
    std::unique_ptr<Spline> section;
    double x = 0.0;  // distance along the runway
    double y = 0.0;  // lateral position; not stored in files
    double z = 0.0;  // height of the centre line
    QString name;

    // A station at `position` without section or name.
    explicit Picket(const Point3d& position);
    // A zero station, then readXml.
    explicit Picket(const QDomElement& element);
    // A deep copy of the section, the position and the name; flags 0.
    Picket(const Picket& other);
    // A station from a cross-section placed by its Transform (as the profile's
    // shape places them): the position is the Transform's translation, the
    // name the spline's. The section is a copy whose Transform keeps its rows
    // and x, y translation but not its height, which moves into the knots so
    // that the placed geometry does not change. A Transform that cannot be
    // inverted leaves the knots as they are.
    explicit Picket(const Spline& placedSection);
    Picket& operator=(const Picket&) = delete;
    ~Picket();

    // The placement of section coordinates at this station: a turn by -pi/2
    // about Z, then the translation (x, y, 0). The section's own Transform
    // plays no part in it.
    Matrix3d sectionFrame() const;

    // Appends a corner knot (d, 0, h) to the section, which is made (named
    // "Spline", thickness -1, gray) when there is none. A point within 1e-6
    // per coordinate of the last knot only gives that knot its out handle.
    void addSectionPoint(double d, double h);
    // The offset and height of section knot i; an index outside the knots is
    // wrapped round a closed section. False, d and h unchanged, without such
    // a knot.
    bool sectionPoint(int i, double& d, double& h) const;
    // Section knot i by the same indexing, or null.
    Knot* sectionKnot(int i);
    const Knot* sectionKnot(int i) const;
    // Deletes the section.
    void clearSection();

    // Reads a "Picket" element: "d" into x, "h" into z and "name", missing
    // ones as 0 or empty; y is not read. When the element has element
    // children, the section is replaced by one named as the picket with a
    // point from the "d" and "h" of each child (addSectionPoint), sorted by
    // ascending offset afterwards.
    void readXml(const QDomElement& element);
    // Appends "Picket" ("d", "h", "name" when not empty) with one "Pk_point"
    // ("d", "h") per section knot, in knot order; nothing when flagged
    // Removed.
    void writeXml(QDomDocument& document, QDomNode& parent) const;
    // Grows [min, max] by the station and, with a section, by the corners of
    // the section's local box (which takes in its origin) placed by
    // sectionFrame().
    void extendBoundingBox(Point3d& min, Point3d& max) const;
};
