/*
 * Holds one tag value as a type mark plus a member per type; each constructor sets the mark with
 * its member, and the accessors test it before answering.
 */
#include "host/platform/exif_value.h"

ExifValue::ExifValue(quint8 byte) : type_(Byte), byte_(byte) {}

ExifValue::ExifValue(const QByteArray& ascii) : type_(Ascii), ascii_(ascii) {}

ExifValue::ExifValue(const QVector<ExifRational>& rationals)
    : type_(URational), rationals_(rationals) {}

quint8 ExifValue::toByte() const {
    return type_ == Byte ? byte_ : 0;
}

QByteArray ExifValue::toAscii() const {
    return type_ == Ascii ? ascii_ : QByteArray();
}

QVector<ExifRational> ExifValue::toURationals() const {
    return type_ == URational ? rationals_ : QVector<ExifRational>();
}
