// Brute-force checks of a principal-axes box against the points it should
// hold, independent of the library's eigen solver: the frame is orthonormal
// and right-handed, its origin the points' mean, its X the direction of the
// largest spread and its Z of the least among thousands of directions tried
// over the sphere, and its corners the points' extents along its axes.
#pragma once

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "host/math/matrix3.h"
#include "host/script/array.h"

struct ReturnedBox {
    Point3 min, max;
    Matrix3 frame;
};

inline ReturnedBox returnedBox(Value* result) {
    EXPECT_TRUE(result->is_collection());
    if (!result->is_collection())
        return {};
    const Array& array = *static_cast<Array*>(result);
    EXPECT_EQ(array.size(), 3);
    return {array[0]->to_point3(), array[1]->to_point3(), array[2]->to_matrix3()};
}

namespace principal_box_detail {

struct Vec {
    double x, y, z;
};

inline Vec wide(const Point3& p) {
    return {p.x, p.y, p.z};
}
inline double dot(const Vec& a, const Vec& b) {
    return a.x * b.x + a.y * b.y + a.z * b.z;
}
inline Vec minus(const Vec& a, const Vec& b) {
    return {a.x - b.x, a.y - b.y, a.z - b.z};
}

// Mean squared distance of the points from `centre` along unit `d`.
inline double spread(const std::vector<Vec>& points, const Vec& centre, const Vec& d) {
    double sum = 0.0;
    for (const Vec& p : points) {
        const double along = dot(minus(p, centre), d);
        sum += along * along;
    }
    return sum / static_cast<double>(points.size());
}

}  // namespace principal_box_detail

// `world` holds each position once: the box welds coincident points.
// `tolerance` bounds the coordinates compared (origin, corners).
inline void expectPrincipalBox(const ReturnedBox& box, const std::vector<Point3>& world,
                               float tolerance) {
    using namespace principal_box_detail;
    ASSERT_FALSE(world.empty());
    Vec centre{0.0, 0.0, 0.0};
    for (const Point3& p : world) {
        centre.x += p.x / static_cast<double>(world.size());
        centre.y += p.y / static_cast<double>(world.size());
        centre.z += p.z / static_cast<double>(world.size());
    }
    const Vec axes[3] = {wide(box.frame.GetRow(0)), wide(box.frame.GetRow(1)),
                         wide(box.frame.GetRow(2))};
    for (int i = 0; i < 3; ++i) {
        for (int j = 0; j < 3; ++j)
            EXPECT_NEAR(dot(axes[i], axes[j]), i == j ? 1.0 : 0.0, 1e-5) << "rows " << i << j;
    }
    const Vec zCrossX{axes[2].y * axes[0].z - axes[2].z * axes[0].y,
                      axes[2].z * axes[0].x - axes[2].x * axes[0].z,
                      axes[2].x * axes[0].y - axes[2].y * axes[0].x};
    EXPECT_GT(dot(zCrossX, axes[1]), 0.99) << "not right-handed";
    const Vec origin = wide(box.frame.GetRow(3));
    EXPECT_NEAR(origin.x, centre.x, tolerance);
    EXPECT_NEAR(origin.y, centre.y, tolerance);
    EXPECT_NEAR(origin.z, centre.z, tolerance);

    std::vector<Vec> points;
    for (const Point3& p : world)
        points.push_back(wide(p));
    // Directions spread evenly over the sphere (a Fibonacci lattice).
    double most = 0.0, least = HUGE_VAL;
    constexpr int kDirections = 4000;
    for (int i = 0; i < kDirections; ++i) {
        const double z = 1.0 - (2.0 * i + 1.0) / kDirections;
        const double r = std::sqrt(1.0 - z * z), a = 2.39996322972865332 * i;
        const double s = spread(points, centre, {r * std::cos(a), r * std::sin(a), z});
        most = std::max(most, s);
        least = std::min(least, s);
    }
    const double slack = 1e-4 * (most + 1.0);
    EXPECT_GE(spread(points, centre, axes[0]), most - slack) << "X is not the widest spread";
    EXPECT_LE(spread(points, centre, axes[2]), least + slack) << "Z is not the narrowest spread";

    const float mins[3] = {box.min.x, box.min.y, box.min.z};
    const float maxs[3] = {box.max.x, box.max.y, box.max.z};
    for (int k = 0; k < 3; ++k) {
        double lo = HUGE_VAL, hi = -HUGE_VAL;
        for (const Vec& p : points) {
            const double along = dot(minus(p, origin), axes[k]);
            lo = std::min(lo, along);
            hi = std::max(hi, along);
        }
        EXPECT_NEAR(mins[k], lo, tolerance) << "min along axis " << k;
        EXPECT_NEAR(maxs[k], hi, tolerance) << "max along axis " << k;
    }
}
