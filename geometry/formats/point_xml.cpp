#include <QDomDocument>
#include <QDomElement>

#include "geometry/formats/xml_number.h"
#include "geometry/math/point3d.h"

namespace {
bool hasAllCoordinates(const QDomElement& element) {
    return element.hasAttribute(QStringLiteral("x")) && element.hasAttribute(QStringLiteral("y")) &&
           element.hasAttribute(QStringLiteral("z"));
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
