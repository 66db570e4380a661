/*
 * Keeps the separator in one function-local static shared by reader and setter; an empty optional
 * stands for an unreadable setting.
 */
#include "host/platform/user_locale.h"

namespace {
std::optional<char>& userSeparator() {
    static std::optional<char> separator = '.';
    return separator;
}
}  // namespace

bool readUserDecimalSeparator(char& separator) {
    if (!userSeparator()) {
        return false;
    }
    separator = *userSeparator();
    return true;
}

void setUserDecimalSeparator(std::optional<char> separator) {
    userSeparator() = separator;
}
