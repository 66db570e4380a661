// Runway thresholds: the record, its element and its frame.
#include "airport/runway_threshold.h"

#include <QDomDocument>
#include <QDomElement>

#include "airport/airport.h"
#include "geometry/formats/xml_number.h"

namespace {
// Glyphs scaled below this would vanish; such a size is taken as unset.
constexpr double kSmallestSize = 0.001;
}  // namespace

RunwayThreshold::RunwayThreshold(const QDomNode& node) {
    readXml(node);
}

RunwayThreshold::RunwayThreshold(const RunwayThreshold& other) : CustomFlag() {
    *this = other;
    // The defaulted assignment copies the flags as well, so they are cleared after it. A field
    // added to the class is copied without a change here.
    flags = 0;
}

void RunwayThreshold::setDefaults() {
    Name = QStringLiteral("20R");
    size = 1.0;
    safe_length = 100.0;
    offset = 16.0;
}

// local and direction are not stored, so they keep their old values until they are derived again
// from the new position.
void RunwayThreshold::readXml(const QDomNode& node) {
    const QDomElement element = node.toElement();
    Name = element.attribute(QStringLiteral("Name"));
    size = attributeDouble(element, QStringLiteral("size"));
    // Negative sizes are caught too: -2 and 0.0005 both become 1, while 0.001 stays.
    if (size < kSmallestSize)
        size = 1.0;
    offset = attributeDouble(element, QStringLiteral("offset"));
    position.readAttributes(node);
    safe_length = attributeDouble(element, QStringLiteral("safe_length"));
}

void RunwayThreshold::writeXml(QDomDocument& document, QDomNode& parent, const QString& tag) const {
    QDomElement element = document.createElement(tag);
    position.writeAttributes(element);
    if (!Name.isEmpty())
        element.setAttribute(QStringLiteral("Name"), Name);
    setAttributeDouble(element, QStringLiteral("safe_length"), safe_length);
    setAttributeDouble(element, QStringLiteral("size"), size);
    setAttributeDouble(element, QStringLiteral("offset"), offset);
    parent.appendChild(element);
}

Matrix3d RunwayThreshold::frame() const {
    // A sloping direction has a horizontal part shorter than 1, hence the normalizing: (0.8, 0,
    // 0.6) gives (0, 0.8, 0) and then (0, 1, 0).
    const Point3d left = Point3d(-direction.y, direction.x, 0.0).normalized();
    return Matrix3d(direction, left, Point3d(0.0, 0.0, 1.0), local);
}

Matrix3d RunwayThreshold::frame(const Airport* airport) {
    // Only local is refreshed; direction must already be set. Without an airport the last local is
    // used.
    if (airport)
        local = airport->geoToLocal(position);
    return frame();
}
