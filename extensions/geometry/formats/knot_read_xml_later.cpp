// The later builds' knot reader: an aligned knot's handles are put on one
// line through its point, whatever the file holds.
#include "geometry/curves/knot.h"

void Knot::readXml(const QDomElement& element) {
    readXmlValues(element);
    if (type == Aligned) {
        // Handles at one place give no line; they stay where they are.
        const Point3d u = (outVec - inVec).normalized();
        if (u != Point3d())
            alignHandles(u);
    }
    keepAsReference();
}
