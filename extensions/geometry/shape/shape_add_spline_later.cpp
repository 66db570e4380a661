// The later builds put any spline into a Shape, and copies of splines too.
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

bool Shape::addSpline(std::unique_ptr<Spline>& spline) {
    return adoptSpline(spline, 0);
}

void Shape::addSplineCopy(const Spline* spline) {
    if (!spline || !ownsSplines()) {
        return;
    }
    auto copy = std::make_unique<Spline>(*spline);
    adoptSpline(copy, 0);
}
