#include "plugin/banded_polygon.h"

#include <cmath>
#include <limits>

namespace {

// Coordinates beyond this could overflow the crossing's differences.
constexpr float kLargestBanded = 1e30f;

bool bandable(const Point3& p) {
    return std::fabs(p.x) <= kLargestBanded && std::fabs(p.y) <= kLargestBanded;
}

// A crossing's x differs from the exact one by at most 11 units of 2^-24 of
// the larger end's |x| (two differences, the quotient, the product and the
// sum each round once): 2^-20 of it covers 16, and a few of the smallest
// float steps cover ends near zero.
double crossingRounding(float a, float b) {
    return std::max(std::fabs(static_cast<double>(a)), std::fabs(static_cast<double>(b))) /
               (1 << 20) +
           8.0 * std::numeric_limits<float>::denorm_min();
}

// Up to this many edges, slabs: a few levels are found faster than a band's
// edges are tested for straddling.
constexpr size_t kEdgesInSlabs = 8;

}  // namespace

BandedPolygon::BandedPolygon(const Polygon& polygon) {
    const size_t n = polygon.size();
    banded_ = n >= 4 && polygon.front().x == polygon.back().x &&
              polygon.front().y == polygon.back().y &&
              std::all_of(polygon.begin(), polygon.end(), bandable);
    if (!banded_) {
        polygon_ = polygon;
        return;
    }
    float minX = polygon.front().x, maxX = minX, minY = polygon.front().y, maxY = minY;
    for (const Point3& p : polygon) {
        minX = std::min(minX, p.x);
        maxX = std::max(maxX, p.x);
        minY = std::min(minY, p.y);
        maxY = std::max(maxY, p.y);
    }
    const double margin = crossingRounding(minX, maxX);
    lowX_ = static_cast<float>(minX - margin);
    highX_ = static_cast<float>(maxX + margin);
    lowY_ = minY;
    highY_ = maxY;
    for (size_t i = 0; i + 1 < n; ++i) {
        const Point3& a = polygon[i];
        const Point3& b = polygon[i + 1];
        // A level edge never has exactly one end above a point.
        if (a.y != b.y) {
            const double rounding = crossingRounding(a.x, b.x);
            const double slope = (static_cast<double>(b.x) - static_cast<double>(a.x)) /
                                 (static_cast<double>(b.y) - static_cast<double>(a.y));
            edges_.push_back({a.x, a.y, b.x, b.y, static_cast<float>(std::min(a.x, b.x) - rounding),
                              static_cast<float>(std::max(a.x, b.x) + rounding), slope, rounding});
        }
    }
    if (edges_.size() <= kEdgesInSlabs)
        fileSlabs();
    else
        fileEdges(4 * edges_.size());
}

// Every edge ends on corner levels, so on a slab between two neighbouring
// levels an edge either straddles every y or none: it straddles y when its
// lower end is at or below y and its upper end above, which holds for the
// whole slab exactly when it spans the slab.
void BandedPolygon::fileSlabs() {
    slabbed_ = true;
    std::vector<float> levels;
    for (const Edge& e : edges_) {
        levels.push_back(e.ay);
        levels.push_back(e.by);
    }
    std::sort(levels.begin(), levels.end());
    levels.erase(std::unique(levels.begin(), levels.end()), levels.end());
    // Without an edge that is not level no point is inside the box's y range
    // and no slab is looked at; one empty slab keeps the layout whole.
    if (levels.size() < 2) {
        edges_.clear();
        bandStart_.assign(2, 0);
        return;
    }
    slabTops_.assign(levels.begin() + 1, levels.end() - 1);
    std::vector<Edge> filed;
    bandStart_.assign(1, 0);
    for (size_t k = 0; k + 1 < levels.size(); ++k) {
        for (const Edge& e : edges_) {
            if (std::min(e.ay, e.by) <= levels[k] && std::max(e.ay, e.by) >= levels[k + 1])
                filed.push_back(e);
        }
        bandStart_.push_back(filed.size());
    }
    edges_ = std::move(filed);
}

void BandedPolygon::fileEdges(size_t bands) {
    const double height = static_cast<double>(highY_) - static_cast<double>(lowY_);
    const std::vector<Edge> edges = std::move(edges_);
    edges_.clear();
    const auto span = [this](const Edge& e, size_t& first, size_t& last) {
        first = bandIndex(std::min(e.ay, e.by));
        last = bandIndex(std::max(e.ay, e.by));
    };
    // Fewer bands while long edges would be filed too often: the filed copies
    // stay within a few times the edge count (a closed outline passes each
    // level at least twice, so four bands per edge file each about nine times
    // on average).
    size_t filed = 0;
    for (;; bands /= 2) {
        lastBand_ = bands - 1;
        bandScale_ = height > 0.0 ? static_cast<double>(bands) / height : 0.0;
        filed = 0;
        for (const Edge& e : edges) {
            size_t first = 0, last = 0;
            span(e, first, last);
            filed += last - first + 1;
        }
        if (bands == 1 || filed <= 12 * edges.size() + 64)
            break;
    }
    bandStart_.assign(bands + 1, 0);
    for (const Edge& e : edges) {
        size_t first = 0, last = 0;
        span(e, first, last);
        for (size_t k = first; k <= last; ++k)
            ++bandStart_[k + 1];
    }
    for (size_t k = 0; k < bands; ++k)
        bandStart_[k + 1] += bandStart_[k];
    edges_.resize(filed);
    std::vector<size_t> next(bandStart_.begin(), bandStart_.end() - 1);
    for (const Edge& e : edges) {
        size_t first = 0, last = 0;
        span(e, first, last);
        for (size_t k = first; k <= last; ++k)
            edges_[next[k]++] = e;
    }
}
