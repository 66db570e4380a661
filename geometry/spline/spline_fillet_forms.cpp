// The fillet between splines each generation uses.
#include "geometry/spline/spline_fillet.h"

bool filletSplines(Spline& a, Spline& b, Spline& s, double r, double tA, double tB,
                   bool tangentMode) {
    return !tangentMode && first::filletSplines(a, b, s, r, tA, tB);
}
