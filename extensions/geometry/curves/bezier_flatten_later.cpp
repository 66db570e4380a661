// The later builds' curvature test and flattening into polylines.
#include <algorithm>

#include "geometry/curves/arc3d.h"
#include "geometry/curves/bezier_halving.h"
#include "geometry/curves/curve_tolerances.h"
#include "geometry/curves/segment_geometry.h"
#include "geometry/shape/pline.h"

namespace {
// A chord shorter than this leaves the segment no direction to curve from.
constexpr double kShortChord = 0.001;
// Angle steps at or below this would halve without end.
constexpr double kNoStep = 1e-10;

// The directions of travel at the ends (the chord where a handle is short)
// run against the chord, or lie on opposite sides of it.
bool turnsBackOrChangesDirection(const BezierSegment& s, const Point3d& along) {
    const Point3d start =
        (s.c0 - s.p0).length() < Tolerance::kShortHandle ? along : (s.c0 - s.p0).normalized();
    const Point3d end =
        (s.c1 - s.p1).length() < Tolerance::kShortHandle ? along : (s.p1 - s.c1).normalized();
    return start.dot(along) < 0.0 || end.dot(along) < 0.0 ||
           start.cross(along).dot(along.cross(end)) < 0.0;
}
}  // namespace

bool BezierSegment::isCurved(double angle, bool byArcs) const {
    // A chord: arcs fitted to its halves would be refused as collinear.
    if (hasHandlesOnEnds())
        return false;
    if (byArcs) {
        BezierSegment left, right;
        split(0.5, left, right);
        const Arc3d a = left.fitArc();
        const Arc3d b = right.fitArc();
        return a.isValid() && b.isValid() && a.sweep() + b.sweep() > angle;
    }
    const Point3d chord = p1 - p0;
    if (((c0 - p0).length() < Tolerance::kShortHandle &&
         (c1 - p1).length() < Tolerance::kShortHandle) ||
        chord.length() < kShortChord)
        return false;
    const Point3d along = chord.normalized();
    const Point3d toMiddle = (curvePointAt(0.5) - p0).normalized();
    if (angleBetween(toMiddle, along) > angle)
        return true;
    // A segment that turns back or changes direction (an S) can have its
    // midpoint on the chord, so the midpoint misses it; the unfolded turn of
    // its handles measures it instead.
    return turnsBackOrChangesDirection(*this, along) && isCurved(angle);
}

PLine BezierSegment::toPLine(int n) const {
    // Each t is i/n: summing 1/n can overshoot 1 before the last point.
    const int pieces = std::max(n, 1);
    PLine line;
    for (int i = 0; i <= pieces; ++i)
        line.append(pointAt(static_cast<double>(i) / pieces));
    return line;
}

void BezierSegment::appendToPLine(PLine& line, double angle) const {
    if (line.isEmpty())
        line.append(p0);
    if (!(angle > kNoStep)) {
        line.append(p1);
        return;
    }
    appendHalvedPieceEnds(*this, line,
                          [angle](const BezierSegment& s) { return s.isCurved(angle, true); });
}
