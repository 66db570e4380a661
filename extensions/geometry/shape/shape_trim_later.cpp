// The later builds' trimming of a spline's ends back to its outermost
// crossings with the Shape's splines, and the cut that trims both new ends.
#include <QVector>
#include <algorithm>
#include <cmath>
#include <memory>

#include "geometry/curves/curve_tolerances.h"
#include "geometry/curves/intersection_list.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// Two ends a cut left touching: `partner` (the other piece, or the spline
// itself once a Closed one was opened) meets the trimmed spline at `point`.
// That meeting is no crossing: counted, a piece's first crossing would be its
// own start and the trim would take the wrong end.
struct CutEnds {
    const Spline* partner = nullptr;
    Point3d point;

    bool touch(const Spline* other, const Intersection& hit) const {
        return other == partner && (hit.point - point).length(true) < Tolerance::kSplineCrossing;
    }
};

// The parameters on `s` of its crossings with every spline of `shape` not
// flagged NotPainted, one per place, ascending. A crossing of `s` with
// itself lies on it twice and counts at both of its parameters.
QVector<double> crossingParameters(Spline& s, const Shape& shape, const CutEnds& cut) {
    IntersectionList crossings;
    QVector<double> along;
    for (Spline* other : shape) {
        if (other->hasFlag(Flag::NotPainted))
            continue;
        for (const Intersection& hit : s.intersect(*other, false, Tolerance::kSplineCrossing)) {
            if (cut.touch(other, hit))
                continue;
            const int listed = crossings.size();
            if (addIntersection(crossings, hit, Tolerance::kSplineCrossing) < listed)
                continue;
            along.append(hit.t1);
            if (other == &s)
                along.append(hit.t2);
        }
    }
    std::sort(along.begin(), along.end());
    return along;
}

// trimAtIntersections on an open spline of `shape`, the touching cut ends
// left out of the crossings.
bool trimToCrossings(Shape& shape, Spline& s, double t, const CutEnds& cut) {
    const QVector<double> along = crossingParameters(s, shape, cut);
    if (along.isEmpty())
        return false;
    const bool fromStart = t < along.first();
    const int k = s.insertKnotAt(fromStart ? along.first() : along.last(), Tolerance::kNearKnot);
    // A crossing on the far end knot (never a knot just inserted) would leave
    // that knot alone: nothing is trimmed then.
    if (k < 0 || k == (fromStart ? s.count() - 1 : 0))
        return false;
    shape.deleteRouteNodes();
    // By index: the inserted knot carries Selected like any knot the user
    // picked, so the range kept cannot be told by flags.
    if (fromStart) {
        for (int i = 0; i < k; ++i)
            s.removeKnot(0);
    } else {
        while (s.count() > k + 1)
            s.removeKnot(s.count() - 1);
    }
    s.updateLengths();
    return true;
}
}  // namespace

bool Shape::trimAtIntersections(Spline* s, double t) {
    if (!s || indexOf(s) < 0 || s->Closed || !std::isfinite(t))
        return false;
    return trimToCrossings(*this, *s, t, CutEnds());
}

Spline* Shape::cutAndTrim(Spline* s, double t) {
    if (!s || !ownsSplines() || indexOf(s) < 0 || !std::isfinite(t))
        return nullptr;
    const bool wasClosed = s->Closed;
    const int k = s->insertKnotAt(t, Tolerance::kNearKnot);
    if (k < 0)
        return nullptr;  // no segment to cut
    deleteRouteNodes();
    // The cut knot is marked whether it is new or was there: an existing one
    // lacks Selected, and unmarked it would not be cut at all.
    s->clearKnotFlags(Flag::Selected);
    s->knot(k).addFlags(Flag::Selected);
    const Point3d cutPoint = s->knotPoint(k);
    // An owning Shape takes every piece, so `refused` stays empty.
    std::unique_ptr<Spline> refused;
    Spline* piece = s->splitAtFlaggedKnot(Flag::Selected, true, refused);
    if (!piece) {
        if (s->Closed)
            return nullptr;  // too few knots to be opened
        // A Closed spline was opened at the cut: both its ends are cut ends.
        // An open one was cut at an end knot: only that end is.
        const CutEnds ends{wasClosed ? s : nullptr, cutPoint};
        if (wasClosed || k == 0)
            trimToCrossings(*this, *s, Tolerance::kSplineStep, ends);
        if (wasClosed || k != 0)
            trimToCrossings(*this, *s, 1.0 - Tolerance::kSplineStep, ends);
        return nullptr;
    }
    if (!trimToCrossings(*this, *piece, Tolerance::kSplineStep, CutEnds{s, cutPoint})) {
        deleteSpline(piece);
        piece = nullptr;
    }
    if (!trimToCrossings(*this, *s, 1.0 - Tolerance::kSplineStep, CutEnds{piece, cutPoint}))
        s->addFlags(Flag::Removed);
    return piece;
}
