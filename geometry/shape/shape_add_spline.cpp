// The first builds' rule for putting a spline into a Shape: only splines of
// more than one knot are kept.
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

bool Shape::addSpline(std::unique_ptr<Spline>& spline) {
    return keepSpline(spline);
}
