// Sorting and welding of bstPoint arrays, with the bst library's own
// pseudo-random generator (its pivots) and a helper that drops repeated index
// pairs. The oriented box welds its points here before taking their axes.
#pragma once

#include <utility>
#include <vector>

#include "extensions/geometry/bst/bst_point.h"

// A draw in [0, n) from the process-wide generator: seed = (seed * 1366 +
// 150889) mod 714025, result seed / (714025 / n + 1). n < 1 gives 0 without a
// draw. The seed is 1 when the library loads.
int randomIndex(int n);
// Puts the generator back to `seed` (1: as loaded), so a test sees the draws
// of a fresh process.
void resetRandomSeed(unsigned seed = 1);

// Exchanges every field of two points.
void swapPoints(bstPoint& p, bstPoint& q);

// Sorts by x, then y, then z, then index; in each coordinate NaN comes after
// every number. The order is total, so the result does not depend on the
// generator's pivots. Fewer than two points are left as they are.
void sortPoints(std::vector<bstPoint>& points);

// Welds points closer than `tolerance` in the XY plane. The points are sorted,
// x values closer than the tolerance to the x before them (in sorted order)
// take that value, and the points are sorted again; then each point within
// the tolerance of the point kept last merges into it, the kept point
// becoming their midpoint (x, y and z) with flags 0 and index -1. `points`
// shrinks to the kept points in sorted order. The returned remap has one
// entry per input point: remap[index] is the position of the point that the
// input point of that index went into.
// The indices must be 0 ... count - 1, each once: otherwise, and for no
// points, the remap is empty and the points are left untouched.
std::vector<int> weldPoints(std::vector<bstPoint>& points, double tolerance);

// Drops the pairs whose two members are equal and every pair equal to an
// earlier one as an unordered pair; the rest keep their order.
void uniquePairs(std::vector<std::pair<int, int>>& pairs);
