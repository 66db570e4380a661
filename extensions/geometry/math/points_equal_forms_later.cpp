// The point equality of the second to fourth generations.
#include "geometry/math/points_equal.h"

bool pointsEqual(const Point3d& a, const Point3d& b) {
    return later::pointsEqual(a, b);
}
