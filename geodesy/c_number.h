// Reading decimal numbers from text independently of the process locale.
#pragma once

#include <string_view>

namespace GeoMath {

// The number at the start of `text`, read exactly as strtod reads it in the C
// locale (leading blanks and a sign allowed, the longest valid prefix counts,
// trailing text is ignored, no number gives 0, overflow gives ±HUGE_VAL),
// whatever locale the process has set.
double readCNumber(std::string_view text);

}  // namespace GeoMath
