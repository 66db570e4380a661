// The first builds' fillets of every flagged knot.
#include "geometry/spline/spline.h"

bool Spline::filletFlaggedKnots(double r, int mask, int n) {
    if (n < 1)
        return false;
    bool all = true;
    for (int i = count() - 1; i >= 0; --i) {
        if (knot(i).hasFlag(mask))
            all = filletKnot(r, i, n) && all;
    }
    clearKnotFlags(mask);
    return all;
}
