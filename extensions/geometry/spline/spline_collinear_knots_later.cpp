// The later builds' removal of knots inside straight runs: the run's ends
// are marked and keep straight handles towards it.
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_collinear.h"

void Spline::removeCollinearKnots(int mask) {
    markCollinearKnots(*this, mask, true);
    removeDeletedKnots();
}
