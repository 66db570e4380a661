// The first builds' split of a spline into its segments: the pieces keep the
// spline's name, which the first copyAttributes copies.
#include "geometry/shape/shape.h"
#include "geometry/spline/segment_pieces.h"
#include "geometry/spline/spline.h"

std::unique_ptr<Shape> Spline::splitSegments() const {
    return segmentPieces(*this, false);  // a piece whose knots merged is dropped
}
