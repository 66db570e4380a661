// The point equality of the first generation.
#include "geometry/math/points_equal.h"

bool pointsEqual(const Point3d& a, const Point3d& b) {
    return first::pointsEqual(a, b);
}
