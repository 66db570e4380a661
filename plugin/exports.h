// The host's extension protocol: the functions the host looks up by name.
#pragma once

#include "host/text/host_text.h"
#include "host/win/win_shim.h"

#define KALDER_EXPORT extern "C" __attribute__((visibility("default")))

// The plug-in's own module handle, stored on process attach.
extern HINSTANCE hInstance;

KALDER_EXPORT BOOL DllMain(HINSTANCE module, DWORD reason, LPVOID reserved);
KALDER_EXPORT const TextChar* LibDescription();
KALDER_EXPORT void LibInit();
// Host release << 16 | host API number << 8.
KALDER_EXPORT ULONG LibVersion();
KALDER_EXPORT int LibInitialize();
KALDER_EXPORT int LibShutdown();
