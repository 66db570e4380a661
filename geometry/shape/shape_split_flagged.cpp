// Cutting every spline of a Shape at its Selected knots.
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

void Shape::splitAtFlaggedKnots() {
    if (!ownsSplines()) {
        return;
    }
    deleteRouteNodes();
    const int n = count();
    for (int i = 0; i < n; ++i) {
        Spline* const s = spline(i);
        // A Closed spline is only opened by its first cut; one more round
        // cuts the opened spline. Each cut clears a flag, so every round ends.
        for (int round = 0; round < 2; ++round) {
            const bool wasClosed = s->Closed;
            for (Spline* piece = s; piece;) {
                std::unique_ptr<Spline> detached;
                piece = piece->splitAtFlaggedKnot(detached);
                if (detached) {
                    piece = detached.get();
                    if (!keepSpline(detached)) {
                        piece = nullptr;
                    }
                }
            }
            if (!wasClosed || s->Closed) {
                break;
            }
        }
    }
}
