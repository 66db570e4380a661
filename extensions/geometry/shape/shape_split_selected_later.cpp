// The later builds' cut of every spline of a Shape at its Selected knots.
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

void Shape::splitAtSelectedKnots() {
    if (!ownsSplines()) {
        return;
    }
    deleteRouteNodes();
    // Pieces are appended to this Shape as they are cut off and are cut on
    // in the same loop, so only the splines present now are started from.
    const int n = count();
    for (int i = 0; i < n; ++i) {
        // Each cut clears the flag it used, so the walk ends.
        for (Spline* piece = spline(i); piece;) {
            std::unique_ptr<Spline> detached;
            piece = piece->splitAtFlaggedKnot(Flag::Selected, false, detached);
            if (detached) {
                addSpline(detached);
            }
        }
    }
}
