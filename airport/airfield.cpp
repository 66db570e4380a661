/*
 * Moves an airfield between XML, its own corner list and an editable spline. The corners are kept
 * in degrees; toSpline turns them into metres around the reference for editing, and setBoundary
 * takes the edited knots back to degrees. Both directions need the same document, or none in both,
 * since its origin defines the metres in between.
 */
#include "airport/airfield.h"

#include <QDomDocument>
#include <QDomElement>

#include "airport/airport.h"
#include "airport/position_xml.h"
#include "geometry/math/finite_point.h"
#include "geometry/spline/spline.h"

Airfield::Airfield(const QDomNode& node) {
    readXml(node.toElement());
}

Airfield::Airfield(const Airfield& other)
    : CustomFlag(),
      name(other.name),
      reference(other.reference),
      referenceLocal(other.referenceLocal),
      boundary(other.boundary) {}

void Airfield::writeXml(QDomDocument& document, QDomNode& parent) const {
    if (hasFlag(Flag::Removed))
        return;
    QDomElement element = document.createElement(QStringLiteral("Airfield"));
    writePossiblyUnsetPosition(element, reference);
    if (!name.isEmpty())
        element.setAttribute(QStringLiteral("name"), name);
    // A QDomElement is a handle to a shared node, so the corners added below still land in the
    // tree.
    parent.appendChild(element);
    for (const GeoPosition& corner : boundary) {
        QDomElement coord = document.createElement(QStringLiteral("Coord"));
        writePossiblyUnsetPosition(coord, corner);
        element.appendChild(coord);
    }
}

void Airfield::readXml(const QDomElement& element) {
    name = element.attribute(QStringLiteral("name"));
    reference.readAttributes(element);
    boundary.clear();
    // Element children only: a comment or text would otherwise become a
    // corner at (0, 0).
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        boundary.append(GeoPosition(child));
}

Spline& Airfield::toSpline(Spline& s, const Airport* airport) {
    s.assign(Spline(QStringLiteral("Spline"), -1.0, QColor(), QColor()));
    s.Name = name;
    for (const GeoPosition& corner : boundary)
        s.addPoint(corner.longitude, corner.latitude, corner.altitude, Flag::ComparedFlat);
    s.Closed = true;
    s.filled = true;
    s.line_color = QColor(0, 0, 100, 255);
    s.fill_color = QColor(100, 100, 100, 40);
    if (!airport)
        return s;
    referenceLocal = airport->geoToLocal(reference);
    airport->splineGeoToLocal(s);
    // A reference the geodesics cannot place (not finite) leaves the knots in
    // the document's own metres, which keeps the outline where it belongs.
    if (isFinite(referenceLocal)) {
        // With the reference at (100, 50, 0), a corner at (130, 90, 0) is stored as the knot (30,
        // 40, 0), and the Transform adds the 100 and 50 back.
        Matrix3d frame;
        frame.setTranslation(referenceLocal);
        s.transform(inverse(frame));
        s.Transform = frame;
    }
    return s;
}

void Airfield::setBoundary(Spline s, const Airport* airport) {
    boundary.clear();
    if (airport) {
        // The knots take in the placement first, because splineLocalToGeo expects metres about the
        // document's origin; the Transform returns to identity since they now include it.
        s.transform(s.Transform);
        s.Transform = Matrix3d();
        airport->splineLocalToGeo(s);
    }
    for (int i = 0; i < s.count(); ++i)
        boundary.append(GeoPosition(s.knotPoint(i)));
}
