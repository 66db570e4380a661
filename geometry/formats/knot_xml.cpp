#include <QDomDocument>
#include <QDomElement>

#include "geometry/curves/knot.h"
#include "geometry/formats/xml_number.h"

namespace {
// Knots lie in the XY plane of their spline's transform; a z in the file is
// ignored, whatever it holds, and a point missing a coordinate reads as the
// origin. An x or y that is there but no finite number sets `malformed`:
// the place is unknown, and reading it as 0 would move the knot without a
// word.
Point3d flatPointChild(const QDomElement& element, const QString& name, bool& malformed) {
    const QDomElement child = element.firstChildElement(name);
    bool complete = child.hasAttribute(QStringLiteral("z"));
    double c[2] = {0.0, 0.0};
    const QString names[2] = {QStringLiteral("x"), QStringLiteral("y")};
    for (int i = 0; i < 2; ++i) {
        switch (readAttributeNumber(child, names[i], c[i])) {
            case AttributeNumber::Missing:
                complete = false;
                break;
            case AttributeNumber::Malformed:
                malformed = true;
                break;
            case AttributeNumber::Read:
                break;
        }
    }
    return complete ? Point3d(c[0], c[1], 0.0) : Point3d();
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
    bool malformed = false;
    point = flatPointChild(element, QStringLiteral("Point"), malformed);
    if (type == Corner) {
        resetHandles();
    } else {
        inVec = flatPointChild(element, QStringLiteral("inVec"), malformed);
        outVec = flatPointChild(element, QStringLiteral("outVec"), malformed);
    }
    // A knot whose place does not read is not read at all: it is marked as
    // removed, which the spline readers pass over.
    if (malformed)
        addFlags(Flag::Removed);
    // Handles read from a file stay as they are until the type is set again.
    addFlags(Flag::HandlesComputed);
}
