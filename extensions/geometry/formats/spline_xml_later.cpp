// The later builds' "Spline" element: the dash pattern and the identifier
// added, selection kept, and no merging of short segments on reading.
#include <QDomDocument>
#include <QDomElement>
#include <climits>

#include "geometry/formats/spline_xml_values.h"
#include "geometry/formats/xml_number.h"
#include "geometry/spline/spline.h"

namespace {
// The "id" attribute when it is a decimal integer from -1 to INT_MAX.
bool readIdentifier(const QDomElement& element, int& id) {
    if (!element.hasAttribute(QStringLiteral("id"))) {
        return false;
    }
    bool ok = false;
    const int value = element.attribute(QStringLiteral("id")).toInt(&ok, 10);
    if (!ok || value < -1) {
        return false;
    }
    id = value;
    return true;
}
}  // namespace

void Spline::writeXml(QDomDocument& document, QDomNode& parent) const {
    if (isEmpty() || hasFlag(Flag::Removed)) {
        return;
    }
    QDomElement element = document.createElement(QStringLiteral("Spline"));
    writeSplineAttributes(element, *this);
    setAttributeDouble(element, QStringLiteral("dush"), dush);
    setAttributeDouble(element, QStringLiteral("dush_aspect"), dush_aspect);
    if (currentId() != -1) {
        element.setAttribute(QStringLiteral("id"), currentId());
    }
    parent.appendChild(element);
    writeSplineChildren(document, element, *this);
}

void Spline::readXml(const QDomElement& element) {
    readSplineAttributes(element, *this);
    // Missing in files of the first builds: 0, so such splines are not
    // drawn dashed.
    dush = attributeDouble(element, QStringLiteral("dush"));
    dush_aspect = attributeDouble(element, QStringLiteral("dush_aspect"));
    dropIdentity();
    int id = -1;
    if (readIdentifier(element, id)) {
        registerAs(id);
    }
    addFlags(attributeFlagWord(element, QStringLiteral("flags")));
    if (!element.hasChildNodes()) {
        addFlags(Flag::Removed);
    }
    readSplineChildren(element, *this);
    // An open spline's ends have no outer neighbour to aim their handles by.
    if (!Closed && !isEmpty()) {
        Knot& first = knot(0);
        Knot& last = knot(count() - 1);
        first.inVec = first.point;
        last.outVec = last.point;
        first.type = Knot::Automatic;
        last.type = Knot::Automatic;
    }
    updateLengths();
}
