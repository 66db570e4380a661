// The host's progress bar as the stand-in keeps it: nothing is shown, every
// call is recorded, so tests can read the titles and percentages a primitive
// reported.
#pragma once

#include <vector>

#include "host/text/host_text.h"
#include "host/win/win_shim.h"

// The work function handed to Interface::ProgressStart.
using LPTHREAD_START_ROUTINE = DWORD (*)(LPVOID);

struct ProgressCall {
    enum Kind { Start, Update, End };
    Kind kind;
    // The title passed (empty for End, and for an Update without one).
    Text title;
    // The percentage of an Update; 0 otherwise.
    int percent = 0;
    // Whether a Start asked for a bar, an Update for the percentage shown.
    bool shown = false;
};
