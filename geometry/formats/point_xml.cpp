#include <QDomDocument>
#include <QDomElement>

#include "geometry/formats/xml_number.h"
#include "geometry/math/point3d.h"

namespace {
// All three coordinates are there and each reads as a finite number.
bool hasAllCoordinates(const QDomElement& element) {
    for (const QString& name : {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}) {
        if (!element.hasAttribute(name) || isMalformedNumber(element, name))
            return false;
    }
    return true;
}
}  // namespace

QDomElement pointToElement(QDomDocument& document, const Point3d& p, const QString& name) {
    QDomElement element = document.createElement(name);
    setAttributeDouble(element, QStringLiteral("x"), p.x);
    setAttributeDouble(element, QStringLiteral("y"), p.y);
    setAttributeDouble(element, QStringLiteral("z"), p.z);
    return element;
}

void Point3d::readXml(const QDomElement& element) {
    if (!hasAllCoordinates(element))
        return;
    x = attributeDouble(element, QStringLiteral("x"));
    y = attributeDouble(element, QStringLiteral("y"));
    z = attributeDouble(element, QStringLiteral("z"));
}

Point3d pointFromElement(const QDomElement& element) {
    Point3d p;
    p.readXml(element);
    return p;
}
