/*
 * Expands printf-style formats into the build's text type in one pass. Each % sequence is parsed
 * into flags, width, precision and length, and rebuilt alongside as a narrow spec string. Numbers
 * go through the C library with that spec, while %s and %c are padded here from the parsed values,
 * because the C library's %s cannot read 16-bit text. Arguments are taken from the va_list in
 * format order, so the types the caller passes must match the format.
 */
#include "host/text/text_format.h"

#include <cstddef>
#include <cstdio>
#include <string>

namespace {

bool isFlag(TextChar c) { return c == '-' || c == '+' || c == ' ' || c == '#' || c == '0'; }
bool isDigit(TextChar c) { return c >= '0' && c <= '9'; }

// Formats one numeric conversion through the C library and widens the result.
template <typename T>
void appendNumber(Text& out, const std::string& spec, T value) {
    // The first call only measures, so no length limit is needed; %.0d of zero measures 0 and adds
    // nothing.
    const int needed = std::snprintf(nullptr, 0, spec.c_str(), value);
    if (needed <= 0) return;
    std::string buffer(static_cast<size_t>(needed) + 1, '\0');
    std::snprintf(buffer.data(), buffer.size(), spec.c_str(), value);
    buffer.resize(static_cast<size_t>(needed));
    out.append(buffer.begin(), buffer.end());
}

// Pads a text argument to the given width, honouring '-' and a precision.
void appendText(Text& out, const TextChar* text, bool leftAlign, int width, int precision) {
    // A null argument prints as (null), still subject to precision and width.
    Text value = text ? Text(text) : Text(KT("(null)"));
    if (precision >= 0 && value.size() > static_cast<size_t>(precision)) value.resize(precision);
    // Width is a minimum, applied after the precision cut: %5.2s of "abc" gives three spaces and
    // "ab".
    const size_t padding = width > 0 && static_cast<size_t>(width) > value.size()
                               ? static_cast<size_t>(width) - value.size()
                               : 0;
    if (!leftAlign) out.append(padding, TextChar(' '));
    out += value;
    if (leftAlign) out.append(padding, TextChar(' '));
}

}  // namespace

Text formatText(const TextChar* format, ...) {
    va_list args;
    va_start(args, format);
    Text result = formatTextV(format, args);
    va_end(args);
    return result;
}

Text formatTextV(const TextChar* format, va_list args) {
    Text out;
    if (!format) return out;
    for (const TextChar* p = format; *p; ++p) {
        if (*p != '%') {
            out += *p;
            continue;
        }
        // start stays on the % so that the default case can copy the sequence back.
        const TextChar* start = p++;
        std::string spec = "%";
        bool leftAlign = false;
        while (isFlag(*p)) {
            leftAlign = leftAlign || *p == '-';
            spec += static_cast<char>(*p++);
        }
        int width = 0;
        if (*p == '*') {
            // A * takes its int before the value it applies to, so it must be read here; its
            // digits go into spec because the C library receives only the value.
            width = va_arg(args, int);
            spec += std::to_string(width);
            ++p;
        } else {
            while (isDigit(*p)) {
                width = width * 10 + (*p - '0');
                spec += static_cast<char>(*p++);
            }
        }
        // -1 means no precision was given; a lone '.' means 0, which cuts a %s argument to
        // nothing.
        int precision = -1;
        if (*p == '.') {
            spec += static_cast<char>(*p++);
            precision = 0;
            if (*p == '*') {
                precision = va_arg(args, int);
                spec += std::to_string(precision);
                ++p;
            } else {
                while (isDigit(*p)) {
                    precision = precision * 10 + (*p - '0');
                    spec += static_cast<char>(*p++);
                }
            }
        }
        // 1 for l, 2 for ll, 3 for z. The modifiers stay out of spec because integers are widened
        // before printing.
        int longs = 0;
        while (*p == 'l' || *p == 'h' || *p == 'z') {
            if (*p == 'l') ++longs;
            if (*p == 'z') longs = 3;
            ++p;
        }
        const TextChar conversion = *p;
        switch (conversion) {
            case '%':
                out += TextChar('%');
                break;
            case 's':
                appendText(out, va_arg(args, const TextChar*), leftAlign, width, precision);
                break;
            case 'c': {
                const TextChar c[2] = {static_cast<TextChar>(va_arg(args, int)), 0};
                appendText(out, c, leftAlign, width, -1);
                break;
            }
            case 'd':
            case 'i':
                // va_arg must name the type the caller passed, so the length picks the read; the
                // value is then widened and one suffix serves all. %05d with 42 becomes %05lld and
                // gives 00042.
                spec += "lld";
                if (longs == 3) {
                    appendNumber(out, spec, static_cast<long long>(va_arg(args, ptrdiff_t)));
                } else if (longs > 0) {
                    appendNumber(out, spec, longs == 1 ? static_cast<long long>(va_arg(args, long))
                                                       : va_arg(args, long long));
                } else {
                    appendNumber(out, spec, static_cast<long long>(va_arg(args, int)));
                }
                break;
            case 'u':
            case 'x':
            case 'X':
            case 'o':
                // Reading as unsigned widens without sign extension, so 4294967295 under %x gives
                // ffffffff.
                spec += "ll";
                spec += static_cast<char>(conversion);
                if (longs == 3) {
                    appendNumber(out, spec, static_cast<unsigned long long>(va_arg(args, size_t)));
                } else if (longs > 0) {
                    appendNumber(out, spec,
                                 longs == 1 ? static_cast<unsigned long long>(va_arg(args, unsigned long))
                                            : va_arg(args, unsigned long long));
                } else {
                    appendNumber(out, spec, static_cast<unsigned long long>(va_arg(args, unsigned)));
                }
                break;
            case 'f':
            case 'F':
            case 'e':
            case 'E':
            case 'g':
            case 'G':
            case 'a':
            case 'A':
                spec += static_cast<char>(conversion);
                appendNumber(out, spec, va_arg(args, double));
                break;
            case 'p':
                spec += 'p';
                appendNumber(out, spec, va_arg(args, void*));
                break;
            default:
                // Unknown or truncated conversion: keep the text as written.
                out.append(start, conversion ? p + 1 : p);
                // Here p is on the terminator, and returning keeps the loop's ++p from stepping
                // past it: "50%" comes out as "50%".
                if (!conversion) return out;
                break;
        }
    }
    return out;
}
