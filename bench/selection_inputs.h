// The inputs the face selection benchmarks share: a plane of about a million
// faces and outlines of n points about its middle.
#pragma once

#include <cmath>
#include <vector>

#include "geometry/math/angles.h"
#include "host/math/point3.h"

constexpr int kQuads = 707;                     // 2 x 707 x 707 = 999,698 faces
constexpr float kSelectionPlaneSide = 1000.0f;  // the plane's side length

// An outline of n points around the mesh's middle, its radius wavering so
// that the larger ones are not convex.
inline std::vector<Point3> outline(int n) {
    std::vector<Point3> points;
    for (int k = 0; k < n; ++k) {
        const double angle = Angle::kTwoPi * k / n + 0.3;
        const double radius =
            kSelectionPlaneSide * (n == 4 ? 0.45 : 0.35 + 0.08 * std::sin(7.0 * angle));
        points.emplace_back(radius * std::cos(angle) + 17.0, radius * std::sin(angle) - 9.0, 0.0);
    }
    return points;
}
