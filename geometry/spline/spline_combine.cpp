// The first builds' union and intersection of two closed outlines: both are
// cut at their common crossing knots and the pieces on the wanted side of the
// other outline are joined into this spline.
#include "geometry/curves/crossing_knot_index.h"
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
    const IntersectionList crossings = intersect(other, true, tolerance);
    const int c = crossings.size();
    FrameVisit visit(*this, other);
    PLine outline;
    PLine otherOutline;
    appendPolyline(outline, kPolylineAngle, true);
    other.appendPolyline(otherOutline, kPolylineAngle, true);

    if (c == 0) {
        const bool insideOther = otherOutline.contains(firstPoint());
        const bool holdsOther = !insideOther && outline.contains(other.firstPoint());
        visit.leave();  // a copy of the other spline is taken in its own frame
        if (insideOther && unite)
            assign(other);
        else if (holdsOther && !unite)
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
    refill();
    copyAttributes(source);
    // Each piece after the first goes on from this spline's last knot, which
    // takes the piece's out handle there; the cache is rebuilt once, at the
    // end.
    const auto join = [this](Spline&& piece) {
        if (isEmpty()) {
            appendKnots(std::move(piece), 0);
        } else {
            knot(count() - 1).outVec = piece.knot(0).outVec;
            appendKnots(std::move(piece), 1);
        }
    };
    bool backAtFirst = chain == PieceChain::Chained;
    for (Spline& piece : chained)
        join(std::move(piece));

    bool onOther = true;
    int r = 0;
    const CrossingKnotIndex ownKnots(crossings, false), otherKnots(crossings, true);
    for (int pieces = 0; chain == PieceChain::Crossing && pieces < c;) {
        const Spline& walked = onOther ? other : source;
        const PLine& across = onOther ? outline : otherOutline;
        const int key = crossings[r].knot(onOther);
        // The out handle at the crossing shows on which side of the other
        // outline the walked spline leaves it.
        const bool inside = across.contains(walked.knot(key).outVec);
        const bool forward = unite ? !inside : inside;
        const int next = (onOther ? otherKnots : ownKnots).next(r, forward);
        if (next < 0)
            break;
        Spline piece = walked.subSplineByKnots(key, crossings[next].knot(onOther), forward);
        if (!piece.isEmpty())  // two crossings on one knot give no piece
            join(std::move(piece));
        onOther = !onOther;
        ++pieces;
        r = next;
        if (r == 0) {
            backAtFirst = true;
            break;
        }
    }
    if (count() < 3) {
        // Pieces that collapsed leave no outline: the spline is given back.
        restoreFrom(source);
        return false;
    }
    if (backAtFirst) {
        // The last knot is the first crossing again; both splines' knots lie
        // on it, but the other's went through its frame and back, which may
        // leave a rounding step that would keep setClosed from joining them.
        knot(count() - 1).moveTo(firstPoint());
    }
    visit.leave();
    setClosed(true);
    updateLengths();
    return true;
}
