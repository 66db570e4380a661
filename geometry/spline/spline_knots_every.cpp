// The first builds' knots at a fixed arc-length step.
#include <cmath>

#include "geometry/curves/parameter_tolerances.h"
#include "geometry/spline/spline.h"

void Spline::insertKnotsEvery(double step, bool skipShort) {
    // Without a finite length, or with more steps than the bound, the walk
    // would never end (an added step no longer moves it along).
    if (!(step > 0.0) || !std::isfinite(m_length) || m_length / step > kMaxStepKnots) {
        return;
    }
    const double r = step / m_length;
    for (double c = r; c < 1.0 - r; c += r) {
        int from = 0, to = 0;
        if (skipShort && segmentAt(c, from, to) && knot(from).segmentLength < step) {
            // A short segment stays whole; counting starts again at its end,
            // which for the closing segment is the end of the spline.
            c = to == 0 ? 1.0 : knot(to).parameter;
            continue;
        }
        insertKnotAt(c, kKnotTolerance);
    }
}
