// bspedge: a straight edge primitive of the spatial tree; its items are its
// two end points, start first.
#pragma once

#include "geometry/bsp/bsp_point.h"
#include "geometry/curves/bezier_segment.h"

class bspedge : public bspnode {
  public:
    // Distance within which a point lies on an edge, and the end tolerance of
    // a split.
    static constexpr double kOnEdgeTolerance = 0.001;
    // Edges shorter than this (3-D) are not split.
    static constexpr double kShortestSplit = 0.01;

    // setEnds(a, b).
    bspedge(const bspkey& key, bsppoint* a, bsppoint* b, bspnode* parent);
    // Two empty end slots: such an edge overlaps, crosses and splits nothing.
    bspedge(const bspkey& key, bspnode* parent);
    // Two new points holding copies of p and q (the edge their parent), then
    // setEnds of them.
    bspedge(const bspkey& key, const Point3d& p, const Point3d& q, bspnode* parent);

    // The end points; null when the slot is empty or holds no point.
    bsppoint* start() const;
    bsppoint* end() const;
    // Lists a, then b, each unless already found (bspnode::insertIfNew, so
    // two ends sharing coordinates give one item); box and radius (of the
    // midpoint) from the ends.
    void setEnds(bsppoint* a, bsppoint* b);
    // The straight BezierSegment from start to end; all zero without both.
    BezierSegment segment() const;
    // Cuts the edge at point P, t along it: the edge ends at P and a new edge
    // from P to the old end joins the tree next to it (parent, or this edge
    // without one), merged with equal nodes there. With flag kSnapToEdge P
    // moves onto the edge first. False, nothing changed, for P an end node,
    // t within 1e-10 of 0 or 1, P within 0.001 of an end in x and y, or an
    // edge shorter than kShortestSplit. The edge keeps its box and radius.
    bool splitAt(bsppoint* p, double t);

    int type() const override;
    // An end lies in n's box, or the edge crosses the box's outline (XY).
    bool overlaps(const bspnode* n) const override;
    bool hasExtent() const override;
    // A point: true when it is an end node or lies within kOnEdgeTolerance of
    // the edge (then, with `split`, the edge is cut there). An edge: true when
    // they share an end node or cross; with `split` both are cut at the first
    // crossing, sharing one new point (freed when neither cuts). Any other
    // kind: false.
    bool intersect(bspnode* n, bool split) override;
    bool intersectsKind(int kind) const override;
};

// True when p lies within bspedge::kOnEdgeTolerance of the segment a-b (a
// foot of the perpendicular on it; within 0.001 of a counts as at a); `foot`,
// when given, gets the foot.
bool pointOnEdge(const Point3d& p, const Point3d& a, const Point3d& b, Point3d* foot = nullptr);
// The BezierSegment from a to b with each handle on its end point.
BezierSegment straightSegment(const Point3d& a, const Point3d& b);
