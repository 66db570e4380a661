// Putting splines into a Shape's list: owning Shapes adopt them, borrowing
// ones only list them.
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

bool Shape::adoptSpline(std::unique_ptr<Spline>& spline, int minKnots) {
    if (!ownsSplines() || !spline || spline->count() < minKnots) {
        return false;
    }
    spline->setOwner(this);
    // Junctions belong to the graph of the Shape that held the spline before.
    spline->firstJunction = nullptr;
    spline->lastJunction = nullptr;
    m_splines.append(spline.release());
    return true;
}

bool Shape::keepSpline(std::unique_ptr<Spline>& spline) {
    return adoptSpline(spline, 2);
}

bool Shape::listSpline(Spline* spline) {
    if (ownsSplines() || !spline || spline->count() <= 1) {
        return false;
    }
    m_splines.append(spline);
    return true;
}
