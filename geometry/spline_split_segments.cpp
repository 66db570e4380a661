// The first builds' split of a spline into its segments.
#include "geometry/shape.h"
#include "geometry/spline.h"

std::unique_ptr<Shape> Spline::splitSegments() const {
    auto pieces = std::make_unique<Shape>();
    if (m_owner) {
        pieces->Transform = m_owner->Transform;
    }
    const int n = count();
    for (int i = 0; i < segmentCount(); ++i) {
        auto piece = newPlainSpline();
        piece->copyAttributes(*this);
        piece->clearFlags(Flag::Selected);
        piece->Closed = false;
        piece->insertKnot(knot(i));
        piece->insertKnot(knot((i + 1) % n));
        piece->knot(0).inVec = piece->firstPoint();
        piece->knot(piece->count() - 1).outVec = piece->lastPoint();
        piece->updateLengths();
        pieces->keepSpline(std::move(piece));  // a piece whose knots merged is dropped
    }
    return pieces;
}
