// Cutting a spline at its cusps (later builds).
#pragma once

#include <memory>

class Shape;
class Spline;

// A new owning Shape (identity Transform) holding a copy of `s` (the copying
// constructor) cut at every cusp by Spline::splitAtFlaggedKnot with
// straightened ends, cutting again in each piece cut off; the pieces follow
// the copy in the order they are cut. A cusp is an inner knot (any knot of a
// Closed spline) where the curve arrives and leaves in directions enclosing
// less than `angle` radians, each taken towards the first control point of
// its segment that lies off the knot (so a handle on its point takes the
// curve's direction); a knot with a side without direction is none. Knot
// flag 0x10 marks the cusps while cutting and is cleared on every knot of the
// copy first. A spline the Shape does not take leaves it empty.
std::unique_ptr<Shape> splitSplineAtCusps(const Spline& s, double angle);
