#include "extensions/geometry/bst/bst_debug_text.h"

#include <charconv>
#include <cstdio>

std::string bstFixed1(double value) {
    // to_chars never consults the C library's locale, which Qt sets to the
    // user's at start-up; its digits are printf's.
    char buffer[400];  // the longest fixed form: 309 digits, sign, point, decimal
    const auto result =
        std::to_chars(buffer, buffer + sizeof buffer, value, std::chars_format::fixed, 1);
    return std::string(buffer, result.ptr);
}

void bstPrint(const std::string& line) {
    std::fwrite(line.data(), 1, line.size(), stdout);
}
