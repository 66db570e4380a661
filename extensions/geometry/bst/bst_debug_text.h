// The text of the bst library's debug lines, apart from printing, so that the
// lines read the same whatever locale the process has set.
#pragma once

#include <string>

// `value` with one decimal and '.' as decimal point, as "%.1f" in the C locale.
std::string bstFixed1(double value);
// Writes `line` to standard output as it stands.
void bstPrint(const std::string& line);
