// The boolean of two closed outlines that touch, share stretches or
// coincide, where walking from crossing to crossing and switching outlines
// at each one goes wrong: every piece between crossing knots is judged on
// its own (inside, outside or on the other outline) and the wanted ones are
// chained into a closed outline.
#pragma once

#include <vector>

#include "geometry/curves/intersection.h"
#include "geometry/shape/pline.h"
#include "geometry/spline/spline.h"

enum class PieceChain {
    Crossing,  // plain crossings only: the crossing walk handles them
    Chained,   // the pieces of the result, in order, are in `pieces`
    NoArea,    // the result would enclose no area
};

// `first` and `second` are the two closed outlines in one frame, with knots
// at every record of `crossings` (knot1 on first, knot2 on second);
// `firstLine` and `secondLine` their flattenings, which the inside tests
// use. A piece of either outline lying on the other one (within `tolerance`,
// at least 1e-9 of the outlines' size) is kept once, from `first`, when the
// two run the same way round the region there, and dropped otherwise; a
// crossing whose neighbouring pieces lie on one side of the other outline is
// a touch. Without either, the result is Crossing. Otherwise the union
// (`unite`) keeps the pieces outside the other outline, the intersection
// those inside, second's pieces turned to run round the way first's do, and
// the largest closed chain of them goes to `pieces`, each a piece
// (subSplineByKnots) starting where the one before ends, the last ending
// where the first starts. `shared` tells whether some piece lies on the
// other outline.
PieceChain chainOutlinePieces(Spline& first, Spline& second, const IntersectionList& crossings,
                              const PLine& firstLine, const PLine& secondLine, bool unite,
                              double tolerance, std::vector<Spline>& pieces, bool& shared);
