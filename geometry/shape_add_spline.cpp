// The first builds' rule for putting a spline into a Shape: only splines of
// more than one knot are kept.
#include "geometry/shape.h"
#include "geometry/spline.h"

bool Shape::addSpline(std::unique_ptr<Spline>& spline) {
    if (!ownsSplines() || !spline || spline->count() <= 1) {
        return false;
    }
    spline->setOwner(this);
    // Junctions belong to the graph of the Shape that held the spline before.
    spline->firstJunction = nullptr;
    spline->lastJunction = nullptr;
    m_splines.append(spline.release());
    return true;
}

bool Shape::listSpline(Spline* spline) {
    if (ownsSplines() || !spline || spline->count() <= 1) {
        return false;
    }
    m_splines.append(spline);
    return true;
}
