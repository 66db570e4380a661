// bspsegment: one cubic segment of a Spline as a primitive of the spatial
// tree, from knot `knotIndex` to the next (the closing segment for the last
// knot of a Closed spline). Its point coordinates are the curve's midpoint,
// its items its two end points. It reads the spline's knots in place: the
// spline must keep their addresses and outlive the tree.
#pragma once

#include "geometry/bsp/bsp_point.h"
#include "geometry/curves/bezier_segment.h"

class Spline;

class bspsegment : public bsppoint {
  public:
    // Halves shorter than this in XY are not made.
    static constexpr double kShortestHalf = 0.05;

    Spline* spline = nullptr;
    int knotIndex = 0;

    // The segment from knot 0 of `spline`, without coordinates or end points.
    bspsegment(const bspkey& key, Spline* spline, bspnode* parent);
    // Segment i: midpoint, box of start, midpoint and end (handles left
    // out), radius |midpoint|, and two new end points holding copies of the
    // curve's ends. Without such a segment it is left as the form above with
    // index i.
    bspsegment(const bspkey& key, Spline* spline, int i, bspnode* parent);

    // The spline's segment from knot knotIndex to the next, in the spline's
    // local coordinates; all zero when there is none.
    BezierSegment segment() const;
    // Cuts the curve at point P, t along it as a fraction of its arc length
    // (as crossings and projections give it): the spline gets a new
    // knot there (flag Selected, Aligned, handles from the split), the other
    // segments of the spline after this one are renumbered, this segment
    // keeps the first half (ending at P) and a new segment for the second
    // half joins the tree next to it. The spline's length cache is rebuilt.
    // False, nothing changed, for t within 1e-10 of 0 or 1, P within 0.001
    // of an end in x and y, or a half shorter than kShortestHalf in XY. This
    // segment keeps its box, midpoint and radius.
    bool splitAt(bsppoint* p, double t);
    // Every other segment of the same spline in the arena whose knot index
    // is above this one's moves up by one (after a knot was inserted here).
    void renumberSiblings();

    int type() const override;
    // The midpoint lies in n's box, or this segment's box and n's box have
    // crossing outlines (XY).
    bool overlaps(const bspnode* n) const override;
    bool hasExtent() const override;
    // A point within 0.001 of the curve: with `split` the curve is cut there
    // (the result is whether it was); false otherwise. An edge or a segment:
    // true when they cross; with `split` both are cut at the first crossing
    // that cuts either, sharing one new point (the leaf walk meets the other
    // crossings on the pieces). A face: each of its edges is intersected with
    // splitting; false. Any other kind: false.
    bool intersect(bspnode* n, bool split) override;
    // 0 the start knot's point, 1 its out handle, 2 the end knot's in handle,
    // 3 its point, anything else the midpoint; null for a missing knot.
    Point3d* vertex(int k) const override;
    bool intersectsKind(int kind) const override;

  private:
    // Both knots of the segment exist.
    bool segmentExists() const;
    // Cuts this segment and `other` (an edge or a segment) at their crossings.
    bool cutAtCrossing(bspnode* other, const BezierSegment& otherCurve, bool split);
};
