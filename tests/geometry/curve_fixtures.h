// Small curves that the geometry tests share, built in code.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/knot.h"
#include "geometry/math/angles.h"

namespace curve_fixtures {

using Angle::kPi;
// Handle length of the usual cubic quarter circle, per unit of radius.
constexpr double kQuarterHandle = 0.5522847498;

// Counter-clockwise quarter circle of radius r about the origin, from (r, 0)
// to (0, r).
inline BezierSegment quarterCircle(double r) {
    return {{r, 0, 0}, {r, r * kQuarterHandle, 0}, {r * kQuarterHandle, r, 0}, {0, r, 0}};
}

// A straight segment with its handles at the thirds of the chord.
inline BezierSegment straight(const Point3d& a, const Point3d& b) {
    return {a, a + (b - a) / 3.0, b - (b - a) / 3.0, b};
}

// The curve point at t by the Bernstein form, written here so that tests do
// not measure the library by its own evaluation.
inline Point3d bernsteinPoint(const BezierSegment& s, double t) {
    const double u = 1 - t;
    return s.p0 * (u * u * u) + s.c0 * (3 * u * u * t) + s.c1 * (3 * u * t * t) +
           s.p1 * (t * t * t);
}

// The length of the segment as the sum of n chords between points of the
// Bernstein form (short of the arc by about L (k L / n)^2 / 24 for a
// curvature k: nothing at metres with the default).
inline double bernsteinLength(const BezierSegment& s, int n = 100000) {
    double sum = 0;
    Point3d previous = s.p0;
    for (int i = 1; i <= n; ++i) {
        const Point3d next = bernsteinPoint(s, static_cast<double>(i) / n);
        sum += (next - previous).length();
        previous = next;
    }
    return sum;
}

// Distance in x and y from p to the polyline through `points`.
inline double planDistanceToPolyline(const Point3d& p, const QVector<Point3d>& points) {
    double best = HUGE_VAL;
    for (int i = 0; i + 1 < points.size(); ++i) {
        const double dx = points[i + 1].x - points[i].x, dy = points[i + 1].y - points[i].y;
        const double squared = dx * dx + dy * dy;
        double f =
            squared > 0 ? ((p.x - points[i].x) * dx + (p.y - points[i].y) * dy) / squared : 0;
        f = f < 0 ? 0 : (f > 1 ? 1 : f);
        best = std::min(best, std::hypot(points[i].x + f * dx - p.x, points[i].y + f * dy - p.y));
    }
    return best;
}

// A knot of any type with the handles given, whatever the type would make of
// them.
inline Knot knotWithHandles(int type, const Point3d& point, const Point3d& in, const Point3d& out) {
    Knot k(point, in, out, Knot::Aligned);
    k.type = type;
    return k;
}

inline void expectPointNear(const Point3d& actual, const Point3d& expected, double tolerance,
                            const char* what = "") {
    EXPECT_NEAR(actual.x, expected.x, tolerance) << what;
    EXPECT_NEAR(actual.y, expected.y, tolerance) << what;
    EXPECT_NEAR(actual.z, expected.z, tolerance) << what;
}

inline void expectPointEq(const Point3d& actual, const Point3d& expected, const char* what = "") {
    EXPECT_EQ(actual.x, expected.x) << what;
    EXPECT_EQ(actual.y, expected.y) << what;
    EXPECT_EQ(actual.z, expected.z) << what;
}

}  // namespace curve_fixtures
