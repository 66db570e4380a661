// The later builds' union and intersection of two closed outlines: both are
// cut at their common crossing knots and the pieces on the wanted side of the
// other outline are joined into this spline, starting with this outline's
// piece after the first crossing it keeps, and running round the way this
// outline does.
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
    const IntersectionList crossings = intersect(other, true, band, kPolylineAngle);
    FrameVisit visit(*this, other);
    if (crossings.isEmpty()) {
        const bool insideOther = other.toPLine(kPolylineAngle, true).contains(firstPoint());
        const bool holdsOther =
            !insideOther && toPLine(kPolylineAngle, true).contains(other.firstPoint());
        // Copied while the other lies in this frame: assign keeps this
        // spline's Transform, so knots taken in the other's own frame would
        // move in the world.
        if (insideOther ? unite : holdsOther && !unite)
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
    startOnOwnPiece(chain, source);
    refillFrom(source);
    // The pieces are joined unmeasured: the outline is measured once, closed.
    for (const OutlinePiece& p : chain) {
        Spline piece = pieceSpline(source, other, p);
        if (!piece.isEmpty())  // two crossings on one knot give no piece
            appendKnots(std::move(piece), isEmpty() ? 0 : 1);
    }
    if (count() < 3) {
        // Pieces that collapsed leave no outline: the spline is given back.
        restoreFrom(source);
        return false;
    }
    // The last piece ends where the first starts; the other's knots went
    // through its frame and back, which may leave a rounding step.
    knot(count() - 1).moveTo(firstPoint());
    close();
    updateLengths();
    return true;
}
