// Point and straight-line helpers that the Bezier, arc and intersection code
// share: feet of perpendiculars, line crossings in the XY plane, offset
// corners and parameter snapping. Coordinates are whatever frame the caller
// works in; nothing here allocates or fails loudly.
#pragma once

#include <algorithm>
#include <cmath>

#include "geometry/math/point3d.h"

// start + normalized(target - start) * distance; `start` itself when that
// direction normalizes to zero (Point3d::normalized: closer than 1e-10, or in
// the first builds more than 1e13 apart).
Point3d pointTowards(const Point3d& start, const Point3d& target, double distance);

// Foot of the perpendicular from `p` on the line a-b. False when |b - a| <
// 0.001 (no direction) or the foot lies outside the segment; otherwise
// `foot` and `distance` (from `p` to the foot) are written. A point within
// 0.001 of `a` is taken as lying at `a` (distance 0).
bool projectOntoSegment(const Point3d& p, const Point3d& a, const Point3d& b, double& distance,
                        Point3d& foot);

// True when `p` lies on the segment a-b within `tolerance`; `position` gets
// |foot - a| / |b - a| in [0, 1]. False, with `position` untouched, when the
// segment is shorter than 0.001 or the foot falls outside it.
bool pointOnSegment(const Point3d& p, const Point3d& a, const Point3d& b, double& position,
                    double tolerance);

namespace first {
// The first builds' crossing of the lines a0-a1 and b0-b1 in the XY plane.
// `point` lies on the 3-D line a (a0 + (a1 - a0)*ta); ta and tb are the
// parameters on each line, snapped to 0 or 1 when within `tolerance` (in
// length units) of an end. False for parallel, degenerate or non-finite
// lines, or when a bounded line's parameter falls outside [0, 1]; the
// outputs may then be partly written.
bool intersectLines(const Point3d& a0, const Point3d& a1, const Point3d& b0, const Point3d& b1,
                    Point3d& point, double& ta, double& tb, bool boundA, bool boundB,
                    double tolerance);
}  // namespace first

namespace later {
// The later builds' crossing of the lines a0-a1 and b0-b1 in 3-D: `point` is
// the point of line a nearest line b (a0 + s*(a1 - a0)), so skew lines meet
// too; s and t are the nearest points' parameters on each line, never
// snapped. False when a line is shorter than `tolerance`, the lines are
// parallel, any input or result is not finite, or a bounded parameter falls
// outside [0, 1]; the outputs are written before the bound tests.
bool intersectLines(const Point3d& a0, const Point3d& a1, const Point3d& b0, const Point3d& b1,
                    Point3d& point, double& s, double& t, bool boundS, bool boundT,
                    double tolerance);
}  // namespace later

// The crossing of this build's generation (see first::intersectLines).
bool intersectLines(const Point3d& a0, const Point3d& a1, const Point3d& b0, const Point3d& b1,
                    Point3d& point, double& ta, double& tb, bool boundA, bool boundB,
                    double tolerance);

// The corner of two lines offset sideways by `distance` from the corner `p`:
// `t1` points back along the incoming direction, `t2` on along the outgoing
// one, `up` is the plane's normal. With up (0, 0, 1) a positive distance lies
// to the left of the direction of travel. Parallel directions (|t1 x t2| <
// 0.001, or parallel in XY only) give p + normalized(t1 x up) * distance.
Point3d offsetPoint(double distance, const Point3d& p, const Point3d& t1, const Point3d& t2,
                    const Point3d& up);

// Angle in radians between two unit vectors; rounding that pushes their dot
// product past +-1 is clamped away, so the result is never NaN for finite input.
inline double angleBetween(const Point3d& u, const Point3d& v) {
    return std::acos(std::clamp(u.dot(v), -1.0, 1.0));
}

inline bool isNearZero(double t, double tolerance) {
    return t < tolerance && -t < tolerance;
}
inline bool isNearOne(double t, double tolerance) {
    return isNearZero(1.0 - t, tolerance);
}
inline bool isNearEnd(double t, double tolerance) {
    return isNearZero(t, tolerance) || isNearOne(t, tolerance);
}
inline void clampToOne(double& t) {
    if (t > 1.0)
        t = 1.0;
}
inline double minOne(double t) {
    return t > 1.0 ? 1.0 : t;
}
inline double lerp(double a, double b, double t) {
    return a + (b - a) * t;
}
inline Point3d lerp(const Point3d& a, const Point3d& b, double t) {
    return a + (b - a) * t;
}
