// Spline edits applied across a whole Shape.
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

void Shape::removeDuplicateSplines() {
    if (!ownsSplines())
        return;
    for (int i = 0; i < count(); ++i) {
        int k = i + 1;
        while (k < count()) {
            if (sameKnotPoints(*m_splines[i], *m_splines[k], Tolerance::kSameSpline))
                deleteSplineAt(k);  // the next spline moves into k
            else
                ++k;
        }
    }
}

void Shape::insertKnotsEvery(double step, bool skipShort) {
    for (Spline* s : m_splines) {
        // The spline's step insertion reads the cache as it finds it.
        s->updateLengths();
        s->insertKnotsEvery(step, skipShort);
    }
}
