// The first builds' knot reader: handles as the file gives them.
#include "geometry/curves/knot.h"

void Knot::readXml(const QDomElement& element) {
    readXmlValues(element);
    keepAsReference();
}
