#include "plugin/number_text.h"

#include <charconv>

namespace {
// Enough for the longest fixed form: 309 integer digits, sign, point, ten decimals.
constexpr int kLongestFixed = 330;

Text asText(const char* first, const char* last) {
    return Text(first, last);
}
}  // namespace

// std::to_chars gives printf's digits without consulting the C library's
// locale, which the host may have changed.
Text formatDouble(double value) {
    char buffer[kLongestFixed];
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 10);
    return asText(buffer, result.ptr);
}

Text formatInt(int value) {
    char buffer[16];
    const auto result = std::to_chars(buffer, buffer + sizeof buffer, value);
    return asText(buffer, result.ptr);
}
