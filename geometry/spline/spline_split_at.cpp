// Splitting an open spline in two at a curve parameter.
#include "geometry/spline/spline.h"

namespace {
// A cut this close to a knot is made at the knot.
constexpr double kKnotTolerance = 0.001;
}  // namespace

bool Spline::splitAt(double t, Spline& other) {
    if (Closed || &other == this) {
        return false;
    }
    const int a = insertKnotAt(t, kKnotTolerance);
    if (a < 0) {
        return false;
    }
    other.refill();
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
