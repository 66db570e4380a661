// The first builds' removal of knots inside straight runs.
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_collinear.h"

void Spline::removeCollinearKnots(int mask) {
    markCollinearKnots(*this, mask, false);
    removeDeletedKnots();
}
