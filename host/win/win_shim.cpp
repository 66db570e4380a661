#include "host/win/win_shim.h"

#include <set>

namespace {
std::set<HMODULE>& modulesWithoutThreadCalls() {
    static auto* modules = new std::set<HMODULE>;
    return *modules;
}
}  // namespace

BOOL DisableThreadLibraryCalls(HMODULE module) {
    modulesWithoutThreadCalls().insert(module);
    return TRUE;
}

bool threadLibraryCallsDisabled(HMODULE module) {
    return modulesWithoutThreadCalls().count(module) != 0;
}
