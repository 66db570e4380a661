/*
 * Runs a registered primitive by name on the given arguments and throws std::runtime_error when
 * the name is unknown.
 */
#include "tests/plugin/primitive_call.h"

#include <stdexcept>
#include <string>

#include "host/script/primitive.h"

Value* callPrimitive(const char* name, std::vector<Value*> args) {
    Function* function = findFunction(fromUtf8(name));
    if (!function)
        throw std::runtime_error(std::string(name) + " is not registered");
    return function->apply(args.data(), static_cast<int>(args.size()));
}
