/*
 * Answers window rectangle queries by copying the rectangle the handle stores.
 */
#include "host/win/window_rect.h"

BOOL GetWindowRect(HWND window, RECT* rect) {
    if (!window || !rect)
        return FALSE;
    *rect = window->rect;
    return TRUE;
}
