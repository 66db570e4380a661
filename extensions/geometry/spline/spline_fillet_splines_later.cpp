// The later builds' fillet between two splines crossing once: one arc
// touching the lines from the crossing towards a point on each spline.
#include <cmath>

#include "extensions/geometry/spline/spline_tolerances_later.h"
#include "geometry/curves/arc3d.h"
#include "geometry/curves/segment_geometry.h"
#include "geometry/math/angles.h"
#include "geometry/math/point_tolerances.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_fillet.h"
#include "geometry/spline/spline_pair.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// The turn per flattened piece of the crossing search (5 degrees).
constexpr double kCrossingAngle = 5 * Angle::kRadiansPerDegree;

// The distance from the crossing to the centre along the bisector, and the
// radius, for the half angle `half` between the two lines.
void centreAndRadius(double r, double half, bool tangentMode, double& along, double& radius) {
    radius = r;
    along = std::abs(std::sin(half)) > Tolerance::kZeroSine ? r / std::sin(half) : 0.0;
    if (!tangentMode) {
        return;
    }
    // The supplementary half angle's sine is cos(half).
    const double c = std::cos(half);
    const double reach =
        std::abs(c) > Tolerance::kZeroSine ? std::sqrt(std::pow(r / c, 2) - r * r) : r;
    radius = reach;
    along = 0.0;
    if (std::abs(c) > Tolerance::kZeroSine) {
        along = reach / c;
        radius = std::sqrt(along * along - reach * reach);
    }
}
}  // namespace

bool later::filletSplines(Spline& a, Spline& b, Spline& s, double r, double tA, double tB,
                          bool tangentMode) {
    if (&s == &a || &s == &b || !isInvertible(a.Transform) || !isInvertible(b.Transform)) {
        return false;
    }
    const IntersectionList crossings =
        a.intersect(b, false, Tolerance::kSplineCrossing, kCrossingAngle);
    if (crossings.size() != 1) {
        return false;
    }
    const Point3d x = crossings.first().point;
    const Point3d p1 = a.pointAt(tA);
    Point3d p2;
    {
        const FrameVisit visit(a, b);
        p2 = b.pointAt(tB);
    }
    const Point3d u1 = normalize(p1 - x);
    const Point3d u2 = normalize(p2 - x);
    if (!(u1.cross(u2).length() > Tolerance::kNoLength)) {
        return false;
    }
    double along = 0.0;
    double radius = 0.0;
    centreAndRadius(r, angleBetween(u1, u2) / 2.0, tangentMode, along, radius);
    const Arc3d arc = cornerArc(x, u1, u2, x + normalize(u1 + u2) * along, radius);
    if (!arc.isValid()) {
        return false;
    }
    s.addArc(arc, 1, true);
    s.copyAttributes(a);
    s.Closed = false;
    s.Transform = a.Transform;
    return true;
}
