// The later builds' extension of a spline end: removed and unpainted splines
// are not probed, and a hit on the end is one within 1e-10 of it.
#include "geometry/math/point_tolerances.h"
#include "geometry/shape/shape.h"
#include "geometry/shape/shape_extend_end.h"
#include "geometry/spline/spline.h"

namespace {
bool shownSpline(const Spline& s) {
    return !s.hasFlag(Flag::Removed | Flag::NotPainted);
}
bool onEndByDistance(const Point3d& hit, const Point3d& end) {
    return (hit - end).length() < Tolerance::kSamePoint;
}
}  // namespace

bool Shape::extendToIntersection(Spline* s, double x) {
    return extendSplineEnd(*this, s, x, shownSpline, onEndByDistance);
}
