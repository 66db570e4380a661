// The first builds' removal of knots inside straight runs.
#include "geometry/spline.h"
#include "geometry/spline_collinear.h"

void Spline::removeCollinearKnots(int mask) {
    markCollinearKnots(*this, mask, false);
    removeDeletedKnots();
}
