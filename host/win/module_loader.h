// Loads a plug-in module as the host's loader does: the module's static
// initialisers run, then its DllMain with the process-attach reason. Unloading
// calls DllMain with process-detach, then runs the module's static destructors.
#pragma once

#include <string>

#include "host/win/win_shim.h"

// The module, or null with the loader's message in lastModuleError().
HMODULE loadModule(const std::string& path);
// Calls DllMain(detach) and unloads; false when the module cannot be unloaded.
bool unloadModule(HMODULE module);
// The exported symbol, or null.
void* moduleSymbol(HMODULE module, const char* name);
std::string lastModuleError();
