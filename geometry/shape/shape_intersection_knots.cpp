// The first builds' shared knots at the crossings of a Shape's splines.
#include "geometry/curves/intersection_list.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// Puts a knot of `s` exactly on the crossing `p` (in s's frame) at curve
// parameter t: a knot of the segment there lying on p within 1e-6, else the
// one insertKnotAt gives (an existing one within `tolerance`).
void placeKnot(Spline& s, double t, const Point3d& p, double tolerance) {
    if (s.hasFlag(Flag::Fixed)) {
        return;
    }
    int from = -1;
    int to = -1;
    s.localParameter(t, from, to);
    int k = -1;
    if (from >= 0 && s.knotPoint(from) == p) {
        k = from;
    } else if (to >= 0 && s.knotPoint(to) == p) {
        k = to;
    } else {
        k = s.insertKnotAt(t, tolerance);
    }
    if (k >= 0 && k < s.count()) {
        s.knot(k).moveTo(p);
    }
}
}  // namespace

void Shape::insertIntersectionKnots(float tolerance) {
    deleteRouteNodes();
    const double d = tolerance;
    for (int a = 0; a < count(); ++a) {
        Spline& first = *spline(a);
        if (first.hasFlag(Flag::NotPainted)) {
            continue;
        }
        for (int b = a + 1; b < count(); ++b) {
            Spline& second = *spline(b);
            if (second.hasFlag(Flag::NotPainted)) {
                continue;
            }
            const IntersectionList hits =
                first.intersect(second, d != 0.0, Tolerance::kSplineCrossing);
            if (hits.isEmpty()) {
                continue;
            }
            // The records are in the first spline's frame (intersect refuses
            // singular Transforms, so both inverses exist).
            const Matrix3d toSecond = first.Transform * inverse(second.Transform);
            for (const Intersection& hit : hits) {
                placeKnot(first, hit.t1, hit.point, d);
                placeKnot(second, hit.t2, hit.point * toSecond, d);
            }
            first.updateLengths();
            second.updateLengths();
        }
    }
}
