// The first builds' curvature test that stops flattening.
#include <algorithm>
#include <cmath>

#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/curve_tolerances.h"
#include "geometry/math/point_tolerances.h"

namespace {

// The turn in radians, within [0, pi], from unit direction u to unit
// direction v.
double turnBetween(const Point3d& u, const Point3d& v) {
    // Unit vectors can give a dot product a rounding step beyond +-1.
    return std::acos(std::clamp(u.dot(v), -1.0, 1.0));
}

bool isParallel(const Point3d& u, const Point3d& v) {
    return u.cross(v).length() < Tolerance::kNoLength;
}
}  // namespace

bool BezierSegment::isCurved(double angle) const {
    Point3d s = c0 - p0;
    Point3d e = c1 - p1;
    if (s.length() < Tolerance::kShortHandle) {
        if (e.length() < Tolerance::kShortHandle)
            return false;
        s = p1 - p0;
    }
    if (e.length() < Tolerance::kShortHandle)
        e = p0 - p1;
    // The directions of travel at the start, along the chord and at the end.
    const Point3d start = s.normalized();
    const Point3d end = (-e).normalized();
    const Point3d chord = (p1 - p0).normalized();
    // Handles on the chord's line, whichever way they point (or no chord at
    // all): evaluation and splitting take such a segment as its chord.
    if (isParallel(start, chord) && isParallel(end, chord))
        return false;
    // The turn is measured unfolded, which catches a segment whose handles
    // turn it back (an arch, whose handles are parallel), and each end is
    // compared with the chord, which catches one that changes direction (an
    // S, whose handles may be antiparallel): the turn between the two ends
    // alone misses both.
    return turnBetween(start, end) > angle || turnBetween(start, chord) > angle ||
           turnBetween(chord, end) > angle;
}
