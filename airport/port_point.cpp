/*
 * Reads, writes and paints a named marker placed by its own frame. writeXml() and readXml() call
 * the attribute helpers and handle the frame as a child element, while paint() sets up the
 * transform before drawMarker() does the drawing. The element name and the placement thus stay
 * outside the helpers, which a derived class can call for its own element.
 */
#include "airport/port_point.h"

#include <QDomDocument>
#include <QDomElement>
#include <QPainter>
#include <QTransform>
#include <cmath>

#include "airport/item_xml.h"
#include "airport/marker_painting.h"
#include "geometry/formats/xml_number.h"
#include "geometry/shape/name_label.h"

PortPoint::PortPoint(const Matrix3d& transform, const QString& name, double size,
                     const QColor& color)
    : Transform(transform), Name(name), Size(size), color(color) {}

PortPoint::PortPoint(const QDomNode& node) {
    readXml(node.toElement());
}

void PortPoint::writeXml(QDomDocument& document, QDomNode& parent) const {
    if (hasFlag(Flag::Removed))
        return;
    QDomElement element = document.createElement(QStringLiteral("PortPoint"));
    writeMarkerAttributes(element);
    parent.appendChild(element);
    Transform.writeXml(document, element);
}

void PortPoint::readXml(const QDomElement& element) {
    readMarkerAttributes(element);
    readTransformChildren(element, Transform);
}

void PortPoint::writeMarkerAttributes(QDomElement& element) const {
    element.setAttribute(QStringLiteral("Name"), Name);
    setAttributeDouble(element, QStringLiteral("Size"), Size);
    // An invalid colour is written as #000000 and so comes back as black.
    element.setAttribute(QStringLiteral("color"), color.name());
    element.setAttribute(QStringLiteral("flags"), flags);
}

void PortPoint::readMarkerAttributes(const QDomElement& element) {
    Name = element.attribute(QStringLiteral("Name"));
    Size = attributeDouble(element, QStringLiteral("Size"));
    color = colorAttribute(element, QStringLiteral("color"));
    addFlags(attributeFlagWord(element, QStringLiteral("flags")));
}

void PortPoint::paint(QPainter& painter) const {
    if (hasFlag(Flag::Hidden))
        return;
    painter.save();
    const QTransform view = painter.transform();
    painter.setTransform(Transform.toQTransform() * view);
    drawMarker(painter, view);
    painter.restore();
}

// Expects the painter's transform to be placed already and leaves pen, brush and render hint
// changed, so paint() saves and restores around it.
void PortPoint::drawMarker(QPainter& painter, const QTransform& screen) const {
    painter.setRenderHint(QPainter::Antialiasing, true);
    // Selected outranks Fixed, as in markerBrush(), so a selected Fixed point keeps the normal rim
    // around its reddened fill.
    if (!hasFlag(Flag::Selected) && hasFlag(Flag::Fixed))
        painter.setPen(QPen(Qt::darkGray));
    else
        painter.setPen(QPen(QBrush(QColor(50, 100, 120, 200)), 0.0, Qt::SolidLine, Qt::SquareCap,
                            Qt::BevelJoin));
    painter.setBrush(markerBrush(color, flags, QBrush(color)));
    // The screen scale is taken before the point's own frame, so a scaled
    // frame scales a screen-sized marker too; the length of the X row keeps
    // the marker's size when the view turns.
    const double radius = markerRadius(Size, std::hypot(screen.m11(), screen.m12()));
    // Size -6 under a view scale of 2 gives radius 3; scale 0 gives infinity, which skips the disc
    // but not the label.
    if (std::isfinite(radius))
        painter.drawEllipse(QPointF(0.0, 0.0), radius, radius);
    drawNameLabel(painter, Name, 12, flags);
}
