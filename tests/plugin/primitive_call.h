// Calling a registered primitive by name, as a script does.
#pragma once

#include <vector>

#include "host/script/value.h"

// The primitive's result for the arguments; throws std::runtime_error when no
// function of that name is registered, and passes on what the primitive throws.
Value* callPrimitive(const char* name, std::vector<Value*> args);
