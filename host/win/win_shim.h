// The few Windows types and calls the plug-in uses, on this platform.
#pragma once

using BOOL = int;
using DWORD = unsigned long;
using ULONG = unsigned long;
using HINSTANCE = void*;
using HMODULE = void*;
using LPVOID = void*;
using SHORT = short;

#ifndef TRUE
#define TRUE 1
#define FALSE 0
#endif

constexpr DWORD DLL_PROCESS_DETACH = 0;
constexpr DWORD DLL_PROCESS_ATTACH = 1;
constexpr DWORD DLL_THREAD_ATTACH = 2;
constexpr DWORD DLL_THREAD_DETACH = 3;

// Stops thread attach and detach notifications for the module; returns TRUE.
BOOL DisableThreadLibraryCalls(HMODULE module);
// True after DisableThreadLibraryCalls was called for the module.
bool threadLibraryCallsDisabled(HMODULE module);

// Virtual key of either SHIFT key.
constexpr int VK_SHIFT = 0x10;
// The key's state: the high bit (the value is negative) while it is held.
SHORT GetKeyState(int virtualKey);
// Holds or releases a key, for tests and the runner: there is no keyboard.
void setKeyHeld(int virtualKey, bool held);
