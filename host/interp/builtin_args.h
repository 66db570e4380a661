// Argument reading for the runner's built-ins.
#pragma once

#include "host/script/exceptions.h"
#include "host/script/values.h"

// The number of positional arguments: the entries before the keyword marker.
inline int positionalArgCount(Value** arg_list, int count) {
    int given = 0;
    while (given < count && arg_list[given] != &keyarg_marker)
        ++given;
    return given;
}

// Throws ArgCountError(name, expected, given) unless the call has exactly
// `expected` positional arguments; keywords may follow.
inline void checkBuiltinArgs(const TextChar* name, int expected, Value** arg_list, int count) {
    const int given = positionalArgCount(arg_list, count);
    if (given != expected)
        throw ArgCountError(name, expected, given);
}
