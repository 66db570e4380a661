// The marking parameters, their groups and their "RunwayProp" element.
#include "airport/runway_prop.h"

#include <QDomDocument>
#include <QDomElement>
#include <algorithm>

#include "airport/ascending_order.h"
#include "geometry/formats/xml_number.h"

LandBrake::LandBrake(double width, double length, int count, double offset, double cOffset,
                     double distance, double flipOffset, const QString& name)
    : Name(name),
      Width(width),
      Length(length),
      Count(count),
      Offset(offset),
      cOffset(cOffset),
      Distance(distance),
      flip_offset(flipOffset) {}

LandBrake::LandBrake(const QDomElement& element) {
    readXml(element);
}

void LandBrake::readXml(const QDomElement& element) {
    Name = element.attribute(QStringLiteral("Name"));
    // Several nameless groups all become "marker", so a lookup or removal by name reaches only the
    // first of them.
    if (Name.isEmpty())
        Name = QStringLiteral("marker");
    Width = attributeDouble(element, QStringLiteral("Width"));
    Length = attributeDouble(element, QStringLiteral("Length"));
    Count = attributeInt(element, QStringLiteral("Count"));
    Offset = attributeDouble(element, QStringLiteral("Offset"));
    cOffset = attributeDouble(element, QStringLiteral("C-Offset"));
    Distance = attributeDouble(element, QStringLiteral("Distance"));
    flip_offset = attributeDouble(element, QStringLiteral("flip_offset"));
    // Unlike the numbers above, which are replaced, bits already set survive a second read into
    // the same group.
    addFlags(attributeFlagWord(element, QStringLiteral("flags")));
}

// The attribute names must match those in readXml letter for letter, "C-Offset" and "flip_offset"
// included, since a name the reader does not find reads as 0.
void LandBrake::writeXml(QDomDocument& document, QDomNode& parent) const {
    QDomElement element = document.createElement(QStringLiteral("LandBrake"));
    element.setAttribute(QStringLiteral("Name"), Name);
    setAttributeDouble(element, QStringLiteral("Width"), Width);
    setAttributeDouble(element, QStringLiteral("Length"), Length);
    element.setAttribute(QStringLiteral("Count"), Count);
    setAttributeDouble(element, QStringLiteral("Offset"), Offset);
    setAttributeDouble(element, QStringLiteral("C-Offset"), cOffset);
    setAttributeDouble(element, QStringLiteral("Distance"), Distance);
    setAttributeDouble(element, QStringLiteral("flip_offset"), flip_offset);
    element.setAttribute(QStringLiteral("flags"), flags);
    parent.appendChild(element);
}

RunwayProp::RunwayProp() {
    // The scalar members have no initialisers in the class, so this call is what gives them
    // defined values, and readXml keeps those when its element is null.
    setDefaults();
}

void RunwayProp::setDefaults() {
    used = true;
    center_line = true;
    rulerWidth = 0.9;
    rulerOffset = 90.0;
    rulerCOffset = 0.0;
    centerLineWidth = 0.9;
    centerLineOffset = 69.0;
    centerLineDistance = 20.0;
    centerLineLength = 30.0;
}

// Sorting covers the whole list, so groups read in file order are rearranged too and indices
// obtained earlier may no longer fit. A new group goes after those with an equal Offset: adding 10
// to groups at 10 and 50 puts it at index 1.
void RunwayProp::addLandBrake(const LandBrake& group) {
    landBrakes.push_back(group);
    sortLandBrakes();
}

// Groups behind the removed one move down by one index and the order is otherwise kept, so no sort
// is needed. Where names repeat, one call takes out one group.
void RunwayProp::removeLandBrake(const QString& name) {
    const int i = indexOfLandBrake(name);
    if (i >= 0)
        landBrakes.erase(landBrakes.begin() + i);
}

int RunwayProp::indexOfLandBrake(const QString& name) const {
    // The comparison is exact and case-sensitive, and the scan runs in list order, so after a sort
    // a repeated name finds the group with the smallest Offset.
    const auto found = std::find_if(landBrakes.begin(), landBrakes.end(),
                                    [&name](const LandBrake& g) { return g.Name == name; });
    return found == landBrakes.end() ? -1 : static_cast<int>(found - landBrakes.begin());
}

