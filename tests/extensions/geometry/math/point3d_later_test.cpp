// The later builds' unit vectors: no upper bound on the length, and no NaN
// from a length that is not finite.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/curves/intersection.h"
#include "geometry/curves/segment_geometry.h"
#include "geometry/math/matrix3d.h"
#include "tests/extensions/geometry/math/turn_fixtures.h"

namespace {

using namespace turn_fixtures;

const double kInf = std::numeric_limits<double>::infinity();
const double kNan = std::numeric_limits<double>::quiet_NaN();

// Each row goes through the member that returns a copy, the one that works in place and the free
// function, which must agree. The lower bound remains: a length of 2e-10 still gives a unit
// vector, 1e-11 gives zero. For the row of 1e200 the squares are 1e400, beyond the range of a
// double, so a plain sum of squares would be infinite.
TEST(Point3dLater, NormalizedHasNoUpperBound) {
    const struct {
        Point3d v;
        Point3d unit;
    } cases[] = {
        {{2e13, 0, 0}, {1, 0, 0}},
        {{0, -1e300, 0}, {0, -1, 0}},
        {{1e200, 1e200, 0}, {std::sqrt(0.5), std::sqrt(0.5), 0}},  // squares overflow
        {{0, 3, 4}, {0, 0.6, 0.8}},
        {{0, 2e-10, 0}, {0, 1, 0}},
        {{0, 0, 1e-11}, {0, 0, 0}},
        {{kInf, 0, 0}, {0, 0, 0}},
        {{kInf, -kInf, 1}, {0, 0, 0}},
        {{kNan, 0, 0}, {0, 0, 0}},
        {{0, 1, kNan}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        expectPointNear(c.v.normalized(), c.unit, 1e-15);
        // The in-place form changes its object, so it gets a copy of the constant row.
        Point3d inPlace = c.v;
        expectPointNear(inPlace.normalize(), c.unit, 1e-15, "normalize");
        expectPointNear(normalize(c.v), c.unit, 1e-15, "free normalize");
    }
}

TEST(Point3dLater, LongVectorsKeepTheirDirectionEverywhere) {
    const double far = 2e13;
    // Two units from (1, 1, 1) along x is exactly (3, 1, 1), however distant the target.
    expectPointNear(pointTowards({1, 1, 1}, {1 + far, 1, 1}, 2), {3, 1, 1}, 0.0);
    EXPECT_NEAR(Point3d(-far, 0, 0).headingAngle(), 3 * kPi / 2, 1e-15);

    Matrix3d m({far, 0, 0}, {0, 0, -far}, {0, far, 0}, {0, 0, 0});
    expectPointNear(m.row(1, true), {0, 0, -1}, 0.0);
    m.normalizeAxes();
    expectMatrixNear(m, Matrix3d({1, 0, 0}, {0, 0, -1}, {0, 1, 0}, {}), 0.0);

    // The plane's normal is 2e13 long: still a plane.
    Matrix3d frame;
    frame.Row2 = {0, 0, far};
    Intersection hit;
    ASSERT_TRUE(frame.intersectLine({1, 2, -1}, {1, 2, 3}, hit));
    expectPointNear(hit.point, {1, 2, 0}, 0.0);
    // The line runs from z = -1 to z = 3 and meets the plane z = 0 after 1 of 4 units, so t1 is
    // 0.25.
    EXPECT_DOUBLE_EQ(hit.t1, 0.25);
}

}  // namespace
