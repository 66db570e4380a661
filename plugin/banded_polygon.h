// A polygon prepared for many point-in-polygon tests: points outside its
// bounding box are answered without looking at an edge, and the edges are
// sorted into horizontal bands so that a point tests only the edges of its
// band. A polygon of a few edges is cut at every corner's level instead, so
// that each band (a slab) holds exactly the edges that straddle every level
// in it and a point needs no straddle test at all. The answers are
// pointInPolygonXY's, bit for bit: every edge that straddles the point's y is
// tested with the same single-precision formula, and the parity of the
// crossings does not depend on their order.
#pragma once

#include <algorithm>
#include <vector>

#include "plugin/polygon_helpers.h"

class BandedPolygon {
  public:
    // Prepares the polygon as given (closed only when its last point repeats
    // the first). The points are copied; the polygon need not outlive this.
    explicit BandedPolygon(const Polygon& polygon);

    // pointInPolygonXY(p, polygon) == 1. Inlined into the loops over a
    // mesh's faces, where a call per face costs as much as its test.
    [[gnu::always_inline]] bool contains(const Point3& p) const {
        if (!banded_)
            return pointInPolygonXY(p, polygon_) == 1;
        // Also false for a NaN coordinate, which no edge straddles or passes.
        if (!(p.y >= lowY_ && p.y < highY_ && p.x >= lowX_ && p.x <= highX_))
            return false;
        bool inside = false;
        if (slabbed_) {
            // At most a few levels: counting those at or below p.y beats a
            // binary search, which is not inlined.
            size_t slab = 0;
            while (slab < slabTops_.size() && slabTops_[slab] <= p.y)
                ++slab;
            const Edge* const end = edges_.data() + bandStart_[slab + 1];
            for (const Edge* e = edges_.data() + bandStart_[slab]; e != end; ++e) {
                if (crossesRightOf(*e, p))
                    inside = !inside;
            }
            return inside;
        }
        const size_t band = lastBand_ == 0 ? 0 : bandIndex(p.y);
        const Edge* const end = edges_.data() + bandStart_[band + 1];
        for (const Edge* e = edges_.data() + bandStart_[band]; e != end; ++e) {
            if ((e->ay > p.y) != (e->by > p.y) && crossesRightOf(*e, p))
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
        // dx / dy in double, and how far the single-precision crossing can
        // be from the exact one (the rounding the bounds are widened by).
        double slope, rounding;
    };

    // For an edge that straddles p's level: whether it crosses that level
    // right of p, by the single-precision formula. Outside the bounds the
    // edge is decided at once; inside, a crossing estimated in double (far
    // more precise than the rounding) decides whenever it is further than
    // the rounding from p, as the rounded crossing is then on the same side.
    // Only near the crossing is the formula worked out, division and all.
    static bool crossesRightOf(const Edge& e, const Point3& p) {
        if (p.x > e.rightX)
            return false;
        if (p.x < e.leftX)
            return true;
        const double beyond = static_cast<double>(e.ax) +
                              (static_cast<double>(p.y) - static_cast<double>(e.ay)) * e.slope -
                              static_cast<double>(p.x);
        if (beyond > e.rounding || beyond < -e.rounding)
            return beyond > 0.0;
        return e.ax + (p.y - e.ay) / (e.by - e.ay) * (e.bx - e.ax) > p.x;
    }

    // Monotone in y: an edge filed in the bands of its lower and its upper y
    // and all between is in the band of every y it straddles.
    size_t bandIndex(float y) const {
        const double step = (static_cast<double>(y) - static_cast<double>(lowY_)) * bandScale_;
        return step <= 0.0 ? 0 : std::min(static_cast<size_t>(step), lastBand_);
    }
    void fileEdges(size_t bands);
    void fileSlabs();

    // Kept for the polygons answered edge by edge.
    Polygon polygon_;
    // Band (or slab) k holds edges_[bandStart_[k] .. bandStart_[k + 1]).
    std::vector<Edge> edges_;
    std::vector<size_t> bandStart_;
    // Slab k runs from the k-th to the (k + 1)-th of the corners' distinct
    // levels; these are the levels between the lowest and the highest.
    std::vector<float> slabTops_;
    bool slabbed_ = false;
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