void RunwayProp::sortLandBrakes() {
    std::stable_sort(landBrakes.begin(), landBrakes.end(),
                     [](const LandBrake& a, const LandBrake& b) {
                         // A plain < on the offsets would break the strict weak ordering that
                         // stable_sort requires as soon as one of them is NaN.
                         return ascendingNanLast(a.Offset, b.Offset);
                     });
}

void RunwayProp::readXml(const QDomElement& element) {
    // A null element keeps the current values, while a present one overwrites them even where
    // attributes are missing. After construction, no element leaves rulerWidth at 0.9, but an
    // element without a "Ruler" child sets it to 0.
    if (element.isNull())
        return;
    used = attributeInt(element, QStringLiteral("used")) != 0;
    center_line = attributeInt(element, QStringLiteral("center_line")) != 0;

    // A missing child reads as an element without attributes: every value 0.
    const QDomElement ruler = element.firstChildElement(QStringLiteral("Ruler"));
    rulerWidth = attributeDouble(ruler, QStringLiteral("Width"));
    rulerOffset = attributeDouble(ruler, QStringLiteral("Offset"));
    rulerCOffset = attributeDouble(ruler, QStringLiteral("C-Offset"));
    const QDomElement centre = element.firstChildElement(QStringLiteral("CenterLine"));
    centerLineWidth = attributeDouble(centre, QStringLiteral("Width"));
    centerLineLength = attributeDouble(centre, QStringLiteral("Length"));
    centerLineOffset = attributeDouble(centre, QStringLiteral("Offset"));
    centerLineDistance = attributeDouble(centre, QStringLiteral("Distance"));

    QDomElement groups = element.firstChildElement(QStringLiteral("LandBrakes"));
    // The older tag is tried only when "LandBrakes" is absent; a "LandBrakes" element without
    // children still counts as found and empties the list.
    if (groups.isNull())
        groups = element.firstChildElement(QStringLiteral("Markers"));
    // Returning ahead of the clear keeps the groups already held.
    if (groups.isNull())
        return;
    landBrakes.clear();
    // The tag names of the children are not checked, so each element here becomes a group. The
    // list is not sorted, which keeps the file's order until addLandBrake or sortLandBrakes is
    // called.
    for (QDomElement child = groups.firstChildElement(); !child.isNull();
         child = child.nextSiblingElement())
        landBrakes.emplace_back(child);
}

// "Ruler" and "CenterLine" are written even when their values are 0 or the defaults, because the
// reader takes a missing child as zeros and not as the defaults.
void RunwayProp::writeXml(QDomDocument& document, QDomNode& runway) const {
    QDomElement element = document.createElement(QStringLiteral("RunwayProp"));
    element.setAttribute(QStringLiteral("used"), used ? 1 : 0);
    element.setAttribute(QStringLiteral("center_line"), center_line ? 1 : 0);

    QDomElement ruler = document.createElement(QStringLiteral("Ruler"));
    setAttributeDouble(ruler, QStringLiteral("Width"), rulerWidth);
    setAttributeDouble(ruler, QStringLiteral("Offset"), rulerOffset);
    setAttributeDouble(ruler, QStringLiteral("C-Offset"), rulerCOffset);
    element.appendChild(ruler);

    QDomElement centre = document.createElement(QStringLiteral("CenterLine"));
    setAttributeDouble(centre, QStringLiteral("Width"), centerLineWidth);
    setAttributeDouble(centre, QStringLiteral("Offset"), centerLineOffset);
    setAttributeDouble(centre, QStringLiteral("Distance"), centerLineDistance);
    setAttributeDouble(centre, QStringLiteral("Length"), centerLineLength);
    element.appendChild(centre);

    if (!landBrakes.empty()) {
        QDomElement groups = document.createElement(QStringLiteral("LandBrakes"));
        // Written in list order, which the reader keeps. That order also decides which groups get
        // their marks first under kMaxRunwayGroupMarks.
        for (const LandBrake& group : landBrakes)
            group.writeXml(document, groups);
        element.appendChild(groups);
    }
    runway.appendChild(element);
}
