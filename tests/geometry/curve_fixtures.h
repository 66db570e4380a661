// Small curves that the geometry tests share, built in code.
#pragma once

#include <gtest/gtest.h>

#include "geometry/bezier_segment.h"

namespace curve_fixtures {

constexpr double kPi = 3.141592653589793;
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
