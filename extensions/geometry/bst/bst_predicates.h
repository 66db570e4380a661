// Exact plan predicates of the Delaunay triangulation: a floating-point
// evaluation whose error bound decides the sign when it can, and an exact
// evaluation in expansion arithmetic when it cannot. Only x and y take part;
// coordinates must be finite, and every nonzero coordinate must lie within
// 2^-200 and 2^200 in magnitude (about 6e-61 to 1.6e60), so that products of
// four coordinate differences neither overflow nor leave the normal range.
#pragma once

#include "geometry/math/point3d.h"

// 1 when c lies left of a -> b (a, b, c counterclockwise), -1 when right,
// 0 when the three are collinear.
int orientationSign(const Point3d& a, const Point3d& b, const Point3d& c);

// For a, b, c counterclockwise: 1 when d lies inside their circle, -1 when
// outside, 0 on it; the signs swap for a, b, c clockwise. 0 also when a, b, c
// are collinear or two of the points coincide.
int inCircleSign(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d);

// inCircleSign with cocircular points decided by one fixed rule: of four
// cocircular points, the smallest (x, then y) counts as lying just outside
// the circle through the other three. This is the exact answer for points
// lifted onto the paraboloid z = x^2 + y^2 with the smallest raised by an
// infinitesimal, so every decision belongs to one triangulation. Never 0 for
// four distinct points with a, b, c not collinear.
int inCircleSignTieBroken(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d);
