/*
 * Saves a stand as a Parking element and reads it back, with the scalars as attributes and
 * Position, Heading and Region as child elements under the same names in both directions.
 */
#include <QDomDocument>
#include <QDomElement>

#include "airport/parking.h"
#include "geometry/formats/xml_number.h"

void Parking::writeXml(QDomDocument& document, QDomNode& parent) const {
    // A Removed stand is left out here, so it is gone once the document is read again.
    if (hasFlag(Flag::Removed))
        return;
    QDomElement element = document.createElement(QStringLiteral("Parking"));
    element.setAttribute(QStringLiteral("Name"), Name);
    setAttributeDouble(element, QStringLiteral("Width"), Width);
    setAttributeDouble(element, QStringLiteral("Length"), Length);
    element.setAttribute(QStringLiteral("Category"), Category);
    element.setAttribute(QStringLiteral("Type"), Type);
    element.setAttribute(QStringLiteral("fstop"), fstop ? 1 : 0);
    element.setAttribute(QStringLiteral("bstop"), bstop ? 1 : 0);
    element.setAttribute(QStringLiteral("flags"), flags);
    parent.appendChild(element);
    // A QDomElement is a shared handle, so children added after appendChild still end up under
    // parent.
    Position.writeXml(document, element, QStringLiteral("Position"));
    Heading.writeXml(document, element, QStringLiteral("Heading"));
    if (Region)
        Region->writeXml(document, element, QStringLiteral("Region"));
}

void Parking::readXml(const QDomElement& element) {
    Name = element.attribute(QStringLiteral("Name"));
    Type = element.attribute(QStringLiteral("Type"));
    Width = attributeDouble(element, QStringLiteral("Width"));
    Length = attributeDouble(element, QStringLiteral("Length"));
    Category = attributeInt(element, QStringLiteral("Category"));
    fstop = attributeInt(element, QStringLiteral("fstop")) != 0;
    bstop = attributeInt(element, QStringLiteral("bstop")) != 0;
    // Bits already set stay set, since reading only adds flags, whereas the other fields are
    // overwritten.
    addFlags(attributeFlagWord(element, QStringLiteral("flags")));
    Position = pointFromElement(element.firstChildElement(QStringLiteral("Position")));
    Heading = pointFromElement(element.firstChildElement(QStringLiteral("Heading")));
    const QDomElement region = element.firstChildElement(QStringLiteral("Region"));
    // Without a Region child, an outline held before is released as well.
    Region = region.isNull() ? nullptr : std::make_unique<Shape>(region);
}
