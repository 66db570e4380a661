// Whether a point's three coordinates are all finite numbers (no NaN, no
// infinity): the check the curve code and the file writers share.
#pragma once

#include <cmath>

#include "geometry/math/point3d.h"

inline bool isFinite(const Point3d& p) {
    return std::isfinite(p.x) && std::isfinite(p.y) && std::isfinite(p.z);
}
