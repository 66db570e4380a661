// The points of one Delaunay triangulation as its searches see them: sorted,
// one at each plan position, and in plan coordinates the exact predicates
// (bst_predicates.h) decide without rounding.
#pragma once

#include <optional>
#include <vector>

#include "extensions/geometry/bst/bst_edge.h"

class DelaunayPoints {
  public:
    // Takes the ring's points, sorts them by x, y, z and keeps, of points
    // with the same x and y, the first; points with a non-finite x or y are
    // left out. The predicates are exact when every nonzero plan coordinate
    // lies within 2^-200 and 2^200 in magnitude (about 6e-61 to 1.6e60): a
    // set beyond that range is judged in coordinates scaled by one power of
    // two (exactly, so the triangles stay the same), and a set whose nonzero
    // magnitudes span more than 2^399 cannot be and counts as empty.
    explicit DelaunayPoints(std::vector<bstPoint> ringPoints);

    // The kept points, smallest first.
    const std::vector<bstPoint>& points() const { return points_; }
    // Their plan coordinates as judged (x and y scaled, z 0).
    const std::vector<Point3d>& plan() const { return plan_; }

    // The end of an edge of the convex hull from the smallest point, with
    // every point on its right or on it and the nearest of those on its
    // line; -1 for fewer than two points.
    int firstHullEnd() const;
    // That edge; none for fewer than two points.
    std::optional<bstEdge> firstHullEdge() const;

    // Of the points strictly right of e, other than the smallest point, the
    // one whose circle through e's ends holds none of the others (the
    // Delaunay triangle on e's right; cocircular points decided by
    // inCircleSignTieBroken). Null when no point lies right of e, or when e's
    // ends leave the plan coordinates' range once scaled. Costs n.
    const bstPoint* thirdPoint(const bstEdge& e) const;

  private:
    // The plan point of a coordinate pair, scaled as the kept points are.
    Point3d planOf(const Point3d& p) const;

    std::vector<bstPoint> points_;
    std::vector<Point3d> plan_;
    // The power of two the coordinates are scaled by.
    int scale_ = 0;
};
