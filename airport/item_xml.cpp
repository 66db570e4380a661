/*
 * Reads an item's colour and frame from its XML element, leaving the frame's starting value to the
 * caller.
 */
#include "airport/item_xml.h"

#include <QDomElement>

#include "geometry/math/matrix3d.h"

QColor colorAttribute(const QDomElement& element, const QString& name) {
    const QString text = element.attribute(name);
    // Checked first: QColor warns on the console about every unknown name.
    return QColor::isValidColor(text) ? QColor(text) : QColor();
}

// Only direct children count; a "Transform" nested deeper is passed over.
void readTransformChildren(const QDomElement& element, Matrix3d& m) {
    const QString tag = QStringLiteral("Transform");
    for (QDomElement child = element.firstChildElement(tag); !child.isNull();
         child = child.nextSiblingElement(tag))
        m.readXml(child);
}
