/*
 * Moves a spline's own values between the object and its XML element: plain attributes in one pair
 * of functions, the transform and knots as child elements in the other. The constructor goes
 * through Spline::readXml, which calls both readers and handles the flags itself. The readers
 * tolerate missing attributes, while children are told apart by tag name, so the transform may
 * stand before or after the knots.
 */
#include "geometry/formats/spline_xml_values.h"

#include <QDomDocument>
#include <QDomElement>

#include "geometry/formats/xml_number.h"
#include "geometry/spline/spline.h"

namespace {
// The alpha goes in after the name, because a colour made from a name brings its own. It is
// clamped, so 300 gives 255 and -5 gives 0; a missing or unreadable alpha also reads as 0, fully
// transparent.
QColor colorAttribute(const QDomElement& element, const QString& name, const QString& alphaName) {
    const QString text = element.attribute(name);
    // Checked first: QColor warns on the console about every unknown name.
    QColor color = QColor::isValidColor(text) ? QColor(text) : QColor();
    const int alpha = element.attribute(alphaName).toInt(nullptr, 10);
    color.setAlpha(qBound(0, alpha, 255));
    return color;
}

// color.name() has the form #rrggbb without alpha, hence the second attribute: half-transparent
// red becomes #ff0000 and 128.
void setColorAttribute(QDomElement& element, const QString& name, const QString& alphaName,
                       const QColor& color) {
    element.setAttribute(name, color.name());
    element.setAttribute(alphaName, color.alpha());
}

// Only a non-zero integer counts as true; the word true fails to convert and reads as false.
bool boolAttribute(const QDomElement& element, const QString& name) {
    return element.attribute(name).toInt(nullptr, 10) != 0;
}
}  // namespace

Spline::Spline(const QDomElement& element) {
    readXml(element);
}

void writeSplineAttributes(QDomElement& element, const Spline& spline) {
    element.setAttribute(QStringLiteral("Name"), spline.Name);
    element.setAttribute(QStringLiteral("Closed"), spline.Closed ? 1 : 0);
    setColorAttribute(element, QStringLiteral("line_color"), QStringLiteral("line_alpha"),
                      spline.line_color);
    setAttributeDouble(element, QStringLiteral("thickness"), spline.thickness);
    setColorAttribute(element, QStringLiteral("fill_color"), QStringLiteral("fill_alpha"),
                      spline.fill_color);
    element.setAttribute(QStringLiteral("filled"), spline.filled ? 1 : 0);
    element.setAttribute(QStringLiteral("flags"), spline.flags);
    setAttributeDouble(element, QStringLiteral("z_view"), spline.z_view);
}

void readSplineAttributes(const QDomElement& element, Spline& spline) {
    const QString name = element.attribute(QStringLiteral("Name"));
    spline.Name = name.isEmpty() ? QStringLiteral("Spline") : name;
    spline.Closed = boolAttribute(element, QStringLiteral("Closed"));
    spline.line_color =
        colorAttribute(element, QStringLiteral("line_color"), QStringLiteral("line_alpha"));
    spline.thickness = attributeDouble(element, QStringLiteral("thickness"));
    spline.fill_color =
        colorAttribute(element, QStringLiteral("fill_color"), QStringLiteral("fill_alpha"));
    spline.filled = boolAttribute(element, QStringLiteral("filled"));
    spline.z_view = attributeDouble(element, QStringLiteral("z_view"));
}

void writeSplineChildren(QDomDocument& document, QDomElement& element, const Spline& spline) {
    spline.Transform.writeXml(document, element);
    for (int i = 0; i < spline.count(); ++i) {
        spline.knot(i).writeXml(document, element);
    }
}

// Knots are added to those the spline already holds, in document order.
void readSplineChildren(const QDomElement& element, Spline& spline) {
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("Knot")) {
            spline.insertKnot(Knot(child));
        } else if (child.tagName() == QLatin1String("Transform")) {
            spline.Transform.readXml(child);
        }
    }
}
