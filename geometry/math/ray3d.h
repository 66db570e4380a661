// Ray3d: an origin and a direction; also a plane, read as a point on it and
// its normal.
#pragma once

#include "geometry/math/point3d.h"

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
    // Hit with the triangle a, b, c (first builds). The line counts, so hits
    // behind the origin are hits; points on the triangle's sides are inside.
    // False for a triangle whose |(b - a) x (c - a)| is below 0.001 and for a
    // ray whose direction (any length) is within 0.001 of parallel to it in
    // dot product with that normal. `hit` is written with the plane's hit
    // before the inside test, so a ray missing the triangle leaves it there.
    bool intersectTriangle(const Point3d& a, const Point3d& b, const Point3d& c,
                           Point3d& hit) const;

    // The later builds' forms (G3-G4 only). Hit with `plane` (a point on it
    // and its normal): false when |d.n| < 1e-10 and, with `oneSided`, when
    // d.n > 0 (the ray runs along the normal, meeting the plane's back). A
    // ray starting in the plane hits at its origin; hits behind the origin
    // count.
    bool intersectPlane(const Ray3d& plane, Point3d& hit, bool oneSided) const;
    // Hit with the triangle q0, q1, q2, its sides included: false for a
    // triangle whose (q1 - q0) x (q2 - q0) is shorter than 1e-10, for a ray
    // parallel to it, and (with `oneSided`) for one meeting its back, whose
    // normal points along the ray. `hit` gets the plane's hit even when it
    // misses the triangle.
    bool intersectTriangle(const Point3d& q0, const Point3d& q1, const Point3d& q2, Point3d& hit,
                           bool oneSided) const;
    // The same for the three consecutive points at `q`.
    bool intersectTriangle(const Point3d* q, Point3d& hit, bool oneSided) const;
};
