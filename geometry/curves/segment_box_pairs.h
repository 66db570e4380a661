// Which pieces of two curves can meet: the pairs whose boxes in the XY plane
// overlap, found by sorting the boxes along x and sweeping, so that n pieces
// with k overlapping pairs cost about (n + k) log n instead of n * n tests.
#pragma once

#include <utility>
#include <vector>

#include "geometry/curves/bezier_segment.h"

struct PlanBox {
    double x0, y0, x1, y1;
    int index;  // the piece's index in its own curve
};

// The box of the segment's four control points in x and y (which holds the
// curve and every flattening of it), widened by `margin` on every side.
PlanBox planBoxOf(const BezierSegment& s, double margin, int index);

// Every pair (index of a box of `first`, index of a box of `second`) whose
// boxes overlap (touching counts), sorted by the first index, then the
// second. With `self` the second list is ignored and each overlapping pair of
// different boxes of `first` is given once, the smaller index first. Boxes
// with a NaN coordinate overlap nothing.
std::vector<std::pair<int, int>> overlappingBoxPairs(const std::vector<PlanBox>& first,
                                                     const std::vector<PlanBox>& second, bool self);
