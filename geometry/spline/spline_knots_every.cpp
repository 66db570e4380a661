// The first builds' knots at a fixed arc-length step, in one walk.
#include <cmath>

#include "geometry/curves/curve_tolerances.h"
#include "geometry/spline/knot_walk.h"
#include "geometry/spline/spline.h"

void Spline::insertKnotsEvery(double step, bool skipShort) {
    // Without a finite length the walk would never end (an added step no
    // longer moves it along); past the bound the knots cannot be held.
    if (!(step > 0.0) || !std::isfinite(m_length) || m_length / step > kMaxSplineKnots - count() ||
        segmentCount() == 0) {
        return;
    }
    const double r = step / m_length;
    ensureLengths();
    if (!isLengthValid()) {
        return;  // a tolerance of 0.001 keeps so short a spline whole
    }
    KnotWalk walk(*this);
    for (double c = r; c < 1.0 - r; c += r) {
        if (skipShort && walk.locate(c) && walk.segmentLength() < step) {
            // A short segment stays whole; counting starts again at its end,
            // which for the closing segment is the end of the spline.
            c = walk.endParameter();
            continue;
        }
        walk.insertAt(c, Tolerance::kNearKnot);
    }
}
