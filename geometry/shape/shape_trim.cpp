// Trimming a spline of a Shape back to the crossings around a curve point.
#include <cmath>

#include "geometry/curves/curve_tolerances.h"
#include "geometry/curves/intersection_list.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// Opens a Closed spline at a knot inserted at t, which becomes both its first
// and its last knot. False, nothing changed, when no knot can be inserted.
bool openAt(Spline& s, double t) {
    const int k = s.insertKnotAt(t, Tolerance::kNearKnot);
    if (k < 0) {
        return false;
    }
    s.setStartKnot(k);
    s.insertKnotPointer(std::make_unique<Knot>(s.knot(0)));
    s.knot(0).inVec = s.firstPoint();
    s.knot(s.count() - 1).outVec = s.lastPoint();
    s.Closed = false;
    s.updateLengths();
    return true;
}

// The crossings of `s` with every spline of `shape` not flagged NotPainted
// (itself included), knots inserted, one record per place, by parameter on s.
IntersectionList crossingsOf(Spline& s, const Shape& shape) {
    IntersectionList crossings;
    for (Spline* other : shape) {
        if (other->hasFlag(Flag::NotPainted)) {
            continue;
        }
        for (const Intersection& hit : s.intersect(*other, true, Tolerance::kSplineCrossing)) {
            if (findIntersection(crossings, hit, Tolerance::kSplineCrossing) < 0) {
                crossings.append(hit);
            }
        }
    }
    sortIntersections(crossings, false);
    return crossings;
}

// The knot index at crossing `hit`, its knot moved exactly onto the crossing;
// -1 when no knot can be had there.
int cutAt(Spline& s, const Intersection& hit) {
    const int k = s.insertKnotAt(hit.t1, Tolerance::kNearKnot);
    if (k < 0 || k >= s.count()) {
        return -1;
    }
    s.knot(k).moveTo(hit.point);
    return k;
}

void removeBefore(Spline& s, int k) {
    for (int i = 0; i < k; ++i) {
        s.removeKnot(0);
    }
}

void removeAfter(Spline& s, int k) {
    while (s.count() > k + 1) {
        s.removeKnot(s.count() - 1);
    }
}

// The piece of `s` from knot k to its last knot, as a new plain spline with
// s's attributes; null when k is the last knot.
std::unique_ptr<Spline> pieceFrom(const Spline& s, int k) {
    if (k >= s.count() - 1) {
        return nullptr;
    }
    std::unique_ptr<Spline> piece = newPlainSpline();
    for (int i = k; i < s.count(); ++i) {
        piece->insertKnot(s.knot(i));
    }
    piece->copyAttributes(s);
    return piece;
}

// Cuts `s` at the crossings on either side of x; returns the piece beyond
// the removed part when x lay between two crossings away from the start.
std::unique_ptr<Spline> trimBetween(Spline& s, const IntersectionList& crossings, double x) {
    const int last = crossings.size() - 1;
    // Outside the crossings (always so with one crossing): cut at the nearer
    // end crossing and drop the part beyond it.
    if (x < crossings[0].t1 || x >= crossings[last].t1) {
        const bool beforeFirst = x < crossings[0].t1;
        const int n = cutAt(s, crossings[beforeFirst ? 0 : last]);
        if (n >= 0) {
            beforeFirst ? removeBefore(s, n) : removeAfter(s, n);
        }
        return nullptr;
    }
    int j = 1;
    while (!(crossings[j].t1 > x)) {
        ++j;
    }
    if (!(crossings[j - 1].t1 < x)) {
        return nullptr;  // x on a crossing: nothing to cut
    }
    const int a = cutAt(s, crossings[j - 1]);
    const int k = cutAt(s, crossings[j]);
    if (a < 0 || k <= a) {
        return nullptr;
    }
    std::unique_ptr<Spline> piece;
    if (a > 0) {
        piece = pieceFrom(s, k);
        removeAfter(s, a);
    } else {
        removeBefore(s, k);
    }
    s.updateAllTangents();
    return piece;
}
}  // namespace

Spline* Shape::trimSpline(Spline* s, double x) {
    if (!s || !ownsSplines() || indexOf(s) < 0 || std::isnan(x)) {
        return nullptr;
    }
    deleteRouteNodes();
    if (s->Closed) {
        if (openAt(*s, x)) {
            trimSpline(s, Tolerance::kSplineStep);
            trimSpline(s, 1.0 - Tolerance::kSplineStep);
        }
        return nullptr;
    }
    const IntersectionList crossings = crossingsOf(*s, *this);
    std::unique_ptr<Spline> piece;
    if (!crossings.isEmpty()) {
        piece = trimBetween(*s, crossings, x);
    }
    s->updateLengths();
    if (!piece || piece->count() < 2) {
        return nullptr;
    }
    piece->updateLengths();
    Spline* const kept = piece.get();
    return addSpline(piece) ? kept : nullptr;
}
