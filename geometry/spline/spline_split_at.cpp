// Splitting an open spline in two at a curve parameter.
#include "geometry/curves/curve_tolerances.h"
#include "geometry/spline/spline.h"

bool Spline::splitAt(double t, Spline& other) {
    if (Closed || &other == this) {
        return false;
    }
    const int a = insertKnotAt(t, Tolerance::kNearKnot);
    if (a < 0) {
        return false;
    }
    other.refill();
    // The knot at the cut goes to both pieces: with 5 knots and a = 2, other gets knots 2 to 4 and
    // this spline keeps 0 to 2.
    for (int k = a; k < count(); ++k) {
        other.insertKnot(knot(k));
    }
    while (count() > a + 1) {
        removeKnot(count() - 1);
    }
    updateLengths();
    other.updateLengths();
    return true;
}
