// The later builds' frames along a spline: the turn onto the curve at a
// parameter, and a vehicle's frame looking ahead along it with Z up.
#include <cmath>

#include "extensions/geometry/math/quat3d.h"
#include "geometry/curves/curve_tolerances.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
bool isZero(const Point3d& v) {
    return v.x == 0.0 && v.y == 0.0 && v.z == 0.0;
}

// The unit direction in which the segment leaves its point at u: towards the
// out handle a knot inserted there would get, or, where that handle lies on
// the point (a corner knot's), along the curve just ahead (just behind at
// the end, which still points forward). Zero for a segment of no length.
Point3d forwardDirection(const BezierSegment& s, double u, const Point3d& p) {
    const Point3d d = normalize(s.outVecAt(u) - p);
    if (!isZero(d)) {
        return d;
    }
    return u <= 1.0 - Tolerance::kTangentStep
               ? normalize(s.pointAt(u + Tolerance::kTangentStep) - p)
               : normalize(p - s.pointAt(u - Tolerance::kTangentStep));
}

// The tangent of a knot, from its point towards its out handle. The end knot
// of an open spline keeps its out handle on its point, so there the tangent
// comes from the in handle instead, which still points along the way in.
Point3d outDirection(const Knot& k) {
    const Point3d d = normalize(k.outVec - k.point);
    return isZero(d) ? normalize(k.point - k.inVec) : d;
}
}  // namespace

Matrix3d Spline::matrixAt(double t) {
    int from = -1, to = -1;
    const double u = localParameter(t, from, to);
    if (from < 0) {
        return Matrix3d(isEmpty() ? Point3d() : firstPoint());
    }
    const BezierSegment s = segmentBetween(from, to);
    const Point3d p = s.pointAt(u);
    Matrix3d m(p);
    const Point3d d = forwardDirection(s, u, p);
    if (!isZero(d)) {
        m.rotate(Quat3d::between(Point3d(1.0, 0.0, 0.0), d), true);
    }
    return m;
}

Matrix3d Spline::lookAheadFrame(double t, double distance, double weight,
                                const Point3d* reference) {
    const double total = length();
    int from = -1, to = -1;
    localParameter(t, from, to);
    if (from < 0) {
        return Matrix3d(isEmpty() ? Point3d() : firstPoint());
    }
    double ahead = total > Tolerance::kShortSpline ? t + distance * weight / total : t;
    if (!std::isfinite(ahead)) {
        ahead = t;
    }
    const Knot here = knotAt(t);
    Point3d d;
    if (reference) {
        Point3d d1 = outDirection(here);
        if (d1.dot(*reference) < 0.0) {
            d1 = -d1;
        }
        d = normalize(*reference + (d1 - *reference) * weight);
        const Point3d d2 = outDirection(knotAt(ahead));
        d = normalize(d + (d2 - d) * weight);
    } else {
        const Point3d toAhead = normalize(pointAt(ahead) - here.point);
        d = normalize((outDirection(here) + toAhead) * 0.5);
    }
    const Point3d side = normalize(Point3d(-d.y, d.x, 0.0));
    if (isZero(side)) {
        // No horizontal heading: Row1 would vanish and the frame be singular.
        return Matrix3d(here.point);
    }
    return Matrix3d(d, side, Point3d(0.0, 0.0, 1.0), here.point);
}
