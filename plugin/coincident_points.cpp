#include "plugin/coincident_points.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

namespace {

// For each point, the index of the first point at its place; sorting keeps
// the work at n log n for the million-point inputs the primitives take.
std::vector<int> firstAtSamePlace(const std::vector<TriangulationPoint>& points) {
    std::vector<int> order(points.size());
    std::iota(order.begin(), order.end(), 0);
    const auto byPlace = [&points](int a, int b) {
        const TriangulationPoint& p = points[static_cast<std::size_t>(a)];
        const TriangulationPoint& q = points[static_cast<std::size_t>(b)];
        return p.x < q.x || (p.x == q.x && p.y < q.y);
    };
    // Stable: the first of equal places in the input leads its run.
    std::stable_sort(order.begin(), order.end(), byPlace);
    std::vector<int> first(points.size());
    for (std::size_t k = 0; k < order.size(); ++k) {
        const std::size_t i = static_cast<std::size_t>(order[k]);
        const bool startsRun = k == 0 || byPlace(order[k - 1], order[k]);
        first[i] = startsRun ? order[k] : first[static_cast<std::size_t>(order[k - 1])];
    }
    return first;
}

}  // namespace

CoincidentPointMerge::CoincidentPointMerge(const TriangulationRecord& input) {
    const std::vector<int> first = firstAtSamePlace(input.points);
    // The merged index of every input point: a repeat takes its first
    // point's.
    std::vector<int> mergedIndex(input.points.size());
    for (std::size_t i = 0; i < input.points.size(); ++i) {
        if (first[i] == static_cast<int>(i)) {
            mergedIndex[i] = static_cast<int>(merged_.points.size());
            merged_.points.push_back(input.points[i]);
            inputIndex_.push_back(static_cast<int>(i));
        } else {
            mergedIndex[i] = mergedIndex[static_cast<std::size_t>(first[i])];
        }
    }
    const auto isPoint = [&mergedIndex](int end) {
        return end >= 0 && static_cast<std::size_t>(end) < mergedIndex.size();
    };
    merged_.segments.reserve(input.segments.size());
    for (const std::array<int, 2>& s : input.segments) {
        if (!isPoint(s[0]) || !isPoint(s[1]))
            continue;
        const std::array<int, 2> ends{mergedIndex[static_cast<std::size_t>(s[0])],
                                      mergedIndex[static_cast<std::size_t>(s[1])]};
        if (ends[0] != ends[1])
            merged_.segments.push_back(ends);
    }
}

void CoincidentPointMerge::restoreInputNumbering(const TriangulationRecord& input,
                                                 TriangulationRecord& output) const {
    const std::size_t kept = merged_.points.size();
    if (kept == input.points.size())
        return;  // nothing was merged: the numbering is the input's already
    const int shift = static_cast<int>(input.points.size() - kept);
    const auto inputNumber = [&](int v) {
        return static_cast<std::size_t>(v) < kept ? inputIndex_[static_cast<std::size_t>(v)]
                                                  : v + shift;
    };
    for (std::array<int, 3>& t : output.triangles) {
        for (int& v : t)
            v = inputNumber(v);
    }
    std::vector<TriangulationPoint> points = input.points;
    points.insert(points.end(), output.points.begin() + static_cast<std::ptrdiff_t>(kept),
                  output.points.end());
    output.points = std::move(points);
}
