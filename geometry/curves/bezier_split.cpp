// The first builds' split: straight parts keep handles at a third of their
// length; the knot handles at t come from the same split.
#include <cmath>

#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/segment_geometry.h"

void BezierSegment::split(double t, BezierSegment& left, BezierSegment& right) const {
    if (isStraight()) {
        left.p0 = p0;
        right.p1 = p1;
        const Point3d u = (p1 - p0).normalized();
        const double g = (p1 - p0).length();
        const Point3d m = lerp(p0, p1, t);
        left.p1 = right.p0 = m;
        left.c0 = left.p0 + u * (g * t) / 3.0;
        left.c1 = left.p1 - u * (g * t) / 3.0;
        right.c0 = right.p0 + u * (g * (1.0 - t)) / 3.0;
        right.c1 = right.p1 - u * (g * (1.0 - t)) / 3.0;
        return;
    }
    splitCurve(t, left, right);
}

Point3d BezierSegment::outVecAt(double t) const {
    BezierSegment left, right;
    split(t, left, right);
    return right.c0;
}
