/*
 * Stores a point as an element with x, y and z attributes and reads it back. Both readers share
 * one rule for incomplete input, kept in Point3d::readXml, and pointFromElement only supplies the
 * fresh point.
 */
#include <QDomDocument>
#include <QDomElement>

#include "geometry/formats/xml_number.h"
#include "geometry/math/point3d.h"

QDomElement pointToElement(QDomDocument& document, const Point3d& p, const QString& name) {
    QDomElement element = document.createElement(name);
    setAttributeDouble(element, QStringLiteral("x"), p.x);
    setAttributeDouble(element, QStringLiteral("y"), p.y);
    setAttributeDouble(element, QStringLiteral("z"), p.z);
    return element;
}

void Point3d::readXml(const QDomElement& element) {
    // Taken only whole: a coordinate missing or no finite number leaves the
    // point as it was.
    double c[3];
    const QString names[3] = {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")};
    for (int i = 0; i < 3; ++i) {
        if (readAttributeNumber(element, names[i], c[i]) != AttributeNumber::Read)
            return;
    }
    x = c[0];
    y = c[1];
    z = c[2];
}

// If the element does not read whole, the result is the point as default-constructed.
Point3d pointFromElement(const QDomElement& element) {
    Point3d p;
    p.readXml(element);
    return p;
}
