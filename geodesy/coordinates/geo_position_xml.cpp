/*
 * Keeps a position as attributes of an XML element and reads it back. Writing does not look at
 * valid or hasAltitude; reading sets both anew from the attributes it finds.
 */
#include <QDomElement>

#include "geodesy/coordinates/geo_position.h"
#include "geometry/formats/xml_number.h"

GeoPosition::GeoPosition(const QDomNode& node) {
    readAttributes(node);
}

void GeoPosition::writeAttributes(QDomElement& element) const {
    setAttributeDouble(element, QStringLiteral("Longitude"), longitude);
    setAttributeDouble(element, QStringLiteral("Latitude"), latitude);
    setAttributeDouble(element, QStringLiteral("Altitude"), altitude);
    // Written as 1 or 0 because reading goes through toInt(), which gives 0 for a word such as
    // "true".
    element.setAttribute(QStringLiteral("locked"), locked ? 1 : 0);
}

void GeoPosition::readAttributes(const QDomNode& node) {
    // A node that is not an element becomes a null element without attributes, so valid and
    // hasAltitude end up false.
    const QDomElement element = node.toElement();
    valid = element.hasAttribute(QStringLiteral("Longitude")) &&
            element.hasAttribute(QStringLiteral("Latitude"));
    hasAltitude = element.hasAttribute(QStringLiteral("Altitude"));
    // A missing attribute reads as an empty text, hence 0 and not locked.
    locked = element.attribute(QStringLiteral("locked")).toInt() != 0;
    longitude = attributeDouble(element, QStringLiteral("Longitude"));
    latitude = attributeDouble(element, QStringLiteral("Latitude"));
    altitude = attributeDouble(element, QStringLiteral("Altitude"));
}

QDomElement createNamedValueElement(QDomDocument& document, const QString& name, double value) {
    QDomElement element = document.createElement(QStringLiteral("n"));
    element.setAttribute(QStringLiteral("n"), name);
    setAttributeDouble(element, QStringLiteral("v"), value);
    return element;
}
