// Builds an array result under the value-local protection: the array is held
// in a one-value local frame while `fill` appends its elements (each element
// made fresh just before it is appended), then stored as the thread's current
// result and returned.
#pragma once

#include "host/script/array.h"
#include "host/script/collector.h"

template <typename Fill>
Value* buildArrayResult(int capacity, Fill fill) {
    OneValueLocal local;
    auto* array = new Array(capacity);
    local.value = array;
    fill(*array);
    setCurrentResult(array);
    return array;
}
