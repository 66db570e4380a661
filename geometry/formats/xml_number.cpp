#include "geometry/formats/xml_number.h"

#include <QDomElement>
#include <cmath>
#include <cstdint>

double finiteNumber(const QString& text) {
    const double value = text.toDouble();
    return std::isfinite(value) ? value : 0.0;
}

bool isMalformedNumber(const QDomElement& element, const QString& name) {
    if (!element.hasAttribute(name))
        return false;
    bool ok = false;
    const double value = element.attribute(name).toDouble(&ok);
    return !ok || !std::isfinite(value);
}

double attributeDouble(const QDomElement& element, const QString& name) {
    return finiteNumber(element.attribute(name));
}

int attributeInt(const QDomElement& element, const QString& name) {
    return element.attribute(name).toInt();
}

void setAttributeDouble(QDomElement& element, const QString& name, double value) {
    // Seventeen significant digits round-trip every double; QString::number
    // always uses the C locale.
    element.setAttribute(name, QString::number(value, 'g', 17));
}

int attributeFlagWord(const QDomElement& element, const QString& name) {
    bool ok = false;
    const qlonglong value = element.attribute(name).toLongLong(&ok, 10);
    if (!ok || value < INT32_MIN || value > UINT32_MAX)
        return 0;
    return static_cast<int>(static_cast<std::uint32_t>(value));
}
