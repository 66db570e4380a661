// The later builds' split of a spline into its segments: pieces numbered by
// segment, since the later copyAttributes copies no name.
#include "geometry/segment_pieces.h"
#include "geometry/shape.h"
#include "geometry/spline.h"

std::unique_ptr<Shape> Spline::splitSegments() const {
    return segmentPieces(*this, true);
}
