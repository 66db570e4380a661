// The extension of a spline end to the nearest crossing ahead, which both
// generations' Shape::extendToIntersection run with their own rules for the
// splines probed and for a hit on the end itself.
#pragma once

#include "geometry/math/point3d.h"

class Shape;
class Spline;

// Extends the open spline `s` of `shape` from its last end (x > 0.5) or its
// first along its end tangent to the nearest crossing, in the XY plane, with
// another spline of `shape` that `probed` accepts (its 0.01-degree
// flattening), and adds a corner knot there (cache rebuilt, route graph
// dropped). Crossings behind the end, and those `onEnd(hit, end)` takes for
// the end itself, do not count. False, nothing changed, for a Closed or
// empty spline, one that is not the Shape's, a singular Transform or no
// crossing ahead.
bool extendSplineEnd(Shape& shape, Spline* s, double x, bool (*probed)(const Spline&),
                     bool (*onEnd)(const Point3d& hit, const Point3d& end));
