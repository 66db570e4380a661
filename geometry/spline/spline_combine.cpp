// The first builds' union and intersection of two closed outlines: both are
// cut at their common crossing knots and the pieces on the wanted side of the
// other outline are joined into this spline, starting at the first crossing
// with the other's piece there.
#include "geometry/curves/intersection_list.h"
#include "geometry/shape/pline.h"
#include "geometry/spline/knot_places.h"
#include "geometry/spline/outline_pieces.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_pair.h"

bool Spline::combine(Spline& other, bool unite, double tolerance) {
    if (!areCombinable(*this, other))
        return false;
    const BooleanScale scale = booleanScale(*this, other);
    if (!isBooleanTolerance(scale, tolerance))
        return false;
    // Put back when the result would enclose no area.
    const KnotPlaces before(*this), otherBefore(other);
    const double band = booleanBand(scale, tolerance);
    const IntersectionList crossings = intersect(other, true, band);
    FrameVisit visit(*this, other);

    if (crossings.isEmpty()) {
        PLine outline;
        PLine otherOutline;
        appendPolyline(outline, kPolylineAngle, true);
        other.appendPolyline(otherOutline, kPolylineAngle, true);
        const bool insideOther = otherOutline.contains(firstPoint());
        const bool holdsOther = !insideOther && outline.contains(other.firstPoint());
        visit.leave();  // a copy of the other spline is taken in its own frame
        if (insideOther && unite)
            assign(other);
        else if (holdsOther && !unite)
            assign(other);
        return insideOther || holdsOther;
    }

    // The pieces are cut from this spline's knots, moved out of it.
    Spline source;
    source.restoreFrom(*this);
    std::vector<OutlinePiece> chain;
    if (!chainBooleanPieces(source, other, crossings, unite, band, visit, before, otherBefore,
                            chain))
        return false;
    startOnOthersPiece(chain, crossings);
    refill();
    copyAttributes(source);
    // Each piece after the first goes on from this spline's last knot, which
    // takes the piece's out handle there; the cache is rebuilt once, at the
    // end.
    for (const OutlinePiece& p : chain) {
        Spline piece = pieceSpline(source, other, p);
        if (piece.isEmpty())
            continue;
        if (isEmpty()) {
            appendKnots(std::move(piece), 0);
        } else {
            knot(count() - 1).outVec = piece.knot(0).outVec;
            appendKnots(std::move(piece), 1);
        }
    }
    if (count() < 3) {
        // Pieces that collapsed leave no outline: the spline is given back.
        restoreFrom(source);
        return false;
    }
    // The last knot is the first crossing again; both splines' knots lie on
    // it, but the other's went through its frame and back, which may leave a
    // rounding step that would keep setClosed from joining them.
    knot(count() - 1).moveTo(firstPoint());
    visit.leave();
    setClosed(true);
    updateLengths();
    return true;
}
