// The removal of knots that add nothing to the curve: short segments, and
// the marking of knots inside straight runs that both forms of
// removeCollinearKnots share.
#include <algorithm>

#include "geometry/math/angles.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_collinear.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// Segments turning less than 5 degrees count as straight here.
constexpr double kStraightAngle = 5 * Angle::kRadiansPerDegree;
}  // namespace

int Spline::removeShortSegments(double distance) {
    const int before = count();
    int i = 0;
    while (i < count()) {
        const int k = (i + 1) % count();
        // An open spline has no successor after its last knot; comparing a
        // knot with itself would drop the last knot left.
        if (k <= i && !Closed) {
            break;
        }
        Knot& kept = knot(i);
        const Knot& next = knot(k);
        if ((next.point - kept.point).length() < distance) {
            kept.outVec = next.outVec;
            kept.speed = std::min(kept.speed, next.speed);
            removeKnot(k);  // and compare knot i with its new successor
            continue;
        }
        ++i;
    }
    updateLengths();
    return before - count();
}

void markCollinearKnots(Spline& s, int mask, bool markRunEnds) {
    s.clearKnotFlags(Flag::Removed);
    const int n = s.count();
    for (int i = 0; i < n; ++i) {
        if (!s.Closed && (i == 0 || i == n - 1)) {
            continue;
        }
        const int prev = (n + i - 1) % n;
        const int next = (i + 1) % n;
        Knot& k = s.knot(i);
        if (mask != 0 &&
            !(k.hasFlag(mask) && s.knot(prev).hasFlag(mask) && s.knot(next).hasFlag(mask))) {
            continue;
        }
        const BezierSegment in = s.segmentBetween(prev, i);
        const BezierSegment out = s.segmentBetween(i, next);
        if (in.isCurved(kStraightAngle) || out.isCurved(kStraightAngle)) {
            continue;
        }
        // In line both where the run goes straight on and where it turns back.
        const Point3d u = normalize(in.pointAt(0.5) - k.point);
        const Point3d v = normalize(out.pointAt(0.5) - k.point);
        if (u.cross(v).length() < Tolerance::kInLine) {
            k.addFlags(Flag::Removed);  // still serves as a neighbour below
            if (markRunEnds) {
                Knot& before = s.knot(prev);
                Knot& after = s.knot(next);
                before.outVec = before.point;
                after.inVec = after.point;
                before.addFlags(RunFlag::Start);
                after.addFlags(RunFlag::End);
            }
        }
    }
}
