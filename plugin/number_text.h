// Numbers as script text, always with a '.' decimal point whatever the
// process locale.
#pragma once

#include "host/text/host_text.h"

// Fixed notation with ten decimals ("%.10f"); every double in full.
Text formatDouble(double value);
// Decimal ("%d").
Text formatInt(int value);
