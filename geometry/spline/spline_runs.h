// Runs of coincident knots, which the outline code offsets as one knot: a
// segment without length has no direction, and its offset would put the
// run's knots on either side.
#pragma once

#include <vector>

#include "geometry/spline/spline.h"

struct KnotRuns {
    // One knot per run (see mergeCoincidentRuns), with the source's
    // attributes; its length cache is not built.
    Spline merged;
    // For every knot index of the source, the index of its run's knot.
    std::vector<int> runOf;
};

// Every run of consecutive knots of `source` whose points `same` calls equal
// becomes one knot: a copy of the run's first knot with the out handle of its
// last. On a Closed spline a last run that meets the first knot joins it,
// which takes the run's in handle.
KnotRuns mergeCoincidentRuns(const Spline& source,
                             bool (*same)(const Point3d& a, const Point3d& b));
