/*
 * Loads and unloads shared libraries through dlopen and dlclose, calling an exported DllMain in
 * between. Failed loads and unloads leave their text in a per-thread string that success does not
 * clear, so it is meaningful only after a failure on the same thread.
 */
#include "host/win/module_loader.h"

#include <dlfcn.h>

namespace {

thread_local std::string loaderError;

using DllMainFunction = BOOL (*)(HINSTANCE, DWORD, LPVOID);

BOOL callDllMain(HMODULE module, DWORD reason) {
    auto entry = reinterpret_cast<DllMainFunction>(dlsym(module, "DllMain"));
    // A module without a DllMain counts as attached.
    return entry ? entry(module, reason, nullptr) : TRUE;
}

}  // namespace

HMODULE loadModule(const std::string& path) {
    HMODULE module = dlopen(path.c_str(), RTLD_NOW | RTLD_LOCAL);
    if (!module) {
        const char* message = dlerror();
        loaderError = message ? message : "cannot load " + path;
        return nullptr;
    }
    if (!callDllMain(module, DLL_PROCESS_ATTACH)) {
        loaderError = path + ": DllMain refused to attach";
        dlclose(module);
        return nullptr;
    }
    return module;
}

bool unloadModule(HMODULE module) {
    if (!module) return false;
    // Detach must run while the module's code is still mapped.
    callDllMain(module, DLL_PROCESS_DETACH);
    if (dlclose(module) != 0) {
        const char* message = dlerror();
        loaderError = message ? message : "cannot unload module";
        return false;
    }
    return true;
}

void* moduleSymbol(HMODULE module, const char* name) { return module ? dlsym(module, name) : nullptr; }

std::string lastModuleError() { return loaderError; }
