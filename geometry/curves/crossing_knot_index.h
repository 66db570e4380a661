// The records of an intersection list by the knot they carry on one of the
// two splines, for walks that go from crossing to crossing round a spline.
#pragma once

#include <utility>
#include <vector>

#include "geometry/curves/intersection.h"

class CrossingKnotIndex {
  public:
    // Indexes knot1 (knot2 when `second`) of every record of `list`; each
    // must lie in 0 ... count - 1 of the spline walked.
    CrossingKnotIndex(const IntersectionList& list, bool second);
    // nextIntersectionByKnot(list, index, second, count, forward) on that
    // spline, found by search instead of stepping knot by knot: -1 for an
    // index outside the list.
    int next(int index, bool forward) const;

  private:
    // (knot, first record carrying it) by ascending knot, each knot once.
    std::vector<std::pair<int, int>> m_records;
    std::vector<int> m_knotOf;  // each record's knot
};
