// Ray against triangle and plane in the host's single precision, shared by the
// ray and terrain primitives. Tolerances marked (double) are compared after widening.
#pragma once

#include <algorithm>
#include <cmath>
#include <limits>

#include "host/math/point3.h"
#include "host/math/ray.h"

// Hit of the line through `ray` with the triangle p0 p1 p2: 1 or 0.
// 0 for a degenerate triangle (|n| < 1e-8, double), a ray parallel to its
// plane (|n . dir| < 1e-8, double) or a meeting point that is not finite.
// Without `normal` the hit point is written once the plane is hit, also
// behind the origin or on the triangle's back, and a hit within 1e-4 of p0
// always counts. With `normal` the unit normal of (p1 - p0) x (p2 - p0) is
// written first, and hits on the back or behind the origin give 0 with
// `hit` unwritten.
int intersectRayTriangle(const Ray& ray, const Point3& p0, const Point3& p1, const Point3& p2,
                         Point3& hit, Point3* normal = nullptr);

// A ray sheared so that it runs along one axis: each corner then needs only
// its offset across the ray, and the side of an edge is a 2-D cross product
// computed from the edge's two corners alone, the same numbers for both faces
// that share it. Made once per ray.
class RayShear {
  public:
    // The ray's axis Z and the two across it, X and Y, as constants, so that a
    // walk over many triangles does not choose the axes again for each corner.
    // Not `Sheared` for a ray straight along Z (a vertical ray, the terrain's
    // usual one): its offsets are plain differences, three operations fewer
    // for each corner.
    template <int X, int Y, int Z, bool Sheared = true>
    struct Axes {};
    // A corner's offset across the sheared ray.
    struct Across {
        float x, y;
    };

    // `cornerScale` bounds the magnitude of every corner coordinate the ray
    // will be tested against; it lets most misses skip mayHitNear's own reach,
    // and a vertical ray the shear.
    RayShear(const Ray& ray, float cornerScale);

    // visit(Axes<X, Y, Z>()) for this ray's axes.
    template <typename Visit>
    decltype(auto) withAxes(Visit&& visit) const {
        switch (axes_) {
            case 0:
                return sheared_ ? visit(Axes<0, 1, 2>()) : visit(Axes<0, 1, 2, false>());
            case 1:
                return sheared_ ? visit(Axes<1, 0, 2>()) : visit(Axes<1, 0, 2, false>());
            case 2:
                return visit(Axes<1, 2, 0>());
            case 3:
                return visit(Axes<2, 1, 0>());
            case 4:
                return visit(Axes<2, 0, 1>());
            default:
                return visit(Axes<0, 2, 1>());
        }
    }

    template <int X, int Y, int Z, bool Sheared>
    Across across(Axes<X, Y, Z, Sheared>, const Point3& p) const {
        // Without shear its terms are zeros, which can change a difference only
        // in the sign of a zero, and no side or reach depends on that.
        if constexpr (!Sheared)
            return {component<X>(p) - component<X>(origin_),
                    component<Y>(p) - component<Y>(origin_)};
        const Point3 d = p - origin_;
        return {component<X>(d) - sx_ * component<Z>(d), component<Y>(d) - sy_ * component<Z>(d)};
    }

    // Where the ray passes the triangle of corners a b c seen along itself:
    // 1 inside, 2 on an edge or corner, 0 outside (or a triangle seen
    // edge-on, or NaN).
    static int sides(const Across& a, const Across& b, const Across& c) {
        const float u = edgeSide(c.x, c.y, b.x, b.y);
        const float v = edgeSide(a.x, a.y, c.x, c.y);
        const float w = edgeSide(b.x, b.y, a.x, a.y);
        // A side the float products give a sign has that sign exactly (their
        // roundings keep the order of the two products): sides of both signs
        // are outside whatever the others are, with no zero decided again.
        // (The tests are combined without branches: a walk meets misses and
        // hits in no order a predictor could learn.)
        if (((u > 0.0f) | (v > 0.0f) | (w > 0.0f)) & ((u < 0.0f) | (v < 0.0f) | (w < 0.0f)))
            return 0;
        // A zero may be rounding: decided again in double.
        if ((u == 0.0f) | (v == 0.0f) | (w == 0.0f))
            return sidesInDouble(a, b, c);
        // No side is zero, so they cannot cancel. NaN sides compare false both
        // ways: outside.
        const bool positive = (u > 0.0f) & (v > 0.0f) & (w > 0.0f);
        const bool negative = (u < 0.0f) & (v < 0.0f) & (w < 0.0f);
        return positive | negative ? 1 : 0;
    }

