/*
 * Writes the position in full first, then takes the two coordinates back out if it is not valid.
 */
#include "airport/position_xml.h"

#include <QDomElement>

#include "geodesy/coordinates/geo_position.h"

void writePossiblyUnsetPosition(QDomElement& element, const GeoPosition& position) {
    position.writeAttributes(element);
    if (!position.valid) {
        element.removeAttribute(QStringLiteral("Longitude"));
        element.removeAttribute(QStringLiteral("Latitude"));
    }
}
