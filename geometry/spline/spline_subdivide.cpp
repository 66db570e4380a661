// Cutting segments into pieces of equal arc length, in one walk.
#include "geometry/curves/curve_tolerances.h"
#include "geometry/spline/knot_walk.h"
#include "geometry/spline/spline.h"

namespace {
// subdivideSegment(i, n) on the walk's spline, its cache valid: n - 1 knots
// at equal steps of the segment's parameters, the index after the last.
int subdivideWalked(KnotWalk& walk, bool closed, int i, int n) {
    walk.moveTo(i);
    const int j = (i + 1) % walk.count();
    if (j < i && !closed) {
        return j;
    }
    const double p0 = walk.startParameter();
    // A Closed spline of one knot ends its segment at parameter 0.
    const double p1 = j < i ? 1.0 : j == i ? p0 : walk.endParameter();
    int m = i;
    for (int k = 1; k < n; ++k) {
        // Insertion keeps the curve and its length, so the parameters of the
        // ends stay valid while knots go in.
        m = walk.insertAt(p0 + (p1 - p0) * k / n, Tolerance::kNearKnot);
    }
    return (m + 1) % walk.count();
}
}  // namespace

int Spline::subdivideSegment(int i, int n) {
    if (i < 0 || i >= count()) {
        return -1;
    }
    ensureLengths();
    const int j = (i + 1) % count();
    if ((j < i && !Closed) || n <= 1 || n > kMaxArcPieces || !isLengthValid()) {
        // Nothing to cut, a count refused, or a spline too short for any cut.
        return j;
    }
    KnotWalk walk(*this);
    return subdivideWalked(walk, Closed, i, n);
}

void Spline::subdivide(int n) {
    // One cut per original segment: the walk ends at knot 0, and the bound
    // ends it where insertion cannot move it on (a spline too short to cut).
    const int segments = segmentCount();
    if (segments == 0 || n <= 1 || n > kMaxArcPieces ||
        static_cast<double>(segments) * (n - 1) > kMaxSplineKnots - count()) {
        return;
    }
    ensureLengths();
    if (!isLengthValid()) {
        return;
    }
    KnotWalk walk(*this);
    int b = 0;
    for (int walked = 0; walked < segments; ++walked) {
        b = subdivideWalked(walk, Closed, b, n);
        if (b <= 0) {
            return;
        }
    }
}
