// What the union and intersection of every generation do between their
// crossing search and their walk: refusals, and outlines that touch, share
// stretches or coincide.
#include "geometry/curves/intersection_list.h"
#include "geometry/shape/pline.h"
#include "geometry/spline/knot_places.h"
#include "geometry/spline/outline_pieces.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_pair.h"

bool Spline::chainTouchingPieces(Spline& source, Spline& other, const IntersectionList& crossings,
                                 const PLine& outline, const PLine& otherOutline, bool unite,
                                 double tolerance, FrameVisit& visit, const KnotPlaces& before,
                                 const KnotPlaces& otherBefore, std::vector<Spline>& chained,
                                 PieceChain& chain) {
    // Crossings of a Fixed spline carry no knot there and cannot be walked;
    // refused before anything of this spline is given up.
    if (!recordsIndexKnots(crossings, source, other)) {
        takeKnotsBack(source);
        return false;
    }
    bool shared = false;
    chain = chainOutlinePieces(source, other, crossings, outline, otherOutline, unite, tolerance,
                               chained, shared);
    // An odd count is refused, the crossing knots staying; along shared
    // stretches the count says nothing.
    if (!shared && crossings.size() % 2 != 0) {
        takeKnotsBack(source);
        return false;
    }
    if (chain == PieceChain::NoArea) {
        visit.leave();
        before.putBack(source);
        otherBefore.putBack(other);
        takeKnotsBack(source);
        updateLengths();
        other.updateLengths();
        return false;
    }
    return true;
}
