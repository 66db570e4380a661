/*
 * On process attach, keeps the module handle and turns off thread attach and detach calls.
 */
#include "host/win/win_shim.h"
#include "plugin/exports.h"

HINSTANCE hInstance = nullptr;

KALDER_EXPORT BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID) {
    if (reason == DLL_PROCESS_ATTACH) {
        hInstance = module;
        DisableThreadLibraryCalls(module);
    }
    return TRUE;
}
