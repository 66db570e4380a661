// The fillet between splines of the later builds.
#include "geometry/spline/spline_fillet.h"

bool filletSplines(Spline& a, Spline& b, Spline& s, double r, double tA, double tB,
                   bool tangentMode) {
    return later::filletSplines(a, b, s, r, tA, tB, tangentMode);
}
