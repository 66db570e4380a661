// The "Light" element: its attributes, then the "position" and "heading"
// point elements as children.
#include <QDomDocument>
#include <QDomElement>

#include "airport/light.h"
#include "geometry/formats/xml_number.h"

void Light::readXml(const QDomNode& node) {
    const QDomElement element = node.toElement();
    lightType = nullptr;
    // Texts are kept whole: type names in other scripts must stay distinct,
    // since lights find their type by name.
    type = element.attribute(QStringLiteral("type"));
    name = element.attribute(QStringLiteral("name"));
    on_off_group = element.attribute(QStringLiteral("on_off_group"));
    size = attributeDouble(element, QStringLiteral("size"));
    addFlags(attributeFlagWord(element, QStringLiteral("flags")));
    clearFlags(Flag::RouteExcluded);
    position = pointFromElement(element.firstChildElement(QStringLiteral("position")));
    heading = pointFromElement(element.firstChildElement(QStringLiteral("heading")));
}

void Light::writeXml(QDomDocument& document, QDomNode& parent) const {
    if (hasFlag(Flag::Removed))
        return;
    QDomElement element = document.createElement(QStringLiteral("Light"));
    element.setAttribute(QStringLiteral("type"), type);
    element.setAttribute(QStringLiteral("name"), name);
    element.setAttribute(QStringLiteral("on_off_group"), on_off_group);
    element.setAttribute(QStringLiteral("flags"), flags);
    setAttributeDouble(element, QStringLiteral("size"), size);
    parent.appendChild(element);
    position.writeXml(document, element, QStringLiteral("position"));
    heading.writeXml(document, element, QStringLiteral("heading"));
}
