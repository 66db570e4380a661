// Reading and writing decimal numbers independently of the process locale.
#pragma once

#include <ios>
#include <locale>
#include <string_view>

namespace GeoMath {

// The number at the start of `text`, read exactly as strtod reads it in the C
// locale (leading blanks and a sign allowed, the longest valid prefix counts,
// trailing text is ignored, no number gives 0, overflow gives ±HUGE_VAL),
// whatever locale the process has set.
double readCNumber(std::string_view text);

// Reads and writes a stream's numbers in the C locale while it lives, whatever
// locale the stream had, and gives the stream its own locale back at the end.
class CLocaleScope {
  public:
    explicit CLocaleScope(std::ios_base& stream)
        : m_stream(stream), m_previous(stream.imbue(std::locale::classic())) {}
    ~CLocaleScope() { m_stream.imbue(m_previous); }
    CLocaleScope(const CLocaleScope&) = delete;
    CLocaleScope& operator=(const CLocaleScope&) = delete;

  private:
    std::ios_base& m_stream;
    std::locale m_previous;
};

}  // namespace GeoMath
