// Compiled once per host release: KALDER_HOST_RELEASE and KALDER_HOST_API
// come from the release table of the build.
#include "plugin/exports.h"

static_assert(KALDER_HOST_RELEASE >= 11900 && KALDER_HOST_API > 0, "unknown host release");

KALDER_EXPORT const TextChar* LibDescription() { return KT("Brev MAXscript DLX"); }

KALDER_EXPORT void LibInit() {}

KALDER_EXPORT ULONG LibVersion() {
    return (static_cast<ULONG>(KALDER_HOST_RELEASE) << 16) | (KALDER_HOST_API << 8);
}

// Releases 16000 to 21000 have no LibInitialize or LibShutdown in their protocol.
#if KALDER_HOST_RELEASE < 16000 || KALDER_HOST_RELEASE >= 22000
KALDER_EXPORT int LibInitialize() { return 1; }
KALDER_EXPORT int LibShutdown() { return 1; }
#endif
