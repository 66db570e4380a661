// The points of one Delaunay triangulation with what makes its queries
// fast: a uniform grid over the points, searched outward from a frontier
// edge, and the directed edges of the convex hull, whose outer side holds no
// point. Every decision is taken by the exact predicates (bst_predicates.h).
#pragma once

#include <array>
#include <optional>
#include <unordered_set>
#include <vector>

#include "extensions/geometry/bst/bst_edge.h"

class DelaunayPoints {
  public:
    // Takes the ring's points, sorts them by x, y, z and keeps, of points
    // with the same x and y, the first; points with a non-finite x or y are
    // left out.
    explicit DelaunayPoints(std::vector<bstPoint> ringPoints);

    // The kept points, smallest first.
    const std::vector<bstPoint>& points() const { return points_; }

    // An edge of the convex hull from the smallest point, with every point on
    // its right or on it and its end the nearest of those on its line. None
    // for fewer than two points.
    std::optional<bstEdge> firstHullEdge() const;

    // Of the points strictly right of e, other than the smallest point, the
    // one whose circle through e's ends holds none of the others (the
    // Delaunay triangle on e's right; cocircular points decided by
    // inCircleSignTieBroken). Null when no point lies right of e.
    const bstPoint* thirdPoint(const bstEdge& e) const;

  private:
    // An inclusive block of grid cells; empty when first > last.
    struct CellBlock {
        int firstColumn, lastColumn, firstRow, lastRow;
        bool holds(int column, int row) const;
        CellBlock meet(const CellBlock& other) const;
    };
    using EdgeKey = std::array<double, 4>;
    struct EdgeKeyHash {
        size_t operator()(const EdgeKey& key) const;
    };

    void buildGrid();
    void linkOccupiedCells();
    void buildHullEdges();
    static EdgeKey keyOf(const Point3d& a, const Point3d& b);
    // The column or row of a coordinate, clamped to [-1, count].
    int cellOf(double value, double origin, int count) const;
    CellBlock allCells() const;
    // A disk and the block of cells around it that hold every point inside
    // the part of the circle through a, b and p right of a -> b (p right of
    // it), both widened beyond rounding; the whole grid and an infinite
    // radius when that part cannot be bounded.
    struct Cap {
        CellBlock cells;
        double centreX, centreY, radius;
    };
    Cap capOf(const Point3d& a, const Point3d& b, const Point3d& p) const;
    // Whether the point lies within the cap's disk (always for an infinite
    // radius).
    static bool pointMeetsCap(const Point3d& p, const Cap& cap);
    // Whether the cell's square comes within the cap's disk.
    bool cellMeetsCap(int column, int row, const Cap& cap) const;

    std::vector<bstPoint> points_;
    double minX_ = 0, minY_ = 0, cellSize_ = 1;
    int columns_ = 0, rows_ = 0;
    // Points of cell (column, row) are cellPoints_[cellStart_[k] ..
    // cellStart_[k + 1]) with k = row * columns_ + column.
    std::vector<int> cellStart_, cellPoints_;
    // For cell k, the first column at or after its own in its row, and the
    // first row at or after its own in its column, whose cell holds points
    // (columns_ or rows_ when none): rings through empty space cost nothing.
    std::vector<int> nextInRow_, nextInColumn_;
    // Counterclockwise hull edges between consecutive points on the hull's
    // boundary, by their end coordinates.
    std::unordered_set<EdgeKey, EdgeKeyHash> outerEdges_;
};
