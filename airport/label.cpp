/*
 * Moves a label between its fields and a "Label" element, and paints it. readXml and writeXml
 * share their attribute names, so a name changed in one must change in the other. Flags gate the
 * output: a removed label is not written, and a hidden one returns before the painter is touched.
 */
#include "airport/label.h"

#include <QDomDocument>
#include <QDomElement>
#include <QPainter>
#include <QTransform>
#include <cmath>

#include "airport/item_xml.h"
#include "airport/label_text.h"
#include "geometry/formats/xml_number.h"

Label::Label(const QString& text, double size, const QColor& color, const Matrix3d& transform)
    : String(text), Size(size), color(color), Transform(transform) {}

Label::Label(const QDomNode& node) {
    readXml(node.toElement());
}

Label::~Label() = default;

void Label::writeXml(QDomDocument& document, QDomNode& parent) const {
    if (hasFlag(Flag::Removed))
        return;
    QDomElement element = document.createElement(QStringLiteral("Label"));
    element.setAttribute(QStringLiteral("String"), String);
    setAttributeDouble(element, QStringLiteral("Size"), Size);
    element.setAttribute(QStringLiteral("color"), color.name());
    element.setAttribute(QStringLiteral("flags"), flags);
    setAttributeDouble(element, QStringLiteral("z_view"), z_view);
    parent.appendChild(element);
    // A QDomElement is a handle to a shared node, so the frame added here still lands in the
    // element already appended.
    Transform.writeXml(document, element);
}

void Label::readXml(const QDomElement& element) {
    String = element.attribute(QStringLiteral("String"));
    Size = attributeDouble(element, QStringLiteral("Size"));
    color = colorAttribute(element, QStringLiteral("color"));
    addFlags(attributeFlagWord(element, QStringLiteral("flags")));
    // A selection is a state of the editing session, not of the file.
    clearFlags(Flag::Selected);
    z_view = attributeDouble(element, QStringLiteral("z_view"));
    readTransformChildren(element, Transform);
}

void Label::paint(QPainter& painter) const {
    if (hasFlag(Flag::Hidden))
        return;
    painter.save();
    const QTransform view = painter.transform();
    // Qt applies the left factor first: text goes through the label's frame, then through the
    // view.
    painter.setTransform(Transform.toQTransform() * view);
    // The scale comes from the view saved before the frame was applied, so the frame's own scale
    // does not change the point size. Size 24 at view scale 2 gives 12 points; at 0.5 the quotient
    // 48 is held to 24.
    paintLabelText(painter, String, Size, std::hypot(view.m11(), view.m12()), color);
    painter.restore();
}
