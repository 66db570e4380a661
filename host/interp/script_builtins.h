// Functions the runner's script language has besides the registered
// primitives (print, format, scene building). They are not script globals of
// the host's registry, so they never mix with a plug-in's primitives.
#pragma once

#include "host/script/primitive.h"

class ScriptBuiltin {
public:
    ScriptBuiltin(const TextChar* name, PrimitiveFunction function);
    ~ScriptBuiltin();
    ScriptBuiltin(const ScriptBuiltin&) = delete;
    ScriptBuiltin& operator=(const ScriptBuiltin&) = delete;
    const Text name;
    const PrimitiveFunction function;
};

// The builtin of that name (case-insensitive), or null.
const ScriptBuiltin* findScriptBuiltin(TextView name);
