/*
 * Finds a keyword argument by scanning to the marker and then stepping through the pairs behind
 * it, comparing names by identity, which works because names are interned.
 */
#include "host/script/keyargs.h"

Value* _get_key_arg_or_default(Value** arg_list, int count, Value* name, Value* def) {
    int i = 0;
    while (i < count && arg_list[i] != &keyarg_marker) ++i;
    // Steps past the marker; without one, i is already count and the loop is skipped. For [a,
    // marker, name, v], i becomes 2 and arg_list[3] is returned. A last name without a value is
    // ignored.
    for (++i; i + 1 < count; i += 2) {
        if (arg_list[i] == name) return arg_list[i + 1];
    }
    return def;
}
