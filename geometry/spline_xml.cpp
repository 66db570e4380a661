// The first builds' "Spline" element.
#include <QDomDocument>
#include <QDomElement>

#include "geometry/spline.h"
#include "geometry/xml_number.h"

namespace {
// Knots read closer than this to the one before are merged into it.
constexpr double kShortSegment = 0.001;

QColor colorAttribute(const QDomElement& element, const QString& name, const QString& alphaName) {
    const QString text = element.attribute(name);
    // Checked first: QColor warns on the console about every unknown name.
    QColor color = QColor::isValidColor(text) ? QColor(text) : QColor();
    const int alpha = element.attribute(alphaName).toInt(nullptr, 10);
    color.setAlpha(qBound(0, alpha, 255));
    return color;
}

void setColorAttribute(QDomElement& element, const QString& name, const QString& alphaName,
                       const QColor& color) {
    element.setAttribute(name, color.name());
    element.setAttribute(alphaName, color.alpha());
}

bool boolAttribute(const QDomElement& element, const QString& name) {
    return element.attribute(name).toInt(nullptr, 10) != 0;
}
}  // namespace

Spline::Spline(const QDomElement& element) {
    readXml(element);
}

void Spline::writeXml(QDomDocument& document, QDomNode& parent) const {
    if (hasFlag(Flag::Removed)) {
        return;
    }
    QDomElement element = document.createElement(QStringLiteral("Spline"));
    element.setAttribute(QStringLiteral("Name"), Name);
    element.setAttribute(QStringLiteral("Closed"), Closed ? 1 : 0);
    setColorAttribute(element, QStringLiteral("line_color"), QStringLiteral("line_alpha"),
                      line_color);
    setAttributeDouble(element, QStringLiteral("thickness"), thickness);
    setColorAttribute(element, QStringLiteral("fill_color"), QStringLiteral("fill_alpha"),
                      fill_color);
    element.setAttribute(QStringLiteral("filled"), filled ? 1 : 0);
    element.setAttribute(QStringLiteral("flags"), flags);
    setAttributeDouble(element, QStringLiteral("z_view"), z_view);
    parent.appendChild(element);
    Transform.writeXml(document, element);
    for (const auto& k : m_knots) {
        k->writeXml(document, element);
    }
}

void Spline::readXml(const QDomElement& element) {
    const QString name = element.attribute(QStringLiteral("Name"));
    Name = name.isEmpty() ? QStringLiteral("Spline") : name;
    Closed = boolAttribute(element, QStringLiteral("Closed"));
    line_color =
        colorAttribute(element, QStringLiteral("line_color"), QStringLiteral("line_alpha"));
    thickness = attributeDouble(element, QStringLiteral("thickness"));
    fill_color =
        colorAttribute(element, QStringLiteral("fill_color"), QStringLiteral("fill_alpha"));
    filled = boolAttribute(element, QStringLiteral("filled"));
    addFlags(attributeFlagWord(element, QStringLiteral("flags")));
    // Selection is a state of an editing session, not of the file.
    clearFlags(Flag::Selected);
    z_view = attributeDouble(element, QStringLiteral("z_view"));
    for (QDomElement child = element.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement()) {
        if (child.tagName() == QLatin1String("Knot")) {
            insertKnot(Knot(child));
        } else if (child.tagName() == QLatin1String("Transform")) {
            Transform.readXml(child);
        }
    }
    removeShortSegments(kShortSegment);  // rebuilds the cache
}
