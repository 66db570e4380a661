// What the union and intersection of every generation do between their
// crossing search and the joining of the result's pieces: refusals, and the
// pieces judged and chained.
#include "geometry/curves/intersection_list.h"
#include "geometry/spline/knot_places.h"
#include "geometry/spline/outline_pieces.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_pair.h"

bool Spline::chainBooleanPieces(Spline& source, Spline& other, const IntersectionList& crossings,
                                bool unite, double band, FrameVisit& visit,
                                const KnotPlaces& before, const KnotPlaces& otherBefore,
                                std::vector<OutlinePiece>& chain) {
    // Crossings of a Fixed spline carry no knot there and cannot be cut at;
    // refused before anything of this spline is given up.
    if (!recordsIndexKnots(crossings, source, other)) {
        takeKnotsBack(source);
        return false;
    }
    bool shared = false;
    const PieceChain found =
        chainOutlinePieces(source, other, crossings, unite, band, chain, shared);
    // An odd count is refused, the crossing knots staying; along shared
    // stretches the count says nothing.
    if (!shared && crossings.size() % 2 != 0) {
        takeKnotsBack(source);
        return false;
    }
    if (found == PieceChain::NoOutline) {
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
