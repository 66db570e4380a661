// What the operations comparing two splines share: holding one spline in the
// other's frame, and the checks and copy the boolean walks rely on.
#pragma once

#include "geometry/intersection.h"
#include "geometry/spline.h"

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
// A copy holding every knot of `source` at its index (removed and coinciding
// knots kept, unlike the copying constructor), with its attributes.
Spline copyKeepingIndices(const Spline& source);
// True when every record's knot1 indexes a knot of `first` and its knot2 one
// of `second`.
bool recordsIndexKnots(const IntersectionList& list, const Spline& first, const Spline& second);
