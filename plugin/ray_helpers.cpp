#include "plugin/ray_helpers.h"

#include <algorithm>
#include <cmath>

namespace {
constexpr double kParallel = 1e-8;

// The unit vector from `from` to `to`, formed in double so that the angle sum
// can meet its 1e-8 degree tolerance; float rounding alone is larger than that.
void unitTowards(const Point3& from, const Point3& to, double out[3]) {
    const double d[3] = {double(to.x) - from.x, double(to.y) - from.y, double(to.z) - from.z};
    const double l = std::sqrt(d[0] * d[0] + d[1] * d[1] + d[2] * d[2]);
    for (int i = 0; i < 3; ++i)
        out[i] = l > 0.0 ? d[i] / l : 0.0;
}

// Clamped so that opposite or equal directions (a hit on an edge) give pi
// or 0 instead of NaN from a dot product rounded past 1.
double angleBetween(const double a[3], const double b[3]) {
    return std::acos(std::clamp(a[0] * b[0] + a[1] * b[1] + a[2] * b[2], -1.0, 1.0));
}
}  // namespace

namespace {

// The plane part of the triangle tests: false for a degenerate triangle or a
// ray parallel to its plane; otherwise `hit` is where the line meets the
// plane. With `normal` it is written, and hits on the back or behind the
// origin are refused before `hit` is written.
bool hitTrianglePlane(const Ray& ray, const Point3& p0, const Point3& n, Point3& hit,
                      Point3* normal) {
    if (static_cast<double>(Length(n)) < kParallel)
        return false;
    if (normal)
        *normal = Normalize(n);
    const float den = n % ray.dir;
    if (std::fabs(static_cast<double>(den)) < kParallel)
        return false;
    const float r = -(n % (ray.p - p0)) / den;
    if (normal && (den > 0.0f || r < 0.0f))
        return false;
    hit = ray.p + ray.dir * r;
    return true;
}

// The 2-D cross product that decides the side of an edge; also the double
// fallback, so that both faces of an edge compute it from the same numbers.
template <typename Real>
Real edgeSide(Real px, Real py, Real qx, Real qy) {
    return px * qy - py * qx;
}

}  // namespace

int intersectRayTriangle(const Ray& ray, const Point3& p0, const Point3& p1, const Point3& p2,
                         Point3& hit, Point3* normal) {
    const Point3 e1 = p1 - p0, e2 = p2 - p0;
    if (!hitTrianglePlane(ray, p0, e1 ^ e2, hit, normal))
        return 0;
    const Point3 w = hit - p0;
    if (Length(w) < 1e-4f)
        return 1;
    const float uu = e1 % e1, uv = e1 % e2, vv = e2 % e2;
    const float wu = w % e1, wv = w % e2;
    const float d = uv * uv - uu * vv;
    const float s = (uv * wv - vv * wu) / d;
    // Written so that a NaN parameter (from a denominator lost to rounding)
    // is a miss rather than a hit.
    if (!(s >= 0.0f && s <= 1.0f))
        return 0;
    const float t = (uv * wu - uu * wv) / d;
    return t >= 0.0f && s + t <= 1.0f ? 1 : 0;
}

RayShear::RayShear(const Ray& ray) : origin_(ray.p) {
    const float ax = std::fabs(ray.dir.x), ay = std::fabs(ray.dir.y), az = std::fabs(ray.dir.z);
    kz_ = az >= ax && az >= ay ? 2 : (ay >= ax ? 1 : 0);
    kx_ = (kz_ + 1) % 3;
    ky_ = (kx_ + 1) % 3;
    // Keeps the sides' signs (the winding) when the ray runs down its axis.
    if (ray.dir[kz_] < 0.0f)
        std::swap(kx_, ky_);
    sx_ = ray.dir[kx_] / ray.dir[kz_];
    sy_ = ray.dir[ky_] / ray.dir[kz_];
}

