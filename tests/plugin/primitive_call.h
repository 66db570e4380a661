// Calling registered primitives by name, as a script does, and reading which
// of them a build registers.
#pragma once

#include <algorithm>
#include <stdexcept>
#include <string>
#include <utility>
#include <vector>

#include "host/script/primitive.h"
#include "host/script/values.h"

inline Value* callPrimitive(const char* name, std::vector<Value*> args) {
    Function* function = findFunction(fromUtf8(name));
    if (!function)
        throw std::runtime_error(std::string(name) + " is not registered");
    return function->apply(args.data(), static_cast<int>(args.size()));
}

// The call with `keywords` (name, value, ...) after the keyword marker, when
// there are any.
inline Value* callWithKeywords(const char* name, std::vector<Value*> args,
                               const std::vector<Value*>& keywords) {
    if (!keywords.empty()) {
        args.push_back(&keyarg_marker);
        args.insert(args.end(), keywords.begin(), keywords.end());
    }
    return callPrimitive(name, std::move(args));
}

// Those of `names` that are registered, in registration order.
inline std::vector<std::string> registeredAmong(const std::vector<std::string>& names) {
    std::vector<std::string> registered;
    for (Function* function : registeredFunctions()) {
        const std::string name = toUtf8(function->name);
        if (std::find(names.begin(), names.end(), name) != names.end())
            registered.push_back(name);
    }
    return registered;
}