    // Whether a line passing `offset` (across itself) from the corner p0 may
    // still hit the plane within 1e-4 of it: the offset across a sheared ray
    // is at most sqrt(3) times the true distance (the ray's own axis is its
    // largest component), and the hit's rounding grows with the coordinates.
    bool mayHitNear(const Point3& p0, const Across& offset) const {
        const float squared = offset.x * offset.x + offset.y * offset.y;
        if (squared > farSquared_)
            return false;
        const float scale =
            std::max({std::fabs(p0.x), std::fabs(p0.y), std::fabs(p0.z), originScale_});
        return !(std::sqrt(squared) > 1.7320508f * (2e-4f + 1e-5f * scale));
    }

  private:
    // sides with all three edges from the same coordinates in double, where
    // the products are exact.
    static int sidesInDouble(const Across& a, const Across& b, const Across& c);
    template <int Axis>
    static float component(const Point3& p) {
        if constexpr (Axis == 0)
            return p.x;
        else if constexpr (Axis == 1)
            return p.y;
        else
            return p.z;
    }
    // The 2-D cross product that decides the side of an edge; also the double
    // fallback, so that both faces of an edge compute it from the same numbers.
    template <typename Real>
    static Real edgeSide(Real px, Real py, Real qx, Real qy) {
        return px * qy - py * qx;
    }

    Point3 origin_;
    // The largest magnitude of the origin's coordinates.
    float originScale_ = 0.0f;
    // A squared offset beyond mayHitNear's reach for every corner within the
    // corner scale (infinity when its square is beyond the float range).
    float farSquared_ = std::numeric_limits<float>::infinity();
    // Which of the six axis orders withAxes passes on.
    int axes_ = 0;
    float sx_ = 0.0f, sy_ = 0.0f;
    // False when withAxes passes the unsheared axes.
    bool sheared_ = true;
};

// The plane part of intersectRayTriangleWatertight, once `side` (RayShear::sides)
// is known: 1 inside (or within 1e-4 of p0), 2 on an edge or corner, 0 a miss.
int hitWatertightTriangle(const Ray& ray, const Point3& p0, const Point3& p1, const Point3& p2,
                          int side, Point3& hit);

// intersectRayTriangle without `normal`, its inside test made watertight: a
// line through an edge or corner shared by faces hits each of them, where
// rounding in the parameters could make it miss both. 1 inside (or within
// 1e-4 of p0), 2 on an edge or corner, 0 a miss; `hit` is written only on a
// hit, with the point intersectRayTriangle gives. `shear` is made from `ray`,
// `axes` are the ones its withAxes passes on.
template <typename ShearAxes>
int intersectRayTriangleWatertight(const Ray& ray, const RayShear& shear, ShearAxes axes,
                                   const Point3& p0, const Point3& p1, const Point3& p2,
                                   Point3& hit) {
    const RayShear::Across a = shear.across(axes, p0);
    const int side = RayShear::sides(a, shear.across(axes, p1), shear.across(axes, p2));
    // Most faces tested are missed: those far from the first corner need no
    // plane at all.
    if (side == 0 && !shear.mayHitNear(p0, a))
        return 0;
    return hitWatertightTriangle(ray, p0, p1, p2, side, hit);
}
// Hit of the segment from ray.p to ray.p + ray.dir with the triangle p1 p2 p3:
// 1 when the hit (written whenever the plane is met) is finite, lies on the
// segment and the angles it sees the corners under sum to 360 degrees within
// 1e-8.
int segmentTriangleAngleTest(const Ray& ray, const Point3& p1, const Point3& p2, const Point3& p3,
                             Point3& hit);
// Hit of the line through `ray` with the plane through p1 p2 p3: -1 when the
// points do not span a plane, 0 when the ray is parallel (|n . dir| < 1e-8,
// double) or the meeting point is not finite (an origin or parameter beyond
// single precision), 2 when it lies in the plane (nothing written in these),
// else 1 with `hit` written, also behind the origin.
int intersectRayPlane3(const Ray& ray, const Point3& p1, const Point3& p2, const Point3& p3,
                       Point3& hit);
