// The union and intersection of two closed outlines piece by piece: both are
// cut at every crossing knot, each piece is judged inside, outside or on the
// other outline by a point halfway along it, and the wanted pieces are
// chained into closed outlines, of which the largest is the result.
#pragma once

#include <vector>

#include "geometry/curves/intersection.h"
#include "geometry/spline/spline.h"

// A piece of one of the two outlines: its knots a to b, walked forward or
// backward (handles swapped), as subSplineByKnots makes it.
struct OutlinePiece {
    bool ofSecond;
    int a, b;
    bool forward;
};

enum class PieceChain {
    Chained,    // the result's pieces, in order, are in `chain`
    NoOutline,  // no closed outline with area: none encloses any, or they do not close
};

// `first` and `second` are the two closed outlines in one frame, with knots
// at every record of `crossings` (knot1 on first, knot2 on second). A piece
// on the other outline (within `band`) is kept once, from `first`, when the
// two run the same way round the region there, and dropped otherwise; a
// piece shorter than `band` joins its two crossings into one. The union
// (`unite`) keeps the pieces outside the other outline, the intersection
// those inside; second's pieces are turned to run round the way first's do.
// Where several kept pieces leave one crossing, a chain takes the one that
// keeps the region on its side, so that outlines touching there come apart.
// Every chain must close: the largest by area goes to `chain`, each piece
// starting where the one before ends. `shared` tells whether some piece lies
// on the other outline.
PieceChain chainOutlinePieces(Spline& first, Spline& second, const IntersectionList& crossings,
                              bool unite, double band, std::vector<OutlinePiece>& chain,
                              bool& shared);

// The first builds' order: the chain starts at the first crossing (records
// sorted by t1) where one of second's pieces starts or ends, with that piece
// walked away from it, the whole chain turned round when the piece ended
// there. Left as it is when no piece of second meets a crossing.
void startOnOthersPiece(std::vector<OutlinePiece>& chain, const IntersectionList& crossings);
// The later builds' order: the chain starts with first's piece that starts
// at the smallest parameter, and keeps first's direction.
void startOnOwnPiece(std::vector<OutlinePiece>& chain, const Spline& first);
// The piece's knots as an open spline.
Spline pieceSpline(const Spline& first, const Spline& second, const OutlinePiece& piece);
