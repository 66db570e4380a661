// The rules every primitive follows at the scripting boundary: the argument
// count check, keyword reading, array results and listener lines.
#pragma once

#include <vector>

#include "host/script/array_result.h"
#include "host/script/exceptions.h"
#include "host/script/keyargs.h"
#include "host/script/values.h"

// Accepts `count == expected`, or `count > expected` with the keyword marker
// at entry `expected`. Otherwise throws ArgCountError(name, expected, k), k
// being the index of the first keyword marker, or `count` when there is none.
void checkArgCount(const TextChar* name, int expected, Value** arg_list, int count);

// The keyword's value in the call, or `def` when absent.
inline Value* keyArg(Value** arg_list, int count, Value* name, Value* def) {
    return _get_key_arg_or_default(arg_list, count, name, def);
}

// Prints one line to the calling thread's listener (format as CharStream::printf).
void listenerPrint(const TextChar* format, ...);

// Reads an array argument through its Point3 table, which is freed before
// returning. With no table (not an array) or fewer than three points, prints
// "array size most more then 3 items\n" and returns false.
bool pointTableArgument(Value* argument, std::vector<Point3>& points);
