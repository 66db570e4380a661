// Knot insertion at curve parameters, one or many: the split itself is the
// generation's (splitSegmentAt).
#include "geometry/spline/spline.h"

int Spline::insertKnotAt(double t, double tolerance) {
    const int before = count();
    const int k = splitSegmentAt(t, tolerance);
    if (count() > before) {
        updateLengths();
    }
    return k;
}

std::vector<int> Spline::insertKnotsAt(const std::vector<double>& ts, double tolerance,
                                       std::vector<bool>& added) {
    std::vector<int> indices;
    added.clear();
    // Until a knot is added the cache may be one that is flagged valid but
    // stale, as a single call would find it; the first addition rebuilds it
    // whole, and from then on only the segments a split makes are new.
    bool current = false;
    for (const double t : ts) {
        const int before = count();
        const int k = splitSegmentAt(t, tolerance);
        added.push_back(count() > before);
        indices.push_back(k);
        if (!added.back()) {
            continue;
        }
        if (current) {
            measureSegment(k - 1);
            measureSegment(k);
            sumLengths();
        } else {
            updateLengths();
            current = true;
        }
    }
    return indices;
}
