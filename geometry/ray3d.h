// Ray3d: an origin and a direction; also a plane, read as a point on it and
// its normal.
#pragma once

#include "geometry/point3d.h"

struct Ray3d {
    Point3d origin;
    Point3d direction;

    Ray3d() = default;
    Ray3d(const Point3d& origin, const Point3d& direction) : origin(origin), direction(direction) {}

    // Hit with `plane` (origin = a point on it, direction = its normal; neither
    // vector needs unit length). False when the ray is parallel (|d.n| < 1e-7)
    // or runs along the normal (d.n > 0) without starting in the plane. A ray
    // starting in the plane hits at its origin; a plane behind the origin is
    // hit too (the line, not only the half-line, counts).
    bool intersectPlane(const Ray3d& plane, Point3d& hit) const;
};
