/*
 * Checks that matrices and points pass between the double types and the host's float types with
 * their rows and components in place, and that a round trip gives back the same floats.
 */
#include <gtest/gtest.h>

#include "plugin/host_conversions.h"

namespace {

TEST(HostConversions, MatrixRowsCrossTheBoundaryInOrder) {
    const Matrix3d m({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {10, 20, 30});
    const Matrix3 host = toMatrix3(m);
    // The first three rows form an identity, yet the converted matrix must carry no identity
    // flags.
    EXPECT_EQ(host.GetIdentFlags(), 0u);
    EXPECT_EQ(host.GetRow(3), Point3(10.0f, 20.0f, 30.0f));
    EXPECT_EQ(host.GetRow(0), Point3(1.0f, 0.0f, 0.0f));

    const Matrix3 turned(Point3(0.0f, 1.0f, 0.0f), Point3(-1.0f, 0.0f, 0.0f),
                         Point3(0.0f, 0.0f, 2.0f), Point3(0.1f, -5.0f, 1e30f));
    const Matrix3d wide = toMatrix3d(turned);
    EXPECT_EQ(wide.Row1.x, -1.0);
    EXPECT_EQ(wide.Row2.z, 2.0);
    // Widening keeps the float's value, which is not the double 0.1.
    EXPECT_EQ(wide.Row3.x, static_cast<double>(0.1f));
    EXPECT_EQ(wide.Row3.z, static_cast<double>(1e30f));
    EXPECT_EQ(toMatrix3(wide), turned);
}

TEST(HostConversions, PointsNarrowAndWiden) {
    const Point3d p(0.1, -1e-30, 3.0);
    const Point3 narrow = toPoint3(p);
    EXPECT_EQ(narrow.x, 0.1f);
    EXPECT_EQ(narrow.y, -1e-30f);
    const Point3d wide = toPoint3d(narrow);
    EXPECT_EQ(wide.x, static_cast<double>(0.1f));
    EXPECT_EQ(toPoint3(wide), narrow);
}

}  // namespace
