// The first builds' three-point fit: the perpendicular bisectors are met in
// the XY plane.
#include "geometry/curves/arc3d.h"
#include "geometry/math/point_tolerances.h"

// Leaves the arc invalid at each early return, because the valid flag is set only by setFromCentre
// at the end, once a centre is known.
Arc3d::Arc3d(const Point3d& a, const Point3d& b, const Point3d& c) : radius_(kUnfitRadius) {
    const Point3d u1 = (a - b).normalized();
    const Point3d u2 = (c - b).normalized();
    Point3d n = u1.cross(u2);
    if (!(n.length() > Tolerance::kNoLength))
        return;
    n = n.normalized();
    const Point3d d1 = n.cross(u1).normalized();
    const Point3d d2 = n.cross(u2).normalized();
    const Point3d m1 = (a + b) / 2.0;
    const Point3d m2 = (b + c) / 2.0;
    const double k = d2.y * d1.x - d1.y * d2.x;
    if (k == 0.0)
        return;
    // For (1,0,0), (0,1,0), (-1,0,0), s is about 0.71 and leads from (0.5,0.5,0) to the centre
    // (0,0,0).
    const double s = (d2.y * (m2.x - m1.x) - (m2.y - m1.y) * d2.x) / k;
    setFromCentre(m1 + d1 * s, a, b, c, u1, u2);
}
