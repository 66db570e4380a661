// Window handles and window rectangles, as the viewport code reads them.
#pragma once

#include <cstdint>

#include "host/win/win_shim.h"

// 32 bits, as on the host's platform.
using LONG = std::int32_t;

// A rectangle in screen pixels: right and bottom lie just outside it.
struct RECT {
    LONG left = 0;
    LONG top = 0;
    LONG right = 0;
    LONG bottom = 0;
};

// A window of the stand-in: only its place on the screen.
struct HWND__ {
    RECT rect;
};
using HWND = HWND__*;

// Writes the window's rectangle in screen pixels and returns TRUE; FALSE, with
// nothing written, for a null window or rectangle.
BOOL GetWindowRect(HWND window, RECT* rect);
