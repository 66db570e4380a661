// A polygon prepared for many point-in-polygon tests: points outside its
// bounding box are answered without looking at an edge, and the edges are
// sorted into horizontal bands so that a point tests only the edges of its
// band. The answers are pointInPolygonXY's, bit for bit: every edge that can
// straddle the point's y is tested with the same single-precision formula,
// and the parity of the crossings does not depend on their order.
#pragma once

#include <algorithm>
#include <vector>

#include "plugin/polygon_helpers.h"

class BandedPolygon {
  public:
    // Prepares the polygon as given (closed only when its last point repeats
    // the first). The points are copied; the polygon need not outlive this.
    explicit BandedPolygon(const Polygon& polygon);

    // pointInPolygonXY(p, polygon) == 1.
    bool contains(const Point3& p) const {
        if (!banded_)
            return pointInPolygonXY(p, polygon_) == 1;
        // Also false for a NaN coordinate, which no edge straddles or passes.
        if (!(p.y >= lowY_ && p.y < highY_ && p.x >= lowX_ && p.x <= highX_))
            return false;
        const size_t band = lastBand_ == 0 ? 0 : bandIndex(p.y);
        const Edge* e = edges_.data() + bandStart_[band];
        const Edge* const end = edges_.data() + bandStart_[band + 1];
        bool inside = false;
        for (; e != end; ++e) {
            if ((e->ay > p.y) == (e->by > p.y) || p.x > e->rightX)
                continue;
            // Left of everything the crossing can round to, the edge counts
            // without working the crossing out.
            if (p.x < e->leftX || e->ax + (p.y - e->ay) / (e->by - e->ay) * (e->bx - e->ax) > p.x)
                inside = !inside;
        }
        return inside;
    }

  private:
    // One edge from a to b, the points in the polygon's order (the order
    // decides the rounding of the crossing).
    struct Edge {
        float ax, ay, bx, by;
        // Bounds of the crossings' x: the ends' x widened by their rounding.
        float leftX, rightX;
    };

    // Monotone in y: an edge filed in the bands of its lower and its upper y
    // and all between is in the band of every y it straddles.
    size_t bandIndex(float y) const {
        const double step = (static_cast<double>(y) - static_cast<double>(lowY_)) * bandScale_;
        return step <= 0.0 ? 0 : std::min(static_cast<size_t>(step), lastBand_);
    }
    void fileEdges(size_t bands);

    // Kept for the polygons answered edge by edge.
    Polygon polygon_;
    // Band k holds edges_[bandStart_[k] .. bandStart_[k + 1]).
    std::vector<Edge> edges_;
    std::vector<size_t> bandStart_;
    // The box of the points; x widened by the rounding of a crossing.
    float lowX_ = 0.0f, highX_ = 0.0f, lowY_ = 0.0f, highY_ = 0.0f;
    double bandScale_ = 0.0;
    size_t lastBand_ = 0;
    // False for a polygon that is open, has fewer than 4 points or has a
    // coordinate that is not finite or so large that a crossing could
    // overflow: outside its box it may still count a point inside, so every
    // point is tested against every edge.
    bool banded_ = false;
};
