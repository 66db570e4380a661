// The later builds' fillets of flagged corners, with handles exact for a
// circle.
#include <cmath>

#include "geometry/spline/spline.h"
#include "geometry/spline/spline_corner_fillets.h"

void Spline::filletFlaggedKnots(int mask) {
    // Each of the two pieces sweeps half the fillet.
    filletFlaggedCorners(*this, mask, [](double sweep, double radius) {
        return std::abs(4.0 / 3.0 * std::tan(sweep / 8.0) * radius);
    });
}
