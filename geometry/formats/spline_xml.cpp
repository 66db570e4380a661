// The first builds' "Spline" element.
#include <QDomDocument>
#include <QDomElement>

#include "geometry/formats/spline_xml_values.h"
#include "geometry/formats/xml_number.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// Knots read closer than this to the one before are merged into it.
}  // namespace

void Spline::writeXml(QDomDocument& document, QDomNode& parent) const {
    if (hasFlag(Flag::Removed)) {
        return;
    }
    QDomElement element = document.createElement(QStringLiteral("Spline"));
    writeSplineAttributes(element, *this);
    parent.appendChild(element);
    writeSplineChildren(document, element, *this);
}

void Spline::readXml(const QDomElement& element) {
    readSplineAttributes(element, *this);
    addFlags(attributeFlagWord(element, QStringLiteral("flags")));
    // Selection is a state of an editing session, not of the file.
    clearFlags(Flag::Selected);
    readSplineChildren(element, *this);
    removeShortSegments(Tolerance::kShortSegment);  // rebuilds the cache
}
