// Whether two points stand for one: the first builds compare each axis, the
// later builds the distance.
#pragma once

#include "geometry/math/point3d.h"

namespace first {
// Every axis differs by less than 1e-6 in single precision (Point3d's ==).
bool pointsEqual(const Point3d& a, const Point3d& b);
}  // namespace first
namespace later {
// The Euclidean distance is below 1e-10.
bool pointsEqual(const Point3d& a, const Point3d& b);
}  // namespace later
// The test of this build's generation: first:: in G1, later:: from G2 on.
bool pointsEqual(const Point3d& a, const Point3d& b);
