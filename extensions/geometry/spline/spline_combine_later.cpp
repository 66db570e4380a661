// The later builds' union and intersection of two closed outlines: the first
// piece's side is judged a tolerance past a crossing, and the walk takes
// this outline's pieces forward between consecutive crossings, alternating
// with the other's pieces in one direction.
#include "geometry/curves/intersection_list.h"
#include "geometry/shape/pline.h"
#include "geometry/spline/knot_places.h"
#include "geometry/spline/outline_pieces.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_pair.h"

bool Spline::combine(Spline& other, bool unite, double tolerance) {
    if (!areCombinable(*this, other))
        return false;
    // Put back when the result would enclose no area.
    const KnotPlaces before(*this), otherBefore(other);
    const IntersectionList crossings = intersect(other, true, tolerance, kPolylineAngle);
    const int m = crossings.size();
    FrameVisit visit(*this, other);
    const PLine outline = toPLine(kPolylineAngle, true);
    const PLine otherOutline = other.toPLine(kPolylineAngle, true);
    if (m == 0) {
        const bool insideOther = otherOutline.contains(firstPoint());
        const bool holdsOther = !insideOther && outline.contains(other.firstPoint());
        // Copied while the other lies in this frame: assign keeps this
        // spline's Transform, so knots taken in the other's own frame would
        // move in the world.
        if (insideOther ? unite : holdsOther && !unite)
            assign(other);
        return insideOther || holdsOther;
    }

    // The walk cuts its pieces from this spline's knots, moved out of it.
    Spline source;
    source.restoreFrom(*this);
    std::vector<Spline> chained;
    PieceChain chain = PieceChain::Crossing;
    if (!chainTouchingPieces(source, other, crossings, outline, otherOutline, unite, tolerance,
                             visit, before, otherBefore, chained, chain))
        return false;
    if (chain == PieceChain::Chained) {
        refillFrom(source);
        for (const Spline& piece : chained)
            append(piece, isEmpty() ? 0 : 1);
        // The last piece ends where the first starts; the other's knots went
        // through its frame and back, which may leave a rounding step.
        knot(count() - 1).moveTo(firstPoint());
        close();
        updateLengths();
        return true;
    }
    // The union starts on a piece of this outline that leaves the other one,
    // the intersection on one that enters it: when the piece after the first
    // crossing is not of that kind, the walk starts at the second.
    const bool entersOther =
        otherOutline.contains(pointPastKnot(source, crossings[0].knot1, tolerance));
    int g = unite == entersOther ? 1 : 0;
    int j = (g + 1) % m;
    // The other's pieces all run one way: the one leaving this outline (union)
    // or entering it (intersection) after the crossing the first piece ends at.
    const bool otherEnters = outline.contains(pointPastKnot(other, crossings[j].knot2, tolerance));
    const bool otherForward = unite != otherEnters;

    refillFrom(source);
    const int start = g;
    // The pieces are joined unmeasured: the outline is measured once, closed.
    for (bool onSource = true;; onSource = !onSource) {
        const Spline& walked = onSource ? source : other;
        Spline piece = walked.subSplineByKnots(
            crossings[g].knot(!onSource), crossings[j].knot(!onSource), onSource || otherForward);
        if (!piece.isEmpty())  // two crossings on one knot give no piece
            appendKnots(std::move(piece), isEmpty() ? 0 : 1);
        if (j == start)
            break;
        g = j;
        j = (j + 1) % m;
    }
    if (count() < 3) {
        // Pieces that collapsed leave no outline: the spline is given back.
        restoreFrom(source);
        return false;
    }
    // The last piece ends on the first crossing again: close() joins them.
    close();
    updateLengths();
    return true;
}
