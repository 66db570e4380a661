// The value of one EXIF tag, in the three types that a photograph's GPS
// position is stored with: BYTE, ASCII and unsigned RATIONAL.
#pragma once

#include <QByteArray>
#include <QVector>
#include <QtGlobal>

// numerator / denominator, 32 bits each; a zero denominator is kept as read.
struct ExifRational {
    quint32 numerator = 0;
    quint32 denominator = 1;
};

inline bool operator==(const ExifRational& a, const ExifRational& b) {
    return a.numerator == b.numerator && a.denominator == b.denominator;
}

class ExifValue {
  public:
    enum Type { Invalid, Byte, Ascii, URational };

    // An invalid value: what a missing tag or a tag of another type reads as.
    ExifValue() = default;
    explicit ExifValue(quint8 byte);
    // ASCII text without its terminating NUL.
    explicit ExifValue(const QByteArray& ascii);
    explicit ExifValue(const QVector<ExifRational>& rationals);

    Type type() const { return type_; }
    // Each accessor answers its type's empty value (0, "", no entries) for a value of another type.
    quint8 toByte() const;
    QByteArray toAscii() const;
    QVector<ExifRational> toURationals() const;

  private:
    Type type_ = Invalid;
    quint8 byte_ = 0;
    QByteArray ascii_;
    QVector<ExifRational> rationals_;
};
