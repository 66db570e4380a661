/*
 * Converts between XML attribute text and numbers. Most readers fall back to 0 for text that does
 * not parse; readAttributeNumber instead reports the failure and leaves the caller's value alone,
 * so a default set beforehand survives.
 */
#include "geometry/formats/xml_number.h"

#include <QDomElement>
#include <cmath>
#include <cstdint>

double finiteNumber(const QString& text) {
    const double value = text.toDouble();
    return std::isfinite(value) ? value : 0.0;
}

AttributeNumber readAttributeNumber(const QDomElement& element, const QString& name,
                                    double& value) {
    if (!element.hasAttribute(name))
        return AttributeNumber::Missing;
    bool ok = false;
    const double read = element.attribute(name).toDouble(&ok);
    if (!ok || !std::isfinite(read))
        return AttributeNumber::Malformed;
    value = read;
    return AttributeNumber::Read;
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
    // The text is parsed in 64 bits because the accepted range, -2147483648 to 4294967295, fits
    // neither a signed nor an unsigned 32-bit type.
    if (!ok || value < INT32_MIN || value > UINT32_MAX)
        return 0;
    // Both spellings of a word meet here: 2147483648 and -2147483648 give the same int, with only
    // bit 31 set.
    return static_cast<int>(static_cast<std::uint32_t>(value));
}
