// The first builds' handles for every knot.
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

void Spline::ensureHandles(bool flat, double tolerance) {
    if (!m_lengthValid)
        return;
    for (int i = 0; i < count(); ++i) {
        makeKnotAutomatic(i);
        Knot& k = knot(i);
        // The ends of an open spline point 1 unit beyond the curve along its
        // end tangents, whatever handles they had.
        if (!knotAtIndex(i + 1))
            k.outVec = k.point - (pointAt(1.0 - Tolerance::kSplineStep) - k.point).normalized();
        else if (k.outVec.equalsWithin(k.point, tolerance, flat))
            k.outVec = pointAt(k.parameter + Tolerance::kSplineStep);
        if (!knotAtIndex(i - 1))
            k.inVec = k.point - (pointAt(Tolerance::kSplineStep) - k.point).normalized();
        else if (k.inVec.equalsWithin(k.point, tolerance, flat))
            k.inVec = pointAt(k.parameter - Tolerance::kSplineStep);
    }
}
