// New splines made from parts of one: runs of knots, parameter intervals and
// the straight-segment copy.
#include <cmath>

#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// Knots the interval copy leaves closer together than this are merged.

// An empty open spline with the attributes of `source`.
Spline pieceOf(const Spline& source) {
    Spline piece;
    piece.copyAttributes(source);
    piece.Closed = false;
    return piece;
}

// The ends of a piece become automatic; a former corner gets handles again.
void smoothEnds(Spline& piece) {
    if (piece.isEmpty()) {
        return;
    }
    piece.knot(0).setType(Knot::Automatic, nullptr, nullptr);
    piece.knot(piece.count() - 1).setType(Knot::Automatic, nullptr, nullptr);
}
}  // namespace

Spline Spline::subSplineByKnots(int a, int b, bool forward) const {
    Spline piece = pieceOf(*this);
    const int n = count();
    // The piece is measured and returned itself (no copy is made of it).
    if (a == b || a < 0 || a >= n || (!Closed && forward && b < a)) {
        piece.updateLengths();
        return piece;
    }
    const auto add = [&](int k) {
        Knot copy(knot(k));
        if (!forward) {
            copy.swapHandles();
        }
        piece.insertKnot(copy);  // drops removed knots, merges coincident ones
    };
    // At most one turn: an end index that is not a knot is never reached.
    int k = a;
    for (int step = 0; step < n && k != b; ++step) {
        add(k);
        k = forward ? (k + 1) % n : (k + n - 1) % n;
    }
    if (b >= 0 && b < n) {
        add(b);
    }
    smoothEnds(piece);
    piece.updateLengths();
    return piece;
}

Spline Spline::subSplineByParams(double t0, double t1) {
    Spline piece = pieceOf(*this);
    if (std::isnan(t0) || std::isnan(t1) || (!Closed && t0 > t1)) {
        return Spline(piece);
    }
    clampParameter(t0);
    clampParameter(t1);
    piece.insertKnot(knotAt(t0));  // also rebuilds a stale cache for the walk
    // Every knot strictly inside the interval, walking knot by knot from the
    // end of t0's segment; on a Closed spline the walk may pass knot 0 once.
    bool wrap = Closed && t0 >= t1;
    int from = 0, to = 0;
    if (segmentIndices(t0, from, to)) {
        const int n = count();
        int k = to;
        for (int step = 0; step < n; ++step, k = (k + 1) % n) {
            if (k == 0) {
                if (!wrap) {
                    break;  // past the end: t1 lies on the closing segment
                }
                wrap = false;
            }
            if (!wrap && knot(k).parameter >= t1) {
                break;
            }
            piece.insertKnot(knot(k));
        }
    }
    piece.insertKnot(knotAt(t1));
    piece.removeShortSegments(Tolerance::kShortSegment);
    smoothEnds(piece);
    return Spline(piece);
}

std::unique_ptr<Spline> Spline::polylineCopy() const {
    if (count() < 2) {
        return nullptr;
    }
    QVector<Point3d> points;
    appendPolyline(points, kPolylineAngle, true);
    auto copy = std::make_unique<Spline>(points);
    copy->copyAttributes(*this);
    copy->transform(copy->Transform);
    copy->Transform = Matrix3d();
    copy->updateLengths();
    return copy;
}
