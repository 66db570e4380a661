// Free coordinate text. A number with a hemisphere letter right after it is
// a longitude (E, W) or a latitude (N, S) in degrees, minutes and seconds;
// what is still missing is taken from the plain numbers, longitude first;
// the next number after both is the altitude.
#include <QRegExp>
#include <algorithm>

#include "geodesy/dms_text.h"
#include "geodesy/geo_position.h"

namespace {

struct Found {
    bool found = false;
    double value = 0;
    int end = 0;  // just after the number, where its letter stands
};

// The first run of a digit and further non-blanks that `positive` or
// `negative` follows, read as degrees, minutes and seconds; the letter right
// after it gives the sign, so a later word with that letter cannot.
Found withHemisphere(const QString& text, QChar positive, QChar negative) {
    QRegExp pattern(QStringLiteral("(\\d\\S+)(?=(%1|%2))").arg(positive).arg(negative));
    const int at = pattern.indexIn(text);
    if (at < 0) {
        return {};
    }
    const QString token = pattern.cap(1);
    double value = valueBeforeMark(token, QStringLiteral("'")) / 60 +
                   valueBeforeMark(token, QStringLiteral("\u00b0")) +
                   valueBeforeMark(token, QStringLiteral("\"")) / 3600;
    if (value == 0) {
        value = leadingNumber(token);
    }
    const int end = at + pattern.matchedLength();
    return {true, text[end] == negative ? -value : value, end};
}

// The first plain number at or after `from`; a minus sign right before it
// makes it negative.
Found plainNumber(const QString& text, int from) {
    QRegExp pattern(numberPattern());
    const int at = pattern.indexIn(text, from);
    if (at < 0) {
        return {};
    }
    const double value = leadingNumber(pattern.cap(0));
    const bool negative = at > 0 && text[at - 1] == QLatin1Char('-');
    return {true, negative ? -value : value, at + pattern.matchedLength()};
}

}  // namespace

GeoPosition& GeoPosition::parse(const QString& text) {
    hasAltitude = false;
    Found lon = withHemisphere(text, QLatin1Char('E'), QLatin1Char('W'));
    Found lat = withHemisphere(text, QLatin1Char('N'), QLatin1Char('S'));
    int end = std::max(lon.end, lat.end);
    int start = 0;
    if (!lon.found) {
        lon = plainNumber(text, 0);
        start = lon.end;
        end = std::max(end, lon.end);
    }
    if (!lat.found) {
        lat = plainNumber(text, start);
        end = std::max(end, lat.end);
    }
    if (lon.found) {
        longitude = lon.value;
    }
    if (lat.found) {
        latitude = lat.value;
    }
    valid = lon.found && lat.found;
    const Found alt = plainNumber(text, end);
    if (alt.found && valid) {
        hasAltitude = true;
        altitude = alt.value;
    }
    return *this;
}
