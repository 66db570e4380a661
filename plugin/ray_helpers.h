// Ray against triangle and plane in the host's single precision, shared by the
// ray and terrain primitives. Tolerances marked (double) are compared after widening.
#pragma once

#include "host/math/point3.h"
#include "host/math/ray.h"

// Hit of the line through `ray` with the triangle p0 p1 p2: 1 or 0.
// 0 for a degenerate triangle (|n| < 1e-8, double) or a ray parallel to its
// plane (|n . dir| < 1e-8, double). Without `normal` the hit point is written
// once the plane is hit, also behind the origin or on the triangle's back, and
// a hit within 1e-4 of p0 always counts. With `normal` the unit normal of
// (p1 - p0) x (p2 - p0) is written first, and hits on the back or behind the
// origin give 0 with `hit` unwritten.
int intersectRayTriangle(const Ray& ray, const Point3& p0, const Point3& p1, const Point3& p2,
                         Point3& hit, Point3* normal = nullptr);

// A ray sheared so that it runs along one axis: each corner then needs only
// its offset across the ray, and the side of an edge is a 2-D cross product
// computed from the edge's two corners alone, the same numbers for both faces
// that share it. Made once per ray.
class RayShear {
  public:
    explicit RayShear(const Ray& ray);
    // Where the ray passes the triangle seen along itself: 1 inside, 2 on an
    // edge or corner, 0 outside (or a triangle seen edge-on, or NaN).
    // With `firstOffset`, also how far the ray passes from p0 across itself.
    int sides(const Point3& p0, const Point3& p1, const Point3& p2,
              float* firstOffset = nullptr) const;

  private:
    Point3 origin_;
    int kx_ = 0, ky_ = 1, kz_ = 2;
    float sx_ = 0.0f, sy_ = 0.0f;
};
// intersectRayTriangle without `normal`, its inside test made watertight: a
// line through an edge or corner shared by faces hits each of them, where
// rounding in the parameters could make it miss both. 1 inside (or within
// 1e-4 of p0), 2 on an edge or corner, 0 a miss; `hit` is written only on a
// hit, with the point intersectRayTriangle gives. `shear` is made from `ray`.
int intersectRayTriangleWatertight(const Ray& ray, const RayShear& shear, const Point3& p0,
                                   const Point3& p1, const Point3& p2, Point3& hit);
// Hit of the segment from ray.p to ray.p + ray.dir with the triangle p1 p2 p3:
// 1 when the hit (written whenever the plane is met) lies on the segment and
// the angles it sees the corners under sum to 360 degrees within 1e-8.
int segmentTriangleAngleTest(const Ray& ray, const Point3& p1, const Point3& p2, const Point3& p3,
                             Point3& hit);
// Hit of the line through `ray` with the plane through p1 p2 p3: -1 when the
// points do not span a plane, 0 when the ray is parallel (|n . dir| < 1e-8,
// double), 2 when it lies in the plane (nothing written in both), else 1 with
// `hit` written, also behind the origin.
int intersectRayPlane3(const Ray& ray, const Point3& p1, const Point3& p2, const Point3& p3,
                       Point3& hit);
