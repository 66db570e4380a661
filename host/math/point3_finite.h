// Whether a host point is finite: the check the stand-in host's own mesh code
// shares. The plug-in keeps its own (plugin/finite_frame.h), as it would
// against the real host, which offers none.
#pragma once

#include <cmath>

#include "host/math/point3.h"

// True when every coordinate of `p` is a finite number (no NaN, no infinity).
inline bool isFinitePoint3(const Point3& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
