// The first builds' removal of knots that add nothing to the curve.
#include <algorithm>

#include "geometry/spline.h"

namespace {
// Segments turning less than 5 degrees count as straight here.
constexpr double kStraightAngle = 0.08726646259971647;
// Sine of the angle below which two directions from a knot are in line.
constexpr double kInLine = 0.001;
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

void Spline::removeCollinearKnots(int mask) {
    clearKnotFlags(Flag::Removed);
    const int n = count();
    for (int i = 0; i < n; ++i) {
        if (!Closed && (i == 0 || i == n - 1)) {
            continue;
        }
        const int prev = (n + i - 1) % n;
        const int next = (i + 1) % n;
        Knot& k = knot(i);
        if (mask != 0 &&
            !(k.hasFlag(mask) && knot(prev).hasFlag(mask) && knot(next).hasFlag(mask))) {
            continue;
        }
        const BezierSegment in = segmentBetween(prev, i);
        const BezierSegment out = segmentBetween(i, next);
        if (in.isCurved(kStraightAngle) || out.isCurved(kStraightAngle)) {
            continue;
        }
        // In line both where the run goes straight on and where it turns back.
        const Point3d u = normalize(in.pointAt(0.5) - k.point);
        const Point3d v = normalize(out.pointAt(0.5) - k.point);
        if (u.cross(v).length() < kInLine) {
            k.addFlags(Flag::Removed);  // still serves as a neighbour below
        }
    }
    removeDeletedKnots();
}
