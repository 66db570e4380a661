// The later builds' unit vector: no upper bound on the length. Only a
// vanishing or non-finite length gives zero (an infinite component would
// otherwise leave NaN in the direction).
#include <cmath>

#include "geometry/math/point3d.h"
#include "geometry/math/point_tolerances.h"

Point3d Point3d::normalized() const {
    double l = length();
    if (std::isinf(l))
        l = std::hypot(x, y, z);  // the squares overflowed; hypot scales first
    if (!(l >= Tolerance::kNoLength) || !std::isfinite(l))
        return {};
    return *this / l;
}
