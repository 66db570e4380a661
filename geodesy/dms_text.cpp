/*
 * Converts angles between decimal degrees and text in degrees, minutes and seconds, and finds a
 * number that stands before a given mark. The parsing functions cut out digits and pass them to
 * leadingNumber().
 */
#include "geodesy/dms_text.h"

#include <QRegExp>
#include <QStringList>
#include <cmath>

#include "geodesy/c_number.h"

double parseDms(const QString& text) {
    // Each run of non-digits separates two groups, so a decimal point splits a number just as a
    // degree mark does.
    const QStringList parts = text.split(QRegExp(QStringLiteral("\\D+")), Qt::SkipEmptyParts);
    switch (parts.size()) {
        // Four groups mean seconds with a fraction: 12°30'36.5" splits into 12, 30, 36 and 5, and
        // the last two are joined again as 36.5.
        case 4: {
            const double seconds = leadingNumber(parts[2] + QLatin1Char('.') + parts[3]);
            return leadingNumber(parts[0]) + leadingNumber(parts[1]) / 60 + seconds / 3600;
        }
        case 3:
            return leadingNumber(parts[0]) + leadingNumber(parts[1]) / 60 +
                   leadingNumber(parts[2]) / 3600;
        case 2:
            return leadingNumber(parts[0]) + leadingNumber(parts[1]) / 60;
        case 1:
            return leadingNumber(parts[0]);
        default:
            return 0;
    }
}

QString formatDms(double degrees) {
    // floor() of a negative value would move the whole degrees away from zero
    // (-37.5 as -38° and 30'), so the sign is written apart.
    if (degrees < 0) {
        return QLatin1Char('-') + formatDms(-degrees);
    }
    const double whole = std::floor(degrees);
    const double minutes = std::floor((degrees - whole) * 60);
    // For 37.51 the remainder is 30.6 minutes, giving 30 whole minutes and about 36 seconds.
    const double seconds = ((degrees - whole) * 60 - minutes) * 60;
    return QStringLiteral("%1\u00b0%2'%3\"").arg(whole).arg(minutes).arg(seconds);
}

QString numberPattern() {
    return QStringLiteral("((\\d+)|(\\d+).|(\\d+\\.\\d+))");
}

QString dmsNumberPattern(const QString& mark) {
    // The lookahead requires the mark without making it part of the match, and escaping keeps a
    // mark such as "." literal.
    return numberPattern() + QStringLiteral("(?=") + QRegExp::escape(mark) + QLatin1Char(')');
}

double valueBeforeMark(const QString& text, const QString& mark) {
    QRegExp pattern(dmsNumberPattern(mark));
    return pattern.indexIn(text) < 0 ? 0 : leadingNumber(pattern.cap(0));
}

double leadingNumber(const QString& text) {
    // The view passed on points into this array, so it must be a named local that outlives the
    // call.
    const QByteArray latin1 = text.toLatin1();
    return GeoMath::readCNumber(std::string_view(latin1.constData(), size_t(latin1.size())));
}
