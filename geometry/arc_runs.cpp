/*
 * Midpoints and arc lookups for knots on a closed ring, and a scale-free comparison of two
 * magnitudes.
 */
#include "geometry/arc_runs.h"

#include "geometry/ring_index.h"

int ringMidIndex(int a, int b, int n) {
    if (n < 1) {
        return 0;
    }
    // Unrolling b past the seam keeps the midpoint on the forward run: a = 8, b = 3, n = 10 gives
    // (8 + 13) / 2 + 0.5 = 11, wrapped to 1.
    const double end = b < a ? static_cast<double>(b) + n : b;
    return wrapIndex(static_cast<int>((a + end) * 0.5 + 0.5), n);
}

int arcIndexContaining(const QVector<Arc3d>& arcs, int k, int n) {
    for (int i = 0; i < arcs.size(); ++i) {
        if (arcs[i].containsKnot(k, n)) {
            return i;
        }
    }
    return -1;
}

int arcIndexWithKnot(const QVector<Arc3d>& arcs, int k) {
    for (int i = 0; i < arcs.size(); ++i) {
        if (arcs[i].hasKnot(k)) {
            return i;
        }
    }
    return -1;
}

double relativeDifference(double a, double b) {
    if (a == b) {
        return 0.0;
    }
    return a > b ? 1.0 - b / a : 1.0 - a / b;
}
