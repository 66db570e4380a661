// The later builds' segments made from arcs and from other segments.
#include <cmath>

#include "geometry/curves/arc3d.h"
#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/curve_tolerances.h"
#include "geometry/math/finite_point.h"
#include "geometry/math/point_tolerances.h"

namespace {
// Handle length of a merged segment per unit of its part's arc length.
constexpr double kMergedHandle = 0.551915024494;

}  // namespace

BezierSegment BezierSegment::reversed() const {
    return {p1, c1, c0, p0};
}

BezierSegment BezierSegment::fromArc(const Arc3d& arc) {
    BezierSegment s;
    s.p0 = arc.startPoint();
    s.p1 = arc.endPoint();
    const double h = std::fabs(4.0 / 3.0 * arc.radius() * std::tan(arc.sweep() * 0.25));
    // A failed fit leaves the handles of the estimate itself.
    s.fitHandlesToArc(arc, h, 50);
    return s;
}

bool BezierSegment::fitHandlesToArc(const Arc3d& arc, double h, int steps) {
    Point3d startTangent, endTangent;
    arc.pointAt(0.0, &startTangent);
    arc.pointAt(arc.sweep(), &endTangent);
    const Point3d middle = arc.pointAt(arc.sweep() / 2.0);
    const auto setHandles = [&](double length) {
        c0 = p0 + startTangent * length;
        c1 = p1 - endTangent * length;
    };
    const double given = h;
    setHandles(h);
    // Longer handles push the midpoint outwards, shorter ones draw it in, in
    // any plane and whichever way the arc turns: a midpoint inside the circle
    // asks for longer handles, one outside for shorter. The midpoint moves by
    // at most 3/4 of the change, so stepping by the miss closes in on it.
    for (; std::fabs(h) >= Tolerance::kShortHandle; --steps) {
        const Point3d m = curvePointAt(0.5);
        const double miss = (m - middle).length();
        if (steps < 0 || !isFinite(m) || !std::isfinite(miss)) {
            setHandles(given);
            return false;
        }
        if (miss < Tolerance::kSamePoint)
            return true;
        const double outside = (m - arc.center()).length() - arc.radius();
        if (outside == 0.0)
            return true;
        h += outside < 0.0 ? miss : -miss;
        setHandles(h);
    }
    return true;
}

BezierSegment BezierSegment::merged(const BezierSegment& a, const BezierSegment& b) {
    BezierSegment s;
    s.p0 = a.p0;
    s.p1 = b.p1;
    s.c0 = s.p0 + (a.c0 - a.p0).normalized() * (kMergedHandle * a.length());
    s.c1 = s.p1 + (b.c1 - b.p1).normalized() * (kMergedHandle * b.length());
    return s;
}
