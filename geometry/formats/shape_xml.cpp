// The first builds' Shape element and shape file.
#include <QDomDocument>
#include <QDomElement>

#include "geometry/formats/finite_geometry.h"
#include "geometry/formats/xml_file.h"
#include "geometry/formats/xml_number.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// Shared by saveXml and loadXml, so that the element written is the one searched for.
const QString kShapeFileTag = QStringLiteral("Shape");
}  // namespace

void Shape::writeXml(QDomDocument& document, QDomNode& parent, const QString& tag) const {
    if (hasFlag(Flag::Removed) || isEmpty()) {
        return;
    }
    QDomElement element = document.createElement(tag);
    element.setAttribute(QStringLiteral("Name"), Name);
    element.setAttribute(QStringLiteral("flags"), flags);
    setAttributeDouble(element, QStringLiteral("z_view"), z_view);
    Transform.writeXml(document, element);
    for (const Spline* s : m_splines) {
        if (!s->isEmpty()) {
            s->writeXml(document, element);
        }
    }
    parent.appendChild(element);
}

// The default constructor runs first, because readXml adds flags and splines to what is already
// there.
Shape::Shape(const QDomNode& node) : Shape() {
    readXml(node.toElement());
}

// Adds to what the Shape holds: flags are joined to those set and splines appended, while name and
// z_view are replaced.
void Shape::readXml(const QDomElement& element) {
    const QString name = element.attribute(QStringLiteral("Name"));
    Name = name.isEmpty() ? QStringLiteral("Shape") : name;
    addFlags(attributeFlagWord(element, QStringLiteral("flags")));
    z_view = attributeDouble(element, QStringLiteral("z_view"));
    // Marks where the new splines begin, so that earlier ones keep their shapeTransform. With two
    // splines present and three more kept, the last loop covers indexes 2 to 4.
    const int firstRead = count();
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("Spline")) {
            keepSpline(std::make_unique<Spline>(child));
        } else if (child.tagName() == QLatin1String("Transform")) {
            Transform.readXml(child);
        }
    }
    // After the loop: a "Transform" may follow the splines it places.
    for (int i = firstRead; i < count(); ++i) {
        m_splines[i]->shapeTransform = Transform;
    }
}

bool Shape::saveXml(const QString& path) const {
    // Checked first, so a refusal leaves an existing file as it was.
    if (!hasFiniteXmlNumbers(*this)) {
        return false;
    }
    QDomDocument document = newXmlDocument(QStringLiteral("ORLA"));
    // The document is its own parent here, which makes the Shape element the root.
    writeXml(document, document, kShapeFileTag);
    return saveXmlDocument(document, path);
}

bool Shape::loadXml(const QString& path) {
    QDomDocument document;
    if (!loadXmlDocument(path, document)) {
        return false;
    }
    // The first in document order, at any depth: shape files may be wrapped
    // in other documents.
    const QDomElement shape = document.elementsByTagName(kShapeFileTag).item(0).toElement();
    // With no match item(0) is a null node, and so is the element made from it; the Shape is then
    // unchanged.
    if (shape.isNull()) {
        return false;
    }
    readXml(shape);
    return true;
}