int RayShear::sides(const Point3& p0, const Point3& p1, const Point3& p2,
                    float* firstOffset) const {
    const Point3 a = p0 - origin_, b = p1 - origin_, c = p2 - origin_;
    const float ax = a[kx_] - sx_ * a[kz_], ay = a[ky_] - sy_ * a[kz_];
    if (firstOffset)
        *firstOffset = std::sqrt(ax * ax + ay * ay);
    const float bx = b[kx_] - sx_ * b[kz_], by = b[ky_] - sy_ * b[kz_];
    const float cx = c[kx_] - sx_ * c[kz_], cy = c[ky_] - sy_ * c[kz_];
    double u = edgeSide(cx, cy, bx, by);
    double v = edgeSide(ax, ay, cx, cy);
    double w = edgeSide(bx, by, ax, ay);
    // A zero may be rounding: decide it again from the same coordinates in
    // double, where the products are exact.
    if (u == 0.0 || v == 0.0 || w == 0.0) {
        u = edgeSide<double>(cx, cy, bx, by);
        v = edgeSide<double>(ax, ay, cx, cy);
        w = edgeSide<double>(bx, by, ax, ay);
    }
    // Also outside for NaN sides, which compare false both ways.
    const bool inside = (u >= 0.0 && v >= 0.0 && w >= 0.0) || (u <= 0.0 && v <= 0.0 && w <= 0.0);
    if (!inside || u + v + w == 0.0)
        return 0;
    return u == 0.0 || v == 0.0 || w == 0.0 ? 2 : 1;
}

// How far the line must pass from the first corner before no hit on it can
// come within 1e-4 of that corner: the offset across a sheared ray is at most
// sqrt(3) times the true distance (the ray's own axis is its largest
// component), and the hit's rounding grows with the coordinates.
bool mayHitNearFirstCorner(const Ray& ray, const Point3& p0, float firstOffset) {
    const float scale = std::max({std::fabs(p0.x), std::fabs(p0.y), std::fabs(p0.z),
                                  std::fabs(ray.p.x), std::fabs(ray.p.y), std::fabs(ray.p.z)});
    return !(firstOffset > 1.7320508f * (2e-4f + 1e-5f * scale));
}

int intersectRayTriangleWatertight(const Ray& ray, const RayShear& shear, const Point3& p0,
                                   const Point3& p1, const Point3& p2, Point3& hit) {
    float firstOffset = 0.0f;
    const int side = shear.sides(p0, p1, p2, &firstOffset);
    // Most faces tested are missed: those far from the first corner need no
    // plane at all.
    if (side == 0 && !mayHitNearFirstCorner(ray, p0, firstOffset))
        return 0;
    Point3 p;
    if (!hitTrianglePlane(ray, p0, (p1 - p0) ^ (p2 - p0), p, nullptr))
        return 0;
    if (side == 0 && !(Length(p - p0) < 1e-4f))
        return 0;
    hit = p;
    return side == 0 ? 1 : side;
}

int segmentTriangleAngleTest(const Ray& ray, const Point3& p1, const Point3& p2, const Point3& p3,
                             Point3& hit) {
    const Point3 n = Normalize((p2 - p1) ^ (p3 - p1));
    const float e = n % ray.dir;
    if (std::fabs(static_cast<double>(e)) < kParallel)
        return 0;
    const double f = static_cast<double>(n % (p1 - ray.p)) / e;
    hit = ray.p + ray.dir * static_cast<float>(f);
    if (!(f >= 0.0 && f <= 1.0))
        return 0;
    double u1[3], u2[3], u3[3];
    unitTowards(hit, p1, u1);
    unitTowards(hit, p2, u2);
    unitTowards(hit, p3, u3);
    // The exact degree factor: the single-precision one (57.29577951471995)
    // alone puts a full turn 1.03e-8 degrees away from 360 and so never passes.
    const double degrees =
        (angleBetween(u1, u2) + angleBetween(u2, u3) + angleBetween(u3, u1)) * 57.29577951308232;
    return std::fabs(degrees - 360.0) <= 1e-8 ? 1 : 0;
}

int intersectRayPlane3(const Ray& ray, const Point3& p1, const Point3& p2, const Point3& p3,
                       Point3& hit) {
    const Point3 n = (p2 - p1) ^ (p3 - p1);
    if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f)
        return -1;
    const float den = n % ray.dir;
    const float num = -(n % (ray.p - p1));
    if (std::fabs(static_cast<double>(den)) < kParallel)
        return num == 0.0f ? 2 : 0;
    hit = ray.p + ray.dir * (num / den);
    return 1;
}
