#include "geometry/math/ray3d.h"

#include <cmath>

namespace {
// A ray whose component along the plane's normal is below this runs
// parallel to the plane.
constexpr double kParallelComponent = 1e-7;
}  // namespace

bool Ray3d::intersectPlane(const Ray3d& plane, Point3d& hit) const {
    const Point3d& n = plane.direction;
    const double g = direction.dot(n);
    if (std::fabs(g) < kParallelComponent)
        return false;
    const double b = n.dot(plane.origin - origin);
    if (b == 0.0) {
        hit = origin;
        return true;
    }
    if (g > 0.0)
        return false;
    hit = origin + direction * (b / g);
    return true;
}
