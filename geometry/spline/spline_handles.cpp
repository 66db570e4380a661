// The first builds' handles for every knot.
#include "geometry/spline/spline.h"

namespace {
// Parameter distance of the curve points that handles are taken from.
constexpr double kStep = 0.001;
}  // namespace

void Spline::ensureHandles(bool flat, double tolerance) {
    if (!m_lengthValid)
        return;
    for (int i = 0; i < count(); ++i) {
        makeKnotAutomatic(i);
        Knot& k = knot(i);
        // The ends of an open spline point 1 unit beyond the curve along its
        // end tangents, whatever handles they had.
        if (!knotAtIndex(i + 1))
            k.outVec = k.point - (pointAt(1.0 - kStep) - k.point).normalized();
        else if (k.outVec.equalsWithin(k.point, tolerance, flat))
            k.outVec = pointAt(k.parameter + kStep);
        if (!knotAtIndex(i - 1))
            k.inVec = k.point - (pointAt(kStep) - k.point).normalized();
        else if (k.inVec.equalsWithin(k.point, tolerance, flat))
            k.inVec = pointAt(k.parameter - kStep);
    }
}
