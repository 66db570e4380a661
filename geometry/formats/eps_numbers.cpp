#include "geometry/formats/eps_numbers.h"

#include <locale.h>

#include <cctype>
#include <cmath>
#include <cstdlib>

#include "host/platform/user_locale.h"

namespace {
char& separator() {
    static char decimal = '.';
    return decimal;
}

bool canSeparate(char c) {
    const auto u = static_cast<unsigned char>(c);
    return u < 0x80 && std::ispunct(u) && c != '+' && c != '-';
}

// The C locale as an object of its own, so that reading never depends on (or
// changes) the locale that the process has set.
locale_t cLocale() {
    static const locale_t locale = newlocale(LC_ALL_MASK, "C", locale_t(0));
    return locale;
}
}  // namespace

char decimalSeparator() {
    return separator();
}

void readDecimalSeparator() {
    char read = '.';
    if (readUserDecimalSeparator(read) && canSeparate(read)) {
        separator() = read;
    }
}

void localizeDecimalPoint(QByteArray& text) {
    text.replace('.', decimalSeparator());
}

int scanEpsNumbers(const QByteArray& text, float* values, int count) {
    // Back to the C notation; after localizeDecimalPoint the separator stands
    // only where a '.' stood.
    QByteArray c(text.constData());
    c.replace(decimalSeparator(), '.');
    const char* at = c.constData();
    for (int i = 0; i < count; ++i) {
        char* end = nullptr;
        const float value = strtof_l(at, &end, cLocale());
        if (end == at || !std::isfinite(value)) {
            return i;
        }
        values[i] = value;
        at = end;
    }
    return count;
}
