// The first builds' closeness test: per axis.
#include <cmath>

#include "geometry/math/point3d.h"

bool Point3d::equalsWithin(const Point3d& p, double tolerance, bool flat) const {
    return std::fabs(x - p.x) < tolerance && std::fabs(y - p.y) < tolerance &&
           (flat || std::fabs(z - p.z) < tolerance);
}
