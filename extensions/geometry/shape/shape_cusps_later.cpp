// The later builds' cut of every spline of a Shape at its cusps.
#include "extensions/geometry/spline/spline_cusps.h"
#include "geometry/shape/shape.h"

std::unique_ptr<Shape> Shape::splitAtCusps(double angle) const {
    auto result = std::make_unique<Shape>();
    // The pieces lie in their spline's frame and keep its Transform, so under
    // this Shape's Transform they stand where the spline stood.
    result->Transform = Transform;
    result->steps = steps;
    for (const Spline* s : m_splines) {
        result->absorb(splitSplineAtCusps(*s, angle));
    }
    return result;
}
