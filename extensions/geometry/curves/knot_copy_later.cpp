// The later builds' copies: every field, the cached arc lengths too.
#include "geometry/curves/knot.h"

Knot::Knot(const Knot& other) = default;

Knot& Knot::operator=(const Knot& other) = default;
