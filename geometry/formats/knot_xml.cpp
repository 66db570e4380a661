#include <QDomDocument>
#include <QDomElement>

#include "geometry/curves/knot.h"
#include "geometry/formats/xml_number.h"

namespace {
// Knots lie in the XY plane of their spline's transform; a z in the file is
// ignored.
Point3d flatPointChild(const QDomElement& element, const QString& name) {
    Point3d p = pointFromElement(element.firstChildElement(name));
    p.z = 0.0;
    return p;
}
}  // namespace

Knot::Knot(const QDomElement& element) : type(Corner) {
    readXml(element);
}

void Knot::writeXml(QDomDocument& document, QDomNode& parent) const {
    QDomElement element = document.createElement(QStringLiteral("Knot"));
    element.setAttribute(QStringLiteral("type"), type);
    setAttributeDouble(element, QStringLiteral("speed"), speed);
    element.setAttribute(QStringLiteral("flags"), flags);
    parent.appendChild(element);
    point.writeXml(document, element, QStringLiteral("Point"));
    if (type != Corner) {
        inVec.writeXml(document, element, QStringLiteral("inVec"));
        outVec.writeXml(document, element, QStringLiteral("outVec"));
    }
}

void Knot::readXmlValues(const QDomElement& element) {
    type = element.attribute(QStringLiteral("type")).toInt(nullptr, 10);
    speed = attributeDouble(element, QStringLiteral("speed"));
    addFlags(attributeFlagWord(element, QStringLiteral("flags")));
    point = flatPointChild(element, QStringLiteral("Point"));
    if (type == Corner) {
        resetHandles();
    } else {
        inVec = flatPointChild(element, QStringLiteral("inVec"));
        outVec = flatPointChild(element, QStringLiteral("outVec"));
    }
    // Handles read from a file stay as they are until the type is set again.
    addFlags(Flag::HandlesComputed);
}
