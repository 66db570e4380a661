// bstPoint: a point with a flag word and an index, the record the point sort
// and weld work on (an index of -1 means none).
#pragma once

#include <cmath>

#include "geometry/math/custom_flag.h"
#include "geometry/math/point3d.h"

class bstPoint : public Point3d, public CustomFlag {
  public:
    int index = -1;

    bstPoint() = default;
    bstPoint(const Point3d& p, int index) : Point3d(p), index(index) {}
    bstPoint(double x, double y, double z) : Point3d(x, y, z) {}
    bstPoint(const bstPoint&) = default;
    bstPoint(bstPoint&&) = default;
    bstPoint& operator=(const bstPoint&) = default;
    bstPoint& operator=(bstPoint&&) = default;
    ~bstPoint() override = default;

    // Distance from the z axis, sqrt(x^2 + y^2). Taken when asked rather than
    // stored, since the weld moves points.
    double radius() const { return std::sqrt(x * x + y * y); }
    // Lexicographic order on x, then y, then z.
    bool less(const Point3d& other) const;
    bool greater(const Point3d& other) const;
    // Direction of (x, y) in degrees in [0, 360), counterclockwise from +x;
    // -1 for the origin and for a coordinate that leaves no direction (NaN,
    // or both infinite).
    double polarAngle() const;
};

// -1 when p comes before q in lexicographic x, y, z order, 1 when after, 0
// otherwise (equal, or not comparable through a NaN). Serves bstPoints too.
int comparePoints(const Point3d& p, const Point3d& q);
// p.x q.x + p.y q.y.
inline double dotXY(const Point3d& p, const Point3d& q) {
    return p.x * q.x + p.y * q.y;
}
