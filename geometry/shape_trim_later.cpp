// The later builds' trimming of a spline's ends back to its outermost
// crossings with the Shape's splines.
#include <QVector>
#include <algorithm>
#include <cmath>

#include "geometry/intersection_list.h"
#include "geometry/shape.h"
#include "geometry/spline.h"

namespace {
// Tolerance of the crossing search, of duplicate crossings and of the cut.
constexpr double kTrimTolerance = 0.001;

// The parameters on `s` of its crossings with every spline of `shape` not
// flagged NotPainted, one per place, ascending. A crossing of `s` with
// itself lies on it twice and counts at both of its parameters.
QVector<double> crossingParameters(Spline& s, const Shape& shape) {
    IntersectionList crossings;
    QVector<double> along;
    for (Spline* other : shape) {
        if (other->hasFlag(Flag::NotPainted))
            continue;
        for (const Intersection& hit : s.intersect(*other, false, kTrimTolerance)) {
            const int listed = crossings.size();
            if (addIntersection(crossings, hit, kTrimTolerance) < listed)
                continue;
            along.append(hit.t1);
            if (other == &s)
                along.append(hit.t2);
        }
    }
    std::sort(along.begin(), along.end());
    return along;
}
}  // namespace

bool Shape::trimAtIntersections(Spline* s, double t) {
    if (!s || indexOf(s) < 0 || s->Closed || !std::isfinite(t))
        return false;
    const QVector<double> along = crossingParameters(*s, *this);
    if (along.isEmpty())
        return false;
    const bool fromStart = t < along.first();
    const int k = s->insertKnotAt(fromStart ? along.first() : along.last(), kTrimTolerance);
    // A crossing on the far end knot (never a knot just inserted) would leave
    // that knot alone: nothing is trimmed then.
    if (k < 0 || k == (fromStart ? s->count() - 1 : 0))
        return false;
    deleteRouteNodes();
    // By index: the inserted knot carries Selected like any knot the user
    // picked, so the range kept cannot be told by flags.
    if (fromStart) {
        for (int i = 0; i < k; ++i)
            s->removeKnot(0);
    } else {
        while (s->count() > k + 1)
            s->removeKnot(s->count() - 1);
    }
    s->updateLengths();
    return true;
}
