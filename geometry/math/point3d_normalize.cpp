// The first builds' unit vector: both a vanishing and an overflowing length
// give the zero vector.
#include "geometry/math/point3d.h"
#include "geometry/math/point_tolerances.h"

Point3d Point3d::normalized() const {
    const double l = length();
    if (l < Tolerance::kNoLength || l > 1e13)
        return {};
    return *this / l;
}
