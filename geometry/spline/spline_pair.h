// What the operations comparing two splines share: holding one spline in the
// other's frame, and the checks and copy the booleans rely on.
#pragma once

#include <functional>

#include "geometry/curves/intersection.h"
#include "geometry/spline/spline.h"

// False when m has no usable inverse: inverting it would leave the singular
// fill (or a non-finite entry) in the result.
bool isInvertible(const Matrix3d& m);

// Keeps `visitor`'s knots in `host`'s local frame from construction until
// leave() or destruction, and rebuilds the visitor's length cache on each
// move. Nothing moves when the two are one spline or their Transforms are
// equal. Both Transforms must be invertible (isInvertible).
class FrameVisit {
  public:
    FrameVisit(const Spline& host, Spline& visitor);
    ~FrameVisit() { leave(); }
    FrameVisit(const FrameVisit&) = delete;
    FrameVisit& operator=(const FrameVisit&) = delete;
    // Moves the visitor back into its own frame; later calls do nothing.
    void leave();

  private:
    Spline& m_visitor;
    Matrix3d m_back;
    bool m_moved = false;
};

// Whether two splines can be combined or merged: two different Closed
// splines of more than two knots each, with invertible Transforms.
bool areCombinable(const Spline& a, const Spline& b);
// The larger side of the plan box of `s`'s knots and handles, as they are
// (in `s`'s own frame) or taken through `into`.
double planExtent(const Spline& s);
double planExtent(const Spline& s, const Matrix3d& into);
// The plan extents of the two outlines of a boolean, both in the first's
// frame.
struct BooleanScale {
    double smaller, larger;
};
BooleanScale booleanScale(const Spline& host, const Spline& other);
// Whether a boolean takes `tolerance`: finite, not negative, and at most a
// hundredth of the smaller outline's plan extent; a larger one would merge
// crossings and pieces that tell the region.
bool isBooleanTolerance(const BooleanScale& scale, double tolerance);
// What the booleans search and judge with: `tolerance`, but no less than
// 1e-9 of the larger outline's plan extent, where rounding lies.
double booleanBand(const BooleanScale& scale, double tolerance);
// A copy holding every knot of `source` at its index (removed and coinciding
// knots kept, unlike the copying constructor), with its attributes.
Spline copyKeepingIndices(const Spline& source);
// The point of `s` `distance` further along than its knot k, by parameter
// (distance / length past the knot's); a Closed spline is taken round.
Point3d pointPastKnot(Spline& s, int k, double distance);
// True when every record's knot1 indexes a knot of `first` and its knot2 one
// of `second`.
bool recordsIndexKnots(const IntersectionList& list, const Spline& first, const Spline& second);

// The crossing search both generations share. Every segment pair of `host`
// and `other` (which FrameVisit holds in host's frame; `other` may be host:
// then no segment is paired with itself or a neighbour, nor the closing
// segment with the first) is handed to `find`, which appends the pair's hits
// to a fresh list with lengths along the two segments. Each hit becomes
// spline parameters (t1 on host, t2 on other, knot indices -1) and is kept
// by `keep`, a unique insertion within `tolerance`. Both caches must be
// current.
using SegmentCrossings =
    std::function<void(const BezierSegment& a, const BezierSegment& b, IntersectionList& found)>;
IntersectionList segmentPairCrossings(Spline& host, Spline& other, double tolerance,
                                      const SegmentCrossings& find,
                                      int (*keep)(IntersectionList&, const Intersection&, double));
// The insertion both generations' searches do with their insert flag: each
// spline not flagged Fixed gets a knot at every crossing (insertKnotAt with
// `tolerance`, in ascending parameter order so that earlier indices stay),
// both knots are moved onto the crossing point and the records take their
// indices and parameters; sorted by t1 at the end. With other = host the
// second pass moves the first pass's indices past the knots it inserts.
// Both caches must be current, as the search left them: only the segments
// at crossing knots are measured again.
void insertCrossingKnots(IntersectionList& crossings, Spline& host, Spline& other,
                         double tolerance);
