// The first builds' curvature test that stops flattening.
#include <algorithm>
#include <cmath>

#include "geometry/bezier_segment.h"

namespace {
constexpr double kShort = 0.001;
constexpr double kParallel = 1e-10;
}  // namespace

bool BezierSegment::isCurved(double angle) const {
    Point3d s = c0 - p0;
    Point3d e = c1 - p1;
    if (s.length() < kShort) {
        if (e.length() < kShort)
            return false;
        s = p1 - p0;
    }
    if (e.length() < kShort)
        e = p0 - p1;
    s = s.normalized();
    e = e.normalized();
    if (s.cross(e).length() < kParallel)
        return false;
    // Unit vectors can give a dot product a rounding step above 1.
    return angle < std::acos(std::min(1.0, std::fabs(s.dot(e))));
}
