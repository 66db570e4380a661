// The Delaunay triangulation of distinct plan points, built once by divide
// and conquer on quad edges (every directed edge knows the next one
// counterclockwise about its origin). Its cost is about n log n whatever the
// layout: clusters, circles, grids and lines cost what spread points cost.
// Sides and circles are judged exactly (bst_predicates.h) and cocircular
// points by inCircleSignTieBroken, whose rule leaves exactly one
// triangulation, so this is the one any search with those predicates finds.
#pragma once

#include <vector>

#include "geometry/math/point3d.h"

class DelaunayMesh {
  public:
    // Points sorted by x, then y, no two at the same x and y, within the
    // predicates' exact range; kept by reference, so they must outlive the
    // mesh. Fewer than two points give no edges.
    explicit DelaunayMesh(const std::vector<Point3d>& points);

    // The directed edge from point a to point b (indices into the points), -1
    // when the triangulation has no such edge. Costs the degree of a.
    int edgeBetween(int a, int b) const;

    int origin(int edge) const { return origin_[edge]; }
    int destination(int edge) const { return origin_[symmetric(edge)]; }

    // The triangle right of `edge` as its two other edges, clockwise: from the
    // edge's origin to the third corner, and from the third corner to the
    // edge's destination. False on the hull's outer side and beside edges
    // with no triangle (collinear points).
    bool triangleRightOf(int edge, int& toThird, int& fromThird) const;

  private:
    // The two directed edges of a side of the hull: counterclockwise out of
    // its leftmost point, clockwise out of its rightmost.
    struct HullEnds {
        int leftmostOut, rightmostOut;
    };
    HullEnds triangulate(int first, int last);
    HullEnds triangulateFew(int first, int last);
    HullEnds merge(HullEnds left, HullEnds right);
    // The merge's candidate from `candidate` on, stepping about its origin
    // (counterclockwise or clockwise) and removing each edge whose circle
    // through base's ends holds the next edge's end; a candidate not above
    // base is returned as it is.
    int firstUnbroken(int candidate, int base, bool counterclockwise);

    // Quad-edge record q holds edges 4q (primal), 4q + 1 (dual), 4q + 2 (the
    // primal reversed) and 4q + 3 (the dual reversed).
    static int rotated(int e) { return (e & ~3) | ((e + 1) & 3); }
    static int rotatedBack(int e) { return (e & ~3) | ((e + 3) & 3); }
    static int symmetric(int e) { return e ^ 2; }
    int nextAboutOrigin(int e) const { return next_[e]; }
    int previousAboutOrigin(int e) const { return rotated(next_[rotated(e)]); }
    int nextAboutLeft(int e) const { return rotated(next_[rotatedBack(e)]); }
    int previousAboutRight(int e) const { return next_[symmetric(e)]; }

    int makeEdge(int from, int to);
    void splice(int a, int b);
    // A new edge from a's destination to b's origin, a and b then meeting it
    // on its left.
    int connect(int a, int b);
    void remove(int e);

    bool rightOf(int point, int edge) const;
    bool leftOf(int point, int edge) const;
    // d strictly inside the circle through a, b, c (counterclockwise), by the
    // tie rule; never for d one of them.
    bool inCircle(int a, int b, int c, int d) const;

    const std::vector<Point3d>& points_;
    std::vector<int> next_, origin_;
    std::vector<int> freeRecords_;
    // One edge out of each point.
    std::vector<int> edgeOut_;
};
