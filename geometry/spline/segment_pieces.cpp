#include "geometry/spline/segment_pieces.h"

#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

std::unique_ptr<Shape> segmentPieces(const Spline& s, bool numbered) {
    auto pieces = std::make_unique<Shape>();
    if (s.owner()) {
        pieces->Transform = s.owner()->Transform;
    }
    const int n = s.count();
    const int segments = s.Closed ? n : n - 1;
    for (int i = 0; i < segments; ++i) {
        auto piece = newPlainSpline();
        piece->copyAttributes(s);
        if (numbered) {
            piece->Name = s.Name + QStringLiteral("_%1").arg(i);
        }
        // Without the spline's frame the piece would not lie where its
        // segment does.
        piece->Transform = s.Transform;
        piece->clearFlags(Flag::Selected);
        piece->Closed = false;
        piece->insertKnot(s.knot(i));
        piece->insertKnot(s.knot((i + 1) % n));
        // Both knots may be Removed, and insertKnot leaves those out.
        if (!piece->isEmpty()) {
            piece->knot(0).inVec = piece->firstPoint();
            piece->knot(piece->count() - 1).outVec = piece->lastPoint();
        }
        piece->updateLengths();
        pieces->addSpline(std::move(piece));
    }
    return pieces;
}
