#include "host/script/values.h"
#include "plugin/primitives.h"

// Scripts call Kalder() to learn whether the plug-in is loaded; it accepts and
// ignores any arguments.
Value* Kalder_cf(Value**, int) { return &true_value; }
