/*
 * Folds each run of consecutive knots that `same` matches into one knot, and maps every source
 * index to the merged knot standing for it.
 */
#include "geometry/spline/spline_runs.h"

KnotRuns mergeCoincidentRuns(const Spline& source,
                             bool (*same)(const Point3d& a, const Point3d& b)) {
    KnotRuns runs;
    Spline& merged = runs.merged;
    merged.copyAttributes(source);
    const int n = source.count();
    runs.runOf.resize(static_cast<size_t>(n));
    for (int i = 0; i < n; ++i) {
        const Knot& k = source.knot(i);
        if (!merged.isEmpty() && same(k.point, merged.lastPoint())) {
            // The run keeps its first knot's point and inVec, so later knots are compared with
            // that point.
            merged.knot(merged.count() - 1).outVec = k.outVec;
        } else {
            merged.insertKnotPointer(std::make_unique<Knot>(k));
        }
        runs.runOf[static_cast<size_t>(i)] = merged.count() - 1;
    }
    const int last = merged.count() - 1;
    // A run across the closing seam joins knot 0, which takes over the incoming handle.
    if (merged.Closed && last > 0 && same(merged.lastPoint(), merged.firstPoint())) {
        merged.knot(0).inVec = merged.knot(last).inVec;
        merged.removeKnot(last);
        for (int& r : runs.runOf) {
            if (r == last)
                r = 0;
        }
    }
    return runs;
}
