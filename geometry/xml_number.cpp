#include "geometry/xml_number.h"

#include <QDomElement>
#include <cmath>

double attributeDouble(const QDomElement& element, const QString& name) {
    const double value = element.attribute(name).toDouble();
    return std::isfinite(value) ? value : 0.0;
}

void setAttributeDouble(QDomElement& element, const QString& name, double value) {
    // Seventeen significant digits round-trip every double; QString::number
    // always uses the C locale.
    element.setAttribute(name, QString::number(value, 'g', 17));
}
