#include "geodesy/text/c_number.h"

#include <locale.h>
#include <clocale>
#include <cstdlib>
#include <string>

namespace GeoMath {

namespace {

// The C locale as an object of its own, so that reading never depends on (or
// changes) the locale that the host process has set.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}

}  // namespace

double readCNumber(std::string_view text) {
    const std::string terminated(text);
    return strtod_l(terminated.c_str(), nullptr, cLocale());
}

}  // namespace GeoMath
