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
    for (const double t : ts) {
        const int before = count();
        const int k = splitSegmentAt(t, tolerance);
        added.push_back(count() > before);
        indices.push_back(k);
        if (added.back()) {
            // Knot k splits the segment that ran from knot k - 1.
            measureSegment(k - 1);
            measureSegment(k);
            sumLengths(k - 1);
        }
    }
    return indices;
}
