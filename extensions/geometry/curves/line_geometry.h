// Line, corner and box helpers of the later builds (G3-G4 only: the first
// builds' code never calls them). Directions need not have unit length
// unless stated; coordinates are whatever frame the caller works in.
#pragma once

#include "geometry/math/point3d.h"

struct Quat3d;

// The foot of `p` on the line a-b and its distance from `p` (x and y only
// with `flat`, where z differences count as 0 and the foot keeps a's z). A
// point on the line is its own foot, at distance 0. True when the foot lies
// between a and b or at an end. A segment shorter than 1e-10 has no line:
// the foot is a, the distance that to a, and the result false.
bool footOnSegment(const Point3d& p, const Point3d& a, const Point3d& b, double& distance,
                   Point3d& foot, bool flat);

// Distance from `p` to the infinite line through a and b; `foot`, when
// given, gets the foot. A segment shorter than 1e-10 gives the distance to a
// and foot a.
double pointLineDistance(const Point3d& p, const Point3d& a, const Point3d& b,
                         Point3d* foot = nullptr);

// The corner `p` offset sideways by `distance`: `in` points back along the
// incoming path, `out` on along the outgoing one, `normal` is the plane's
// normal; with normal (0, 0, 1) a positive distance lies to the left of the
// travel. Where the two offset lines do not meet (parallel, or a direction
// shorter than 0.001) the result is p moved by `distance` along
// unit(in x normal), or unit(normal x out) when that is zero, or p itself.
Point3d offsetCorner(double distance, const Point3d& p, const Point3d& in, const Point3d& out,
                     const Point3d& normal);

// The centre of the circle of radius `radius` touching both legs of the
// corner `p`, whose unit directions u and v point away from it along the
// legs; with `useSine` clear, u and v are taken as pointing into the corner
// and the cosine of the half angle is used instead. `radius` becomes the
// distance from the corner to either touching point, `angle` (when given)
// the angle between u and v. A half angle whose sine (cosine) is at most
// 1e-10 leaves the centre at p and the radius as it was.
Point3d filletCenter(const Point3d& p, const Point3d& u, const Point3d& v, double& radius,
                     bool useSine, double* angle = nullptr);

// True when each of x, y (and z unless `flat`) lies within [min, max].
bool boxContains(const Point3d& p, const Point3d& min, const Point3d& max, bool flat);

// `t` clamped into [0, 1] (the in-place form is clampParameter).
inline double clamp01(double t) {
    return t < 0.0 ? 0.0 : (t > 1.0 ? 1.0 : t);
}

// `p` turned by `q` as Quat3d::rotate does.
Point3d rotatePoint(const Point3d& p, const Quat3d& q);
