// The later builds' ray hits with planes and triangles, with a one-sided test.
#include <cmath>

#include "geometry/math/point_tolerances.h"
#include "geometry/math/ray3d.h"

bool Ray3d::intersectPlane(const Ray3d& plane, Point3d& hit, bool oneSided) const {
    const Point3d& n = plane.direction;
    const double h = direction.dot(n);
    // Written as "not at least" so that a NaN direction misses as well.
    if (!(std::fabs(h) >= Tolerance::kNoLength) || (oneSided && h > 0.0))
        return false;
    const double e = (plane.origin - origin).dot(n);
    hit = e == 0.0 ? origin : origin + direction * (e / h);
    return true;
}

bool Ray3d::intersectTriangle(const Point3d& q0, const Point3d& q1, const Point3d& q2, Point3d& hit,
                              bool oneSided) const {
    const Point3d u = q1 - q0;
    const Point3d v = q2 - q0;
    const Point3d normal = u.cross(v);
    if (!(normal.length() >= Tolerance::kNoLength))
        return false;
    if (!intersectPlane(Ray3d(q0, normal.normalized()), hit, oneSided))
        return false;
    // Barycentric coordinates of the hit along u (s) and v (t).
    const Point3d w = hit - q0;
    const double uu = u.dot(u), vv = v.dot(v), uv = u.dot(v);
    const double wu = w.dot(u), wv = w.dot(v);
    const double d = uv * uv - uu * vv;
    const double s = (uv * wv - vv * wu) / d;
    if (!(s >= 0.0 && s <= 1.0))
        return false;
    const double t = (uv * wu - uu * wv) / d;
    return t >= 0.0 && s + t <= 1.0;
}

bool Ray3d::intersectTriangle(const Point3d* q, Point3d& hit, bool oneSided) const {
    return intersectTriangle(q[0], q[1], q[2], hit, oneSided);
}
