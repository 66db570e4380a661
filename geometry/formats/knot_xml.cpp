#include <QDomDocument>
#include <QDomElement>

#include "geometry/curves/knot.h"
#include "geometry/formats/xml_number.h"

namespace {
// Knots lie in the XY plane of their spline's transform; a z in the file is
// ignored, whatever it holds. A point missing a coordinate reads as the
// origin.
Point3d flatPointChild(const QDomElement& element, const QString& name) {
    const QDomElement child = element.firstChildElement(name);
    for (const QString& c : {QStringLiteral("x"), QStringLiteral("y"), QStringLiteral("z")}) {
        if (!child.hasAttribute(c))
            return Point3d();
    }
    return Point3d(attributeDouble(child, QStringLiteral("x")),
                   attributeDouble(child, QStringLiteral("y")), 0.0);
}

// An x or y of the child that is there but is no finite number: the place is
// unknown, and reading it as 0 would move the knot without a word.
bool hasMalformedPlace(const QDomElement& element, const QString& name) {
    const QDomElement child = element.firstChildElement(name);
    return isMalformedNumber(child, QStringLiteral("x")) ||
           isMalformedNumber(child, QStringLiteral("y"));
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
    bool malformed = hasMalformedPlace(element, QStringLiteral("Point"));
    if (type == Corner) {
        resetHandles();
    } else {
        inVec = flatPointChild(element, QStringLiteral("inVec"));
        outVec = flatPointChild(element, QStringLiteral("outVec"));
        malformed = malformed || hasMalformedPlace(element, QStringLiteral("inVec")) ||
                    hasMalformedPlace(element, QStringLiteral("outVec"));
    }
    // A knot whose place does not read is not read at all: it is marked as
    // removed, which the spline readers pass over.
    if (malformed)
        addFlags(Flag::Removed);
    // Handles read from a file stay as they are until the type is set again.
    addFlags(Flag::HandlesComputed);
}
