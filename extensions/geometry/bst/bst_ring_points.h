// Reading an ordered point ring once round, for the ring algorithms.
#pragma once

#include <vector>

#include "extensions/geometry/bst/bst_ordered_tree.h"

// The points of the ring's entries in ring order, starting with `start` (the
// entry at the window) and stopping before the ring wraps back to it; the
// window ends at `start`. Empty for a null start.
template <class T>
std::vector<bstPoint> ringPointsFrom(bstOrderedTree<T>& ring, T start) {
    std::vector<bstPoint> points;
    if (!start)
        return points;
    points.push_back(ringPoint(start));
    for (T entry = ring.next(); entry != start; entry = ring.next())
        points.push_back(ringPoint(entry));
    return points;
}

// The ring's points in key order, from its first entry.
template <class T>
std::vector<bstPoint> ringPointsInOrder(bstOrderedTree<T>& ring) {
    return ringPointsFrom(ring, ring.first());
}
