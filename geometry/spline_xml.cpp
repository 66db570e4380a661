// The first builds' "Spline" element.
#include <QDomDocument>
#include <QDomElement>

#include "geometry/spline.h"
#include "geometry/spline_xml_values.h"
#include "geometry/xml_number.h"

namespace {
// Knots read closer than this to the one before are merged into it.
constexpr double kShortSegment = 0.001;
}  // namespace

void Spline::writeXml(QDomDocument& document, QDomNode& parent) const {
    if (hasFlag(Flag::Removed)) {
        return;
    }
    QDomElement element = document.createElement(QStringLiteral("Spline"));
    writeSplineAttributes(element, *this);
    parent.appendChild(element);
    Transform.writeXml(document, element);
    for (const auto& k : m_knots) {
        k->writeXml(document, element);
    }
}

void Spline::readXml(const QDomElement& element) {
    readSplineAttributes(element, *this);
    addFlags(attributeFlagWord(element, QStringLiteral("flags")));
    // Selection is a state of an editing session, not of the file.
    clearFlags(Flag::Selected);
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
