#include "geodesy/text/dms_text.h"

#include <QRegExp>
#include <QStringList>
#include <cmath>

#include "geodesy/text/c_number.h"

double parseDms(const QString& text) {
    const QStringList parts = text.split(QRegExp(QString::fromLatin1("\\D+")), Qt::SkipEmptyParts);
    switch (parts.size()) {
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
    if (!std::isfinite(degrees)) {
        return QStringLiteral("%1\u00b0").arg(degrees);
    }
    // The value is rounded to the seconds' last written decimal before it is
    // split, so that rounding carries into the minutes and degrees instead of
    // writing 60 seconds or 60 minutes.
    constexpr double stepsPerSecond = 1e4;
    constexpr double stepsPerMinute = 60 * stepsPerSecond;
    constexpr double stepsPerDegree = 60 * stepsPerMinute;
    const double steps = std::round(std::fabs(degrees) * stepsPerDegree);
    const double whole = std::floor(steps / stepsPerDegree);
    const double minuteSteps = steps - whole * stepsPerDegree;
    const double minutes = std::floor(minuteSteps / stepsPerMinute);
    const double seconds = (minuteSteps - minutes * stepsPerMinute) / stepsPerSecond;
    // Fixed notation, so that a tiny value is 0 rather than an exponent form,
    // without the trailing zeros.
    QString secondsText = QString::number(seconds, 'f', 4);
    secondsText.remove(QRegExp(QString::fromLatin1("\\.?0+$")));
    // floor() of a negative value would move the whole degrees away from zero
    // (-37.5 as -38° and 30'), so the sign is written apart, and only for a
    // value that does not round to 0.
    const QString sign = degrees < 0 && steps > 0 ? QStringLiteral("-") : QString();
    return sign +
           QStringLiteral("%1\u00b0%2'%3\"").arg(whole, 0, 'f', 0).arg(minutes).arg(secondsText);
}

// Patterns are heap text, not literals: Qt keeps each pattern's text in a
// process-wide cache, which outlives a plug-in module holding the literal.
QString numberPattern() {
    return QString::fromLatin1("((\\d+)|(\\d+).|(\\d+\\.\\d+))");
}

QString dmsNumberPattern(const QString& mark) {
    return numberPattern() + QStringLiteral("(?=") + QRegExp::escape(mark) + QLatin1Char(')');
}

double valueBeforeMark(const QString& text, const QString& mark) {
    QRegExp pattern(dmsNumberPattern(mark));
    return pattern.indexIn(text) < 0 ? 0 : leadingNumber(pattern.cap(0));
}

double leadingNumber(const QString& text) {
    const QByteArray latin1 = text.toLatin1();
    return GeoMath::readCNumber(std::string_view(latin1.constData(), size_t(latin1.size())));
}
