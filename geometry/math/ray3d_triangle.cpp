#include <cmath>

#include "geometry/math/ray3d.h"

namespace {
// Below this the triangle's normal, or the ray's component along it, is taken
// as zero.
constexpr double kDegenerate = 0.001;
}  // namespace

bool Ray3d::intersectTriangle(const Point3d& a, const Point3d& b, const Point3d& c,
                              Point3d& hit) const {
    const Point3d u = b - a;
    const Point3d v = c - a;
    const Point3d normal = u.cross(v);
    if (normal.length() < kDegenerate)
        return false;
    const double h = direction.dot(normal);
    if (std::fabs(h) < kDegenerate)
        return false;
    hit = origin + direction * (-normal.dot(origin - a) / h);
    // Barycentric coordinates of the hit along u (beta) and v (gamma).
    const Point3d w = hit - a;
    const double uu = u.dot(u), vv = v.dot(v), uv = u.dot(v);
    const double wu = w.dot(u), wv = w.dot(v);
    const double d = uv * uv - uu * vv;
    const double beta = (uv * wv - vv * wu) / d;
    if (beta < 0.0 || beta > 1.0)
        return false;
    const double gamma = (uv * wu - uu * wv) / d;
    return gamma >= 0.0 && beta + gamma <= 1.0;
}
