// The first builds' axis turns put the bare rotation in front of the matrix.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/math/matrix3d.h"
#include "tests/geometry/curve_fixtures.h"

namespace {

using curve_fixtures::expectPointNear;

TEST(Matrix3dFirst, LocalTurnOfAScaledFrameMixesItsAxisLengths) {
    const double a = 0.6, c = std::cos(a), s = std::sin(a);
    Matrix3d m({2, 0, 0}, {0, 3, 0}, {0, 0, 4}, {5, 6, 7});
    m.rotateX(a);
    // R*M: the new Y axis is c*Row1 + s*Row2 of the old, no longer 3 long.
    expectPointNear(m.Row1, {0, 3 * c, 4 * s}, 1e-15);
    EXPECT_NEAR(m.Row1.length(), std::hypot(3 * c, 4 * s), 1e-15);
    EXPECT_GT(std::fabs(m.Row1.length() - 3.0), 0.1);
    expectPointNear(m.Row3, {5, 6, 7}, 0.0);
}

}  // namespace
