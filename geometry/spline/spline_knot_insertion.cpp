// Knot insertion at curve parameters, one or many: the cut itself is the
// generation's (cutSegment).
#include "geometry/spline/spline.h"

int Spline::splitSegmentAt(double t, double tolerance) {
    // The generation's cut reads the cache, which has to be current.
    ensureLengths();
    int from = -1, to = -1;
    const double u = localParameter(t, from, to);
    if (from < 0) {
        return -1;
    }
    std::unique_ptr<Knot> cut;
    const int side = cutSegment(knot(from), knot(to), t, u, tolerance, m_length, cut);
    if (side != 0) {
        return side < 0 ? from : to;
    }
    insertKnotPointer(std::move(cut), from + 1);
    return from + 1;
}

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
