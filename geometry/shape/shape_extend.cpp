// The first builds' extension of a spline end: every other spline is probed,
// and a hit on the end is one within 1e-6 per coordinate.
#include "geometry/shape/shape.h"
#include "geometry/shape/shape_extend_end.h"

namespace {
bool everySpline(const Spline&) {
    return true;
}
bool onEndPerCoordinate(const Point3d& hit, const Point3d& end) {
    return hit == end;
}
}  // namespace

bool Shape::extendToIntersection(Spline* s, double x) {
    return extendSplineEnd(*this, s, x, everySpline, onEndPerCoordinate);
}
