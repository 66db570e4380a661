// Cutting segments into pieces of equal arc length.
#include "geometry/curves/parameter_tolerances.h"
#include "geometry/spline/spline.h"

int Spline::subdivideSegment(int i, int n) {
    if (i < 0 || i >= count()) {
        return -1;
    }
    ensureLengths();
    const double p0 = knot(i).parameter;
    const int j = (i + 1) % count();
    double p1 = knot(j).parameter;
    if (j < i) {
        if (!Closed) {
            return j;
        }
        p1 = 1.0;
    }
    int m = i;
    for (int k = 1; k < n; ++k) {
        // Insertion keeps the curve and its length, so the parameters of the
        // ends stay valid while knots go in.
        m = insertKnotAt(p0 + (p1 - p0) * k / n, kKnotTolerance);
    }
    return (m + 1) % count();
}

void Spline::subdivide(int n) {
    // One call per original segment: the walk ends at knot 0, and the bound
    // ends it where insertion cannot move it on (a spline too short to cut).
    const int segments = segmentCount();
    int b = 0;
    for (int walked = 0; walked < segments; ++walked) {
        b = subdivideSegment(b, n);
        if (b <= 0) {
            return;
        }
    }
}
