// Free coordinate text. A number with a hemisphere letter right after it is
// a longitude (E, W) or a latitude (N, S) in degrees, minutes and seconds;
// what is still missing is taken from the plain numbers that no letter has
// claimed, longitude first; the next number after both is the altitude.
#include <QRegExp>
#include <algorithm>
#include <vector>

#include "geodesy/coordinates/geo_position.h"
#include "geodesy/text/dms_text.h"

namespace {

struct Found {
    bool found = false;
    double value = 0;
    int start = 0;
    int end = 0;  // just after the number, where its letter stands
};

// Where a text has no decimal point, a comma between two digits is one
// ("55,75N"), as people in many countries type it.
QString withDecimalPoints(const QString& text) {
    if (text.contains(QLatin1Char('.'))) {
        return text;
    }
    QString result = text;
    return result.replace(QRegExp(QString::fromLatin1("(\\d),(?=\\d)")), QStringLiteral("\\1."));
}

// The first run of a digit and further non-blanks that `positive` or
// `negative` follows, read as degrees, minutes and seconds; the letter right
// after it gives the sign, so a later word with that letter cannot. The run
// holds no hemisphere letter, so that "12W 5N" cannot read the longitude's
// digits as the latitude, and one digit is enough ("5N").
Found withHemisphere(const QString& text, QChar positive, QChar negative) {
    QRegExp pattern(QStringLiteral("(\\d[^\\sNSEW]*)(?=(%1|%2))").arg(positive).arg(negative));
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
    return {true, text[end] == negative ? -value : value, at, end};
}

// The first plain number at or after `from` outside the numbers (and their
// letters) already taken; a minus sign right before it makes it negative.
Found plainNumber(const QString& text, int from, const std::vector<Found>& taken) {
    QRegExp pattern(numberPattern());
    for (int at = pattern.indexIn(text, from); at >= 0; at = pattern.indexIn(text, from)) {
        const int end = at + pattern.matchedLength();
        const auto overlapping = std::find_if(taken.begin(), taken.end(), [&](const Found& t) {
            return t.found && at < t.end && end > t.start;
        });
        if (overlapping != taken.end()) {
            from = overlapping->end;
            continue;
        }
        const double value = leadingNumber(pattern.cap(0));
        const bool negative = at > 0 && text[at - 1] == QLatin1Char('-');
        return {true, negative ? -value : value, at, end};
    }
    return {};
}

}  // namespace

GeoPosition& GeoPosition::parse(const QString& original) {
    const QString text = withDecimalPoints(original);
    hasAltitude = false;
    Found lon = withHemisphere(text, QLatin1Char('E'), QLatin1Char('W'));
    Found lat = withHemisphere(text, QLatin1Char('N'), QLatin1Char('S'));
    int end = std::max(lon.end, lat.end);
    int start = 0;
    if (!lon.found) {
        lon = plainNumber(text, 0, {lat});
        start = lon.end;
        end = std::max(end, lon.end);
    }
    if (!lat.found) {
        lat = plainNumber(text, start, {lon});
        end = std::max(end, lat.end);
    }
    if (lon.found) {
        longitude = lon.value;
    }
    if (lat.found) {
        latitude = lat.value;
    }
    valid = lon.found && lat.found;
    const Found alt = plainNumber(text, end, {lon, lat});
    if (alt.found && valid) {
        hasAltitude = true;
        altitude = alt.value;
    }
    return *this;
}
