#include "geometry/math/points_equal.h"

namespace {
// Points closer than this are one point in the later builds.
constexpr double kEqualDistance = 1e-10;
}  // namespace

namespace first {
bool pointsEqual(const Point3d& a, const Point3d& b) {
    return a == b;
}
}  // namespace first

namespace later {
bool pointsEqual(const Point3d& a, const Point3d& b) {
    return (a - b).length() < kEqualDistance;
}
}  // namespace later
