// The first builds' fillets of every flagged knot.
#include "geometry/spline/spline.h"

bool Spline::filletFlaggedKnots(double r, int mask, int n) {
    if (n < 1 || n > kMaxArcPieces)
        return false;
    int flagged = 0;
    for (int i = 0; i < count(); ++i) {
        if (knot(i).hasFlag(mask))
            ++flagged;
    }
    // Every fillet adds n knots.
    if (static_cast<double>(flagged) * n > kMaxSplineKnots - count())
        return false;
    bool all = true;
    for (int i = count() - 1; i >= 0; --i) {
        if (knot(i).hasFlag(mask))
            all = filletKnot(r, i, n) && all;
    }
    clearKnotFlags(mask);
    return all;
}
