// The functions behind the registered primitives: each takes the call's
// argument vector and count and returns a script value, never null.
#pragma once

#include "host/script/value.h"

Value* Kalder_cf(Value** arg_list, int count);
