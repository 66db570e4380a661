// The later builds' split: straight parts get handles 0.3 of the part from
// each end; the out handle of a knot inserted at t stays on the segment's
// side of its ends.
#include <algorithm>
#include <cmath>

#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/curve_tolerances.h"
#include "geometry/curves/segment_geometry.h"

namespace {
// Handle offset of a straight part, as a fraction of the part.
constexpr double kStraightHandle = 0.3;

BezierSegment straightPart(const Point3d& start, const Point3d& end) {
    return {start, start + (end - start) * kStraightHandle, end + (start - end) * kStraightHandle,
            end};
}
}  // namespace

void BezierSegment::split(double t, BezierSegment& left, BezierSegment& right) const {
    if (isStraight()) {
        const Point3d m = lerp(p0, p1, t);
        left = straightPart(p0, m);
        right = straightPart(m, p1);
        return;
    }
    splitCurve(t, left, right);
}

Point3d BezierSegment::outVecAt(double t) const {
    t = std::clamp(t, 0.0, 1.0);
    if (std::fabs(t) < Tolerance::kSameParameter)
        return c0;
    // At the end the right part has no length: the handle continues the
    // segment beyond p1 instead.
    if (std::fabs(1.0 - t) < Tolerance::kSameParameter)
        return isStraight() ? p1 + (p1 - p0) * kStraightHandle : p1 * 2.0 - c1;
    BezierSegment left, right;
    split(t, left, right);
    return right.c0;
}
