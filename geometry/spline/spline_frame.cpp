// Frames along the curve.
#include <cmath>

#include "geometry/curves/curve_tolerances.h"
#include "geometry/spline/spline.h"

bool Spline::frameAt(double t, Matrix3d& frame) {
    if (t > 1.0) {
        return false;
    }
    int from = -1, to = -1;
    double u = localParameter(t, from, to);
    if (from < 0) {
        return false;
    }
    // A frame exactly at a segment end has no split to take a tangent from,
    // so it is taken just inside the segment.
    if (std::abs(u) < Tolerance::kSameParameter) {
        u = Tolerance::kTangentStep;
    } else if (std::abs(1.0 - u) < Tolerance::kSameParameter) {
        u = 1.0 - Tolerance::kTangentStep;
    }
    const BezierSegment s = segmentBetween(from, to);
    BezierSegment left, right;
    s.split(u, left, right);
    const Point3d origin = left.p1;
    const Point3d x = normalize(right.c0 - origin);
    const Point3d up =
        s.isStraight() ? Point3d(0.0, 0.0, 1.0)
                       : normalize(normalize(left.p0 - origin).cross(normalize(right.p1 - origin)));
    const Point3d y = normalize(up.cross(x));
    frame = Matrix3d(x, y, normalize(x.cross(y)), origin);
    return true;
}

void Spline::headingFrame(double t, double d, double w, const Point3d* direction, Matrix3d& frame) {
    Point3d x, origin;
    if (direction) {
        const Knot k = knotAt(t);
        Point3d tangent = normalize(k.outVec - k.point);
        if (tangent.dot(*direction) < 0.0) {
            tangent = -tangent;
        }
        x = normalize(*direction * (1.0 - w) + tangent * w);
        origin = k.point;
    } else {
        origin = pointAt(t);  // rebuilds a stale cache before its length is read
        x = normalize(pointAt(t + w * d / m_length) - origin);
    }
    frame = Matrix3d(x, normalize(Point3d(-x.y, x.x, 0.0)), Point3d(0.0, 0.0, 1.0), origin);
}
