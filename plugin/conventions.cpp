/*
 * Checks positional argument counts, prints formatted listener lines, and copies point arrays out
 * of script values, reporting rejected ones through that printing.
 */
#include "plugin/conventions.h"

#include "host/script/fpvalue.h"
#include "host/script/listener.h"
#include "host/text/text_format.h"

void checkArgCount(const TextChar* name, int expected, Value** arg_list, int count) {
    if (count == expected) return;
    // The count test comes first so that the entry at expected exists when read.
    if (count > expected && arg_list[expected] == &keyarg_marker) return;
    // With expected 2 and entries a, marker, name, value, given ends at 1.
    int given = 0;
    while (given < count && arg_list[given] != &keyarg_marker) ++given;
    throw ArgCountError(name, expected, given);
}

void listenerPrint(const TextChar* format, ...) {
    va_list args;
    va_start(args, format);
    const Text text = formatTextV(format, args);
    va_end(args);
    currentListener()->puts(text);
}

bool pointTableArgument(Value* argument, std::vector<Point3>& points) {
    FPValue table;
    FPValueGuard freeTable(table);
    argument->to_fpvalue(table, FPType::Point3Tab);
    if (!table.p3_tab || table.p3_tab->size() <= 2) {
        listenerPrint(KT("array size most more then 3 items\n"));
        return false;
    }
    // Copied, since the guard frees the table on return.
    points = *table.p3_tab;
    return true;
}
