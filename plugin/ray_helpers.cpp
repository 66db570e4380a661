#include "plugin/ray_helpers.h"

#include <algorithm>
#include <cmath>

#include "geometry/math/angles.h"
#include "plugin/finite_frame.h"

namespace {
// A normal length or a normal-direction dot product, worked out in single
// precision, below this is none: the triangle is degenerate or the ray runs
// parallel to its plane.
constexpr double kParallelInFloat = 1e-8;
// A hit closer than this to a triangle's first corner counts as inside it, in
// the plain and the watertight test alike.
constexpr float kAtFirstCorner = 1e-4f;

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

// The plane part of the triangle tests: false for a degenerate triangle, a
// ray parallel to its plane or a meeting point that is not finite (`hit`
// then unwritten); otherwise `hit` is where the line meets the plane. With
// `normal` it is written, and hits on the back or behind the origin are
// refused before `hit` is written.
bool hitTrianglePlane(const Ray& ray, const Point3& p0, const Point3& n, Point3& hit,
                      Point3* normal) {
    if (static_cast<double>(Length(n)) < kParallelInFloat)
        return false;
    if (normal)
        *normal = Normalize(n);
    const float den = n % ray.dir;
    if (std::fabs(static_cast<double>(den)) < kParallelInFloat)
        return false;
    const float r = -(n % (ray.p - p0)) / den;
    if (normal && (den > 0.0f || r < 0.0f))
        return false;
    const Point3 meeting = ray.p + ray.dir * r;
    if (!isFinite(meeting))
        return false;
    hit = meeting;
    return true;
}

}  // namespace

int intersectRayTriangle(const Ray& ray, const Point3& p0, const Point3& p1, const Point3& p2,
                         Point3& hit, Point3* normal) {
    const Point3 e1 = p1 - p0, e2 = p2 - p0;
    if (!hitTrianglePlane(ray, p0, e1 ^ e2, hit, normal))
        return 0;
    const Point3 w = hit - p0;
    if (Length(w) < kAtFirstCorner)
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

RayShear::RayShear(const Ray& ray, float cornerScale)
    : origin_(ray.p),
      originScale_(std::max({std::fabs(ray.p.x), std::fabs(ray.p.y), std::fabs(ray.p.z)})) {
    // The reach grows with the scale through rounded products and sums, none
    // of which can shrink it; twice the largest reach leaves room for the
    // rounding of the square root and the squares.
    const float reach = 1.7320508f * (2e-4f + 1e-5f * std::max(cornerScale, originScale_));
    farSquared_ = 4.0f * reach * reach;
    const float ax = std::fabs(ray.dir.x), ay = std::fabs(ray.dir.y), az = std::fabs(ray.dir.z);
    const int kz = az >= ax && az >= ay ? 2 : (ay >= ax ? 1 : 0);
    int kx = (kz + 1) % 3;
    int ky = (kx + 1) % 3;
    // Keeps the sides' signs (the winding) when the ray runs down its axis.
    const bool down = ray.dir[kz] < 0.0f;
    if (down)
        std::swap(kx, ky);
    // withAxes's cases: Z = 2, 0, 1 in turn, each in its upward then downward order.
    axes_ = (kz == 2 ? 0 : kz == 0 ? 2 : 4) + (down ? 1 : 0);
    sx_ = ray.dir[kx] / ray.dir[kz];
    sy_ = ray.dir[ky] / ray.dir[kz];
    // Unsheared only where no corner's difference from the origin can
    // overflow: an infinite difference times the zero shear makes the sheared
    // offset NaN, where the plain one would be a number.
    sheared_ =
        !(kz == 2 && sx_ == 0.0f && sy_ == 0.0f && std::isfinite(cornerScale + originScale_));
}

int RayShear::sidesInDouble(const Across& a, const Across& b, const Across& c) {
    const double u = edgeSide<double>(c.x, c.y, b.x, b.y);
    const double v = edgeSide<double>(a.x, a.y, c.x, c.y);
    const double w = edgeSide<double>(b.x, b.y, a.x, a.y);
    // Also outside for NaN sides, which compare false both ways.
    const bool inside = (u >= 0.0 && v >= 0.0 && w >= 0.0) || (u <= 0.0 && v <= 0.0 && w <= 0.0);
    if (!inside || u + v + w == 0.0)
        return 0;
    return u == 0.0 || v == 0.0 || w == 0.0 ? 2 : 1;
}

int hitWatertightTriangle(const Ray& ray, const Point3& p0, const Point3& p1, const Point3& p2,
                          int side, Point3& hit) {
    Point3 p;
    if (!hitTrianglePlane(ray, p0, (p1 - p0) ^ (p2 - p0), p, nullptr))
        return 0;
    if (side == 0 && !(Length(p - p0) < kAtFirstCorner))
        return 0;
    hit = p;
    return side == 0 ? 1 : side;
}

int segmentTriangleAngleTest(const Ray& ray, const Point3& p1, const Point3& p2, const Point3& p3,
                             Point3& hit) {
    const Point3 n = Normalize((p2 - p1) ^ (p3 - p1));
    const float e = n % ray.dir;
    if (std::fabs(static_cast<double>(e)) < kParallelInFloat)
        return 0;
    const double f = static_cast<double>(n % (p1 - ray.p)) / e;
    hit = ray.p + ray.dir * static_cast<float>(f);
    if (!(f >= 0.0 && f <= 1.0) || !isFinite(hit))
        return 0;
    double u1[3], u2[3], u3[3];
    unitTowards(hit, p1, u1);
    unitTowards(hit, p2, u2);
    unitTowards(hit, p3, u3);
    // The degree factor in double precision: the single-precision one (57.29577951471995)
    // alone puts a full turn 1.03e-8 degrees away from 360 and so never passes.
    const double degrees = (angleBetween(u1, u2) + angleBetween(u2, u3) + angleBetween(u3, u1)) *
                           Angle::kDegreesPerRadian;
    return std::fabs(degrees - 360.0) <= 1e-8 ? 1 : 0;
}

int intersectRayPlane3(const Ray& ray, const Point3& p1, const Point3& p2, const Point3& p3,
                       Point3& hit) {
    const Point3 n = (p2 - p1) ^ (p3 - p1);
    if (n.x == 0.0f && n.y == 0.0f && n.z == 0.0f)
        return -1;
    const float den = n % ray.dir;
    const float num = -(n % (ray.p - p1));
    if (std::fabs(static_cast<double>(den)) < kParallelInFloat)
        return num == 0.0f ? 2 : 0;
    const Point3 meeting = ray.p + ray.dir * (num / den);
    if (!isFinite(meeting))
        return 0;
    hit = meeting;
    return 1;
}
