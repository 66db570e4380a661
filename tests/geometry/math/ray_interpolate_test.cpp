/*
 * Checks ray-plane intersection against hand-worked hits and misses, and linear interpolation of
 * numbers and of colours with their alpha.
 */
#include <gtest/gtest.h>

#include "geometry/math/interpolate.h"
#include "geometry/math/ray3d.h"

namespace {

// The plane's origin is a point on it and its direction the normal; the expected point is read
// only for a hit.
struct PlaneCase {
    const char* what;
    Ray3d ray;
    Ray3d plane;
    bool hit;
    Point3d point;
};

TEST(Ray3d, IntersectPlaneHitsTheLineFromTheFront) {
    const Ray3d ground({0, 0, 0}, {0, 0, 1});
    // A negative ray parameter is not by itself a miss: z -5 heading down and z 5 heading up both
    // meet z 0 at t = -5, yet only the first is a hit. In the last row t = (1 - 4) / -2 = 1.5, so
    // x = 1 + 1.5 = 2.5.
    const PlaneCase cases[] = {
        {"down onto the plane", {{0, 0, 5}, {0, 0, -1}}, ground, true, {0, 0, 0}},
        {"away along the normal", {{0, 0, 5}, {0, 0, 1}}, ground, false, {}},
        {"plane behind the origin", {{0, 0, -5}, {0, 0, -1}}, ground, true, {0, 0, 0}},
        {"parallel", {{0, 0, 5}, {1, 0, 0}}, ground, false, {}},
        {"starting in the plane, along the normal",
         {{2, 3, 0}, {0, 1, 1}},
         ground,
         true,
         {2, 3, 0}},
        {"unnormalized vectors",
         {{1, 1, 4}, {1, 0, -2}},
         Ray3d({0, 0, 1}, {0, 0, 10}),
         true,
         {2.5, 1, 1}},
    };
    for (const PlaneCase& c : cases) {
        Point3d hit(9, 9, 9);
        EXPECT_EQ(c.ray.intersectPlane(c.plane, hit), c.hit) << c.what;
        if (!c.hit)
            continue;
        EXPECT_DOUBLE_EQ(hit.x, c.point.x) << c.what;
        EXPECT_DOUBLE_EQ(hit.y, c.point.y) << c.what;
        EXPECT_DOUBLE_EQ(hit.z, c.point.z) << c.what;
    }
}

TEST(Interpolate, NumbersAndColours) {
    EXPECT_EQ(interpolate(2, 6, 0.25), 3.0);
    // The factor is not clamped: 2 + 1.5 * 4 = 8 lies past the end value.
    EXPECT_EQ(interpolate(2, 6, 1.5), 8.0);

    const QColor a(255, 0, 0, 0), b(0, 0, 255, 255);
    EXPECT_EQ(interpolateColor(a, b, 0.0).rgba(), a.rgba());
    EXPECT_EQ(interpolateColor(a, b, 1.0).rgba(), b.rgba());
    const QColor mid = interpolateColor(a, b, 0.5);
    EXPECT_NEAR(mid.redF(), 0.5, 1e-4);
    EXPECT_NEAR(mid.blueF(), 0.5, 1e-4);
    EXPECT_NEAR(mid.alphaF(), 0.5, 1e-4);
    EXPECT_EQ(mid.green(), 0);
}

}  // namespace
