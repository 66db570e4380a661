#include "extensions/geometry/formats/format_number.h"

QString formatNumber(double x) {
    // QString::number never follows the locale, unlike QLocale's forms.
    return QString::number(x, 'g', 6);
}
