// Points that share their place in XY, merged before Triangle sees them.
// Triangle passes over a repeated point but keeps the segments that name it,
// and inserting such a segment reads memory it never set (a crash or a wrong
// mesh); a record without repeated places is what it can take.
#pragma once

#include <vector>

#include "plugin/triangle_adapter.h"

// The input, its x and y finite, with every point whose x and y equal those
// of an earlier point (compared as numbers, so 0 and -0 are one place) merged
// into that first point, which keeps its height; and the way back from a
// triangulation of the merged record to the input's numbering.
class CoincidentPointMerge {
  public:
    explicit CoincidentPointMerge(const TriangulationRecord& input);

    // The input's points without the repeats, in their order; the segments
    // with their ends renumbered, less those whose two ends became one point
    // or that name no point of the input. No triangles.
    const TriangulationRecord& merged() const { return merged_; }

    // Turns a triangulation of merged() (its points merged()'s followed by
    // any the library added) into one of the input: the points become the
    // input's, repeats included, followed by the added ones, and the
    // triangles are renumbered to match, so that a repeat is used by none.
    void restoreInputNumbering(const TriangulationRecord& input, TriangulationRecord& output) const;

  private:
    TriangulationRecord merged_;
    // For each merged point, the index of the input point it is.
    std::vector<int> inputIndex_;
};
