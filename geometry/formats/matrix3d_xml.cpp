#include <QDomDocument>
#include <QDomElement>

#include "geometry/math/matrix3d.h"

namespace {
const char* const kRowNames[4] = {"Row0", "Row1", "Row2", "Row3"};
}

void Matrix3d::writeXml(QDomDocument& document, QDomNode& parent) const {
    QDomElement transform = document.createElement(QStringLiteral("Transform"));
    parent.appendChild(transform);
    for (int i = 0; i < 4; ++i)
        row(i).writeXml(document, transform, QLatin1String(kRowNames[i]));
}

void Matrix3d::readXml(const QDomElement& element) {
    Point3d* rows[4] = {&Row0, &Row1, &Row2, &Row3};
    for (QDomNode child = element.firstChild(); !child.isNull(); child = child.nextSibling()) {
        for (int i = 0; i < 4; ++i) {
            // A row child missing a coordinate leaves that row alone: taking
            // another row's values instead would usually make the frame singular.
            if (child.nodeName() == QLatin1String(kRowNames[i]))
                rows[i]->readXml(child.toElement());
        }
    }
}
