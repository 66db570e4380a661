// The first builds' unit vector: both a vanishing and an overflowing length
// give the zero vector.
#include "geometry/math/point3d.h"

Point3d Point3d::normalized() const {
    const double l = length();
    if (l < 1e-10 || l > 1e13)
        return {};
    return *this / l;
}
