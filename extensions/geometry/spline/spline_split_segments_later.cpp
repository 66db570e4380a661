// The later builds' split of a spline into its segments: pieces numbered by
// segment, since the later copyAttributes copies no name.
#include "geometry/shape/shape.h"
#include "geometry/spline/segment_pieces.h"
#include "geometry/spline/spline.h"

std::unique_ptr<Shape> Spline::splitSegments() const {
    return segmentPieces(*this, true);
}
