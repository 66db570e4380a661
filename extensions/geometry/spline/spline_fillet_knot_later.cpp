// The later builds' fillet of one knot: the knot is replaced by an arc
// touching the lines along which the curve arrives at it and leaves it.
#include <cmath>

#include "extensions/geometry/spline/spline_tolerances_later.h"
#include "geometry/curves/arc3d.h"
#include "geometry/curves/curve_tolerances.h"
#include "geometry/curves/segment_geometry.h"
#include "geometry/math/angles.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_fillet.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// A segment turning no more than 1 degree counts as straight.
constexpr double kStraight = Angle::kRadiansPerDegree;

// The unit direction from the segment's end p1 back into it; a nearly
// straight segment is taken as its chord.
Point3d directionFromEnd(BezierSegment s) {
    if (!s.isCurved(kStraight, false)) {
        s.c0 = s.p0;
        s.c1 = s.p1;
    }
    return normalize(s.pointAt(1.0 - Tolerance::kTangentStep) - s.p1);
}
}  // namespace

bool Spline::filletKnot(double r, int i, int n) {
    if (n < 1 || n > kMaxArcPieces || i < 0 || i >= count()) {
        return false;
    }
    const Knot* const previous = knotAtIndex(i - 1);
    const Knot* const next = knotAtOffset(i, 1);
    if (!previous || !next) {
        return false;
    }
    const Knot& k = knot(i);
    const Point3d u1 =
        directionFromEnd(BezierSegment(previous->point, previous->outVec, k.inVec, k.point));
    const Point3d u2 = directionFromEnd(BezierSegment(next->point, next->inVec, k.outVec, k.point));
    if (u2.cross(u1).length() < Tolerance::kInLine) {
        return false;
    }
    const double half = angleBetween(u1, u2) / 2.0;
    const Point3d centre = std::abs(std::sin(half)) > Tolerance::kZeroSine
                               ? k.point + normalize(u1 + u2) * (r / std::sin(half))
                               : k.point;
    const Arc3d arc = cornerArc(k.point, u1, u2, centre, r);
    // Both touching points must lie on this side of the neighbours.
    if (!arc.isValid() ||
        (arc.startPoint() - previous->point).dot(k.point - previous->point) < 0.0 ||
        (arc.endPoint() - next->point).dot(k.point - next->point) < 0.0) {
        return false;
    }
    Spline pieces;
    pieces.addArc(arc, n, false);
    if (pieces.isEmpty()) {
        return false;
    }
    removeKnot(i);
    for (int j = 0; j < pieces.count(); ++j) {
        insertKnotPointer(std::make_unique<Knot>(pieces.knot(j)), i + j);
    }
    updateLengths();
    return true;
}
