// Profile stations and their cross-sections.
#include "airport/picket.h"

#include <QColor>
#include <QDomDocument>
#include <QDomElement>

#include "geometry/formats/xml_number.h"
#include "geometry/math/angles.h"
#include "geometry/spline/spline_pair.h"

Picket::Picket(const Point3d& position) : x(position.x), y(position.y), z(position.z) {}

Picket::Picket(const QDomElement& element) {
    readXml(element);
}

// The base is built by CustomFlag(), not from other, so a copy of a Removed station is written by
// writeXml() again.
Picket::Picket(const Picket& other)
    : CustomFlag(),
      section(other.section ? std::make_unique<Spline>(*other.section) : nullptr),
      x(other.x),
      y(other.y),
      z(other.z),
      name(other.name) {}

Picket::Picket(const Spline& placedSection)
    : section(std::make_unique<Spline>(placedSection)),
      x(placedSection.Transform.Row3.x),
      y(placedSection.Transform.Row3.y),
      z(placedSection.Transform.Row3.z),
      name(placedSection.Name) {
    // setTransform() changes the frame while the placed geometry stays, so the height has to go
    // into the knots: with upright rows and a translation z of 100, a knot at z 2 ends up at 102.
    Matrix3d level = placedSection.Transform;
    level.Row3.z = 0.0;
    // Through a singular frame the knots would become the inversion's fill.
    if (isInvertible(level)) {
        section->setTransform(level);
        section->updateLengths();
    } else {
        section->Transform = level;
    }
}

Picket::~Picket() = default;

Matrix3d Picket::sectionFrame() const {
    Matrix3d frame;
    frame.rotateZ(-Angle::kHalfPi, false);
    // z stays 0 because section heights are absolute; adding the station's height would count it
    // twice. At x 100, y 0, the section point (5, 0, h) lands at (100, -5, h), on the right.
    frame.setTranslation(Point3d(x, y, 0.0));
    return frame;
}

void Picket::addSectionPoint(double d, double h) {
    if (!section)
        section = std::make_unique<Spline>(QStringLiteral("Spline"), -1.0, Qt::gray, Qt::gray);
    const Point3d point(d, 0.0, h);
    section->insertKnot(Knot(point, point, point, Knot::Corner));
}

bool Picket::sectionPoint(int i, double& d, double& h) const {
    const Knot* knot = sectionKnot(i);
    if (!knot)
        return false;
    d = knot->point.x;
    h = knot->point.z;
    return true;
}

// The knot belongs to the section, so the pointer must not be kept across clearSection() or a
// readXml() that replaces the section.
Knot* Picket::sectionKnot(int i) {
    return section ? section->knotAtIndex(i) : nullptr;
}

const Knot* Picket::sectionKnot(int i) const {
    return section ? section->knotAtIndex(i) : nullptr;
}

void Picket::clearSection() {
    section.reset();
}

void Picket::readXml(const QDomElement& element) {
    x = attributeDouble(element, QStringLiteral("d"));
    z = attributeDouble(element, QStringLiteral("h"));
    name = element.attribute(QStringLiteral("name"));
    // Without child elements, a section held before stays.
    QDomElement point = element.firstChildElement();
    if (point.isNull())
        return;
    section = std::make_unique<Spline>(name, -1.0, Qt::darkGray, Qt::gray);
    for (; !point.isNull(); point = point.nextSiblingElement())
        addSectionPoint(attributeDouble(point, QStringLiteral("d")),
                        attributeDouble(point, QStringLiteral("h")));
    // Points were added in file order, so near-equal points merge only when they are neighbours
    // there; sorting comes after that.
    section->sortKnotsByX();
}

void Picket::writeXml(QDomDocument& document, QDomNode& parent) const {
    if (hasFlag(Flag::Removed))
        return;
    QDomElement element = document.createElement(QStringLiteral("Picket"));
    setAttributeDouble(element, QStringLiteral("d"), x);
    setAttributeDouble(element, QStringLiteral("h"), z);
    if (!name.isEmpty())
        element.setAttribute(QStringLiteral("name"), name);
    // The knots go out in section coordinates, without their y or the section's own Transform.
    for (int i = 0; section && i < section->count(); ++i) {
        QDomElement point = document.createElement(QStringLiteral("Pk_point"));
        setAttributeDouble(point, QStringLiteral("d"), section->knotPoint(i).x);
        setAttributeDouble(point, QStringLiteral("h"), section->knotPoint(i).z);
        element.appendChild(point);
    }
    parent.appendChild(element);
}

void Picket::extendBoundingBox(Point3d& min, Point3d& max) const {
    ::extendBox(Point3d(x, y, z), min, max);
    if (!section)
        return;
    // sectionFrame() makes a quarter turn, which keeps the box aligned with the axes, so two
    // opposite corners suffice. As the local box holds the origin, heights of 150 to 151 still
    // pull min.z down to 0.
    Point3d low, high;
    section->extendBox(low, high, true);
    const Matrix3d frame = sectionFrame();
    ::extendBox(low * frame, min, max);
    ::extendBox(high * frame, min, max);
}
