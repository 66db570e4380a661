// Turns written out independently of the quaternion code they check:
// Rodrigues' formula for a right-handed turn, and random unit directions and
// quaternions for property loops.
#pragma once

#include <cmath>
#include <random>

#include "extensions/geometry/math/quat3d.h"
#include "geometry/math/matrix3d.h"
#include "tests/geometry/curve_fixtures.h"

namespace turn_fixtures {

using curve_fixtures::expectPointNear;
using curve_fixtures::kPi;

// v turned right-handedly by `angle` radians about the unit axis n.
inline Point3d rodrigues(const Point3d& v, const Point3d& n, double angle) {
    const double c = std::cos(angle), s = std::sin(angle);
    return v * c + n.cross(v) * s + n * (n.dot(v) * (1.0 - c));
}

inline Point3d randomUnit(std::mt19937& rng) {
    std::normal_distribution<double> normal;
    const Point3d v(normal(rng), normal(rng), normal(rng));
    return v / v.length();
}

inline Quat3d randomUnitQuat(std::mt19937& rng) {
    std::normal_distribution<double> normal;
    const Quat3d q(normal(rng), normal(rng), normal(rng), normal(rng));
    const double n = std::sqrt(q.x * q.x + q.y * q.y + q.z * q.z + q.w * q.w);
    return {q.x / n, q.y / n, q.z / n, q.w / n};
}

inline void expectMatrixNear(const Matrix3d& a, const Matrix3d& b, double tolerance,
                             const char* what = "") {
    for (int i = 0; i < 4; ++i)
        expectPointNear(a.row(i), b.row(i), tolerance, what);
}

// The same turn: q and -q are one rotation.
inline void expectSameTurn(const Quat3d& a, const Quat3d& b, double tolerance,
                           const char* what = "") {
    const double sign = a.x * b.x + a.y * b.y + a.z * b.z + a.w * b.w < 0.0 ? -1.0 : 1.0;
    EXPECT_NEAR(a.x, sign * b.x, tolerance) << what;
    EXPECT_NEAR(a.y, sign * b.y, tolerance) << what;
    EXPECT_NEAR(a.z, sign * b.z, tolerance) << what;
    EXPECT_NEAR(a.w, sign * b.w, tolerance) << what;
}

}  // namespace turn_fixtures
