/*
 * Tests whether two points coincide, by Point3d's own equality or by distance.
 */
#include "geometry/math/points_equal.h"

#include "geometry/math/point_tolerances.h"

namespace first {
bool pointsEqual(const Point3d& a, const Point3d& b) {
    return a == b;
}
}  // namespace first

namespace later {
bool pointsEqual(const Point3d& a, const Point3d& b) {
    // Strict: a gap of exactly 1e-10 counts as different.
    return (a - b).length() < Tolerance::kSamePoint;
}
}  // namespace later
