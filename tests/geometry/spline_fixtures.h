// Small splines the spline tests build.
#pragma once

#include <gtest/gtest.h>

#include <initializer_list>
#include <limits>
#include <vector>

#include "geometry/spline/spline.h"
#include "tests/geometry/curve_fixtures.h"

namespace spline_test {

// Corner knots through the points (straight segments).
inline Spline polyline(std::initializer_list<Point3d> points, bool closed = false) {
    Spline s;
    for (const Point3d& p : points) {
        s.addPoint(p);
    }
    s.Closed = closed;
    s.updateLengths();
    return s;
}

// An aligned knot with its handles given as offsets from the point.
inline Knot smoothKnot(const Point3d& p, const Point3d& in, const Point3d& out) {
    Knot k;
    k.point = p;
    k.inVec = p + in;
    k.outVec = p + out;
    k.type = Knot::Aligned;
    return k;
}

// A quarter circle of radius 10 about the origin from (10, 0) to (0, 10),
// followed by a straight piece to (-10, 10).
inline Spline curvedOpen() {
    const double h = 10 * 0.5522847498;
    Spline s;
    s.insertKnot(smoothKnot({10, 0, 0}, {0, -h, 0}, {0, h, 0}));
    s.insertKnot(smoothKnot({0, 10, 0}, {h, 0, 0}, {-h, 0, 0}));
    s.addPoint(-10, 10, 0);
    s.updateLengths();
    return s;
}

// The unit square, knots (0,0), (1,0), (1,1), (0,1), Closed.
inline Spline unitSquare() {
    return polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}, true);
}

// The x of every knot point, in order.
inline std::vector<double> xs(const Spline& s) {
    std::vector<double> result;
    for (int i = 0; i < s.count(); ++i) {
        result.push_back(s.knotPoint(i).x);
    }
    return result;
}

// Segments of a spline: one per knot when Closed, else one fewer.
inline int segmentsOf(const Spline& s) {
    return s.isEmpty() ? 0 : (s.Closed ? s.count() : s.count() - 1);
}

// Signed area (counter-clockwise positive) enclosed by a closed spline's
// segments, each sampled at 2000 points by the Bernstein form.
inline double sampledArea(const Spline& s) {
    QVector<Point3d> points;
    for (int i = 0; i < segmentsOf(s); ++i) {
        for (int k = 0; k < 2000; ++k) {
            points.append(curve_fixtures::bernsteinPoint(s.segment(i), k / 2000.0));
        }
    }
    double sum = 0;
    for (int i = 0; i < points.size(); ++i) {
        const Point3d& p = points[i];
        const Point3d& q = points[(i + 1) % points.size()];
        sum += p.x * q.y - q.x * p.y;
    }
    return sum / 2;
}

inline void expectNear(const Point3d& a, const Point3d& b, double tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

inline void expectSame(const Point3d& a, const Point3d& b) {
    EXPECT_EQ(a.x, b.x);
    EXPECT_EQ(a.y, b.y);
    EXPECT_EQ(a.z, b.z);
}

// Two-knot straight splines a stepping walk cannot cover: no finite length,
// or more knots than Spline::kMaxSplineKnots (where, far beyond, adding a step
// no longer moves the walk along).
struct UnwalkableStep {
    const char* name;
    Point3d a, b;
    double step;
};
inline std::vector<UnwalkableStep> unwalkableSteps() {
    const double inf = std::numeric_limits<double>::infinity();
    return {
        {"a knot at infinity", {0, 0, 0}, {inf, 0, 0}, 1},
        {"a length that overflows", {-1e308, 0, 0}, {1e308, 0, 0}, 1},
        {"length 1e20, step 1", {0, 0, 0}, {1e20, 0, 0}, 1},
        {"length 1e12, step 1", {0, 0, 0}, {1e12, 0, 0}, 1},
        {"length 1e6, step 1e-3", {0, 0, 0}, {1e6, 0, 0}, 1e-3},
        {"one step past the bound", {0, 0, 0}, {Spline::kMaxSplineKnots + 1.0, 0, 0}, 1},
    };
}

}  // namespace spline_test
