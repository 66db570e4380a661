// Argument reading for the runner's built-ins.
#pragma once

#include "host/script/array.h"
#include "host/script/exceptions.h"
#include "host/script/keyargs.h"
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

// The value of keyword `name`, or `def` when the call does not give it.
inline Value* keywordArg(Value** arg_list, int count, const TextChar* name, Value* def) {
    return _get_key_arg_or_default(arg_list, count, Name::intern(name), def);
}

// The value as a script array; anything else throws ConversionError("Array").
inline Array* toArray(Value* value) {
    if (!value->is_collection())
        throw ConversionError(value, KT("Array"));
    return static_cast<Array*>(value);
}
