/*
 * Keeps two process-wide sets, modules with thread calls disabled and keys held down, and answers
 * queries by membership.
 */
#include "host/win/win_shim.h"

#include <limits>
#include <set>

namespace {
std::set<HMODULE>& modulesWithoutThreadCalls() {
    // Never deleted, so the set stays usable while static destructors run at exit.
    static auto* modules = new std::set<HMODULE>;
    return *modules;
}

std::set<int>& heldKeys() {
    static auto* keys = new std::set<int>;
    return *keys;
}
}  // namespace

BOOL DisableThreadLibraryCalls(HMODULE module) {
    modulesWithoutThreadCalls().insert(module);
    return TRUE;
}

bool threadLibraryCallsDisabled(HMODULE module) {
    return modulesWithoutThreadCalls().count(module) != 0;
}

SHORT GetKeyState(int virtualKey) {
    return heldKeys().count(virtualKey) != 0 ? std::numeric_limits<SHORT>::min() : SHORT{0};
}

void setKeyHeld(int virtualKey, bool held) {
    if (held)
        heldKeys().insert(virtualKey);
    else
        heldKeys().erase(virtualKey);
}
