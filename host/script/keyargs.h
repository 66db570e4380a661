// Keyword arguments: after the positional arguments a call may carry the
// keyword marker followed by (name, value) pairs.
#pragma once

#include "host/script/values.h"

// The value given for `name` in the keyword part of the call, or `def` when
// the name is absent.
Value* _get_key_arg_or_default(Value** arg_list, int count, Value* name, Value* def);
