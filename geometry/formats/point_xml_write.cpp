// The first builds' point writer: every coordinate as it is.
#include <QDomDocument>
#include <QDomElement>

#include "geometry/math/point3d.h"

void Point3d::writeXml(QDomDocument& document, QDomNode& parent, const QString& name) const {
    parent.appendChild(pointToElement(document, *this, name));
}
