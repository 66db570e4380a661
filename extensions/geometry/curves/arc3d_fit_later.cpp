// The later builds' three-point fit: the perpendicular bisectors are met in
// 3-D, so arcs in any plane fit.
#include "geometry/curves/arc3d.h"
#include "geometry/curves/segment_geometry.h"

Arc3d::Arc3d(const Point3d& a, const Point3d& b, const Point3d& c) : radius_(kUnfitRadius) {
    const Point3d u1 = (a - b).normalized();
    const Point3d u2 = (c - b).normalized();
    const Point3d n = u1.cross(u2).normalized();
    if (n.length() == 0.0)
        return;
    // Each bisector runs through a chord's midpoint, in the plane and across
    // the chord.
    const Point3d m1 = (a + b) / 2.0;
    const Point3d m2 = (b + c) / 2.0;
    Point3d centre;
    double s = 0.0, t = 0.0;
    if (!later::intersectLines(m1, m1 + n.cross(u1), m2, m2 + n.cross(u2), centre, s, t, false,
                               false, 0.001))
        return;
    setFromCentre(centre, a, b, c, u1, u2);
}
