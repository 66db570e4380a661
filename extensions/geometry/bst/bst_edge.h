// bstEdge: a segment between two bstPoints, with the comparisons that order
// edges in a tree and the plan geometry the polygon algorithms need.
#pragma once

#include "extensions/geometry/bst/bst_point.h"
#include "extensions/geometry/curves/point_segment_class.h"
#include "geometry/math/point_tolerances.h"

// The point class (PointClass::) of p against the segment a -> b as the bst
// library judges it: in plan, with tolerance 1e-10. Heights play no part:
// in 3-D mode a height difference shrinks the plan sine that decides
// collinearity, so points with heights fell on lines they are well off, and
// triangulations dropped them.
inline int bstPointClass(const Point3d& p, const Point3d& a, const Point3d& b) {
    return pointSegmentClass(p, a, b, true, Tolerance::kSamePoint);
}

class bstEdge {
  public:
    bstPoint org;
    bstPoint dest;

    bstEdge() = default;
    // The lexicographically smaller point (x, y, z) becomes org, so an edge
    // made from a ring's vertices forgets the ring's direction.
    bstEdge(const bstPoint& a, const bstPoint& b);
    // An edge from a to b whatever their order: for callers to whom the
    // direction matters (the side of an edge left open).
    static bstEdge directed(const bstPoint& a, const bstPoint& b);

    // -1, 0, 1 by org (lexicographic x, y, z), then by dest.
    static int compare(const bstEdge& e, const bstEdge& f);
    bool less(const bstEdge& other) const { return compare(*this, other) < 0; }
    bool greater(const bstEdge& other) const { return compare(*this, other) > 0; }
    // Same end points within 1e-10 (3-D distance), in either direction.
    bool equals(const bstEdge& other) const;

    // Exchanges org and dest with all their fields.
    void flip();
    // A quarter turn about the midpoint in the XY plane, clockwise: the turned
    // edge runs from the left of the old one to its right (its perpendicular
    // bisector). Both ends take the midpoint's z, flags 0 and index -1.
    void rotate90();
    // org + t (dest - org), flags 0, index -1.
    bstPoint pointAt(double t) const;
    // dy / dx in the plan; 1e-10 for a vertical edge (dx exactly 0), so the
    // slope is always a finite number.
    double slope() const;
    // The height of the edge's line at x: slope() (x - org.x) + org.y.
    double yAt(double x) const;
    // Cuts the edge at parameter t: this edge keeps org and ends at
    // pointAt(t); the piece from there to the old dest is returned.
    bstEdge split(double t);

    // Classes of the line relations below.
    enum Relation { Collinear = 0, Parallel = 1, Skew = 2, Crossing = 3, NotCrossing = 4 };
    // The relation of the two lines in the plan: Collinear, Parallel, or Skew
    // with `t` the parameter along this edge of the point where the lines
    // meet. `t` is written only for Skew.
    Relation intersect(const bstEdge& other, double& t) const;
    // Whether the segments cross: Collinear or Parallel as intersect gives
    // them; Crossing when the lines meet within both segments (a T-junction
    // included), with `t` the parameter along this edge; NotCrossing when
    // they meet outside either segment, only at a shared end point, or the
    // parameters are not numbers.
    Relation cross(const bstEdge& other, double& t) const;

    // Prints "[org index, dest index]  \t[org x, org y][dest x, dest y]" with
    // one decimal and a line end to standard output, '.' as decimal point.
    void dump() const;
};
