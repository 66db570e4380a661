// The script text type of this build: 8-bit below host release 15000, 16-bit
// units from 15000. KT("...") makes a literal of that type.
#pragma once

#include <string>
#include <string_view>

class QString;

#ifndef KALDER_TEXT_WIDTH
#error "KALDER_TEXT_WIDTH must be 8 or 16"
#endif

#if KALDER_TEXT_WIDTH == 16
using TextChar = char16_t;
#define KT(literal) u##literal
#else
using TextChar = char;
#define KT(literal) literal
#endif

using Text = std::basic_string<TextChar>;
using TextView = std::basic_string_view<TextChar>;

// 8-bit script text is taken as UTF-8; 16-bit text as UTF-16.
std::string toUtf8(TextView text);
Text fromUtf8(std::string_view utf8);
QString toQString(TextView text);
Text fromQString(const QString& text);
