// The user's locale settings that the geodata library reads from the
// platform. There is no user locale on this platform: the stand-in answers
// what tests and the runner set.
#pragma once

#include <optional>

// Writes the first character of the user locale's decimal separator and
// returns true; false, with nothing written, when the setting cannot be read.
bool readUserDecimalSeparator(char& separator);
// Sets what readUserDecimalSeparator answers from now on: the separator, or
// (std::nullopt) that the setting cannot be read. At start it answers '.'.
void setUserDecimalSeparator(std::optional<char> separator);
