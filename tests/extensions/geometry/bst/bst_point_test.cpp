/*
 * Tests bstPoint: its construction and copying, its lexicographic order and its polar angle.
 * Radius, angle and dotXY work in plan and ignore z, while the order uses z as the last tie-break.
 * The angle is checked against a table of special inputs and then against atan2 round the whole
 * circle.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>

#include "extensions/geometry/bst/bst_point.h"
#include "geometry/math/angles.h"

namespace {

TEST(BstPoint, ConstructorsCopiesAndRadius) {
    const bstPoint none;
    EXPECT_EQ(none.x, 0.0);
    EXPECT_EQ(none.index, -1);
    EXPECT_EQ(none.flags, 0);
    EXPECT_EQ(none.radius(), 0.0);

    const bstPoint numbered(Point3d(3, -4, 7), 12);
    EXPECT_EQ(numbered.index, 12);
    EXPECT_EQ(numbered.z, 7.0);
    // sqrt(3 * 3 + 4 * 4) = 5; the height 7 plays no part.
    EXPECT_EQ(numbered.radius(), 5.0);
    EXPECT_EQ(bstPoint(-6, 8, 1).radius(), 10.0);
    EXPECT_EQ(bstPoint(-6, 8, 1).index, -1);

    bstPoint flagged(Point3d(1, 2, 3), 4);
    flagged.addFlags(Flag::Selected);
    const bstPoint copy = flagged;
    EXPECT_EQ(copy.index, 4);
    EXPECT_EQ(copy.flags, Flag::Selected);
    EXPECT_EQ(copy.y, 2.0);

    // The radius follows a moved coordinate.
    bstPoint moved(Point3d(3, 4, 0), 0);
    moved.x = 0;
    EXPECT_EQ(moved.radius(), 4.0);

    // Deleting through the flag base runs the whole destructor (a mismatch
    // would show under the address sanitizer).
    std::unique_ptr<CustomFlag> held = std::make_unique<bstPoint>(Point3d(1, 1, 1), 0);
    held.reset();
}

struct OrderCase {
    Point3d p, q;
    int order;  // comparePoints(p, q)
};

TEST(BstPoint, LexicographicOrder) {
    const OrderCase cases[] = {
        {{1, 2, 3}, {1, 2, 4}, -1},   // z decides
        {{1, 3, 0}, {1, 2, 9}, 1},    // y decides before z
        {{2, 0, 0}, {1, 5, 0}, 1},    // x decides first
        {{-1, 9, 9}, {0, 0, 0}, -1},  //
        {{1, 2, 3}, {1, 2, 3}, 0},    //
    };
    for (const OrderCase& c : cases) {
        // The two indices differ on purpose: the case with equal coordinates must still compare as
        // 0, so the index has no say in the order.
        const bstPoint p(c.p, 0), q(c.q, 1);
        EXPECT_EQ(comparePoints(c.p, c.q), c.order);
        EXPECT_EQ(comparePoints(p, q), c.order);
        EXPECT_EQ(comparePoints(c.q, c.p), -c.order);
        EXPECT_EQ(p.less(q), c.order < 0);
        EXPECT_EQ(p.greater(q), c.order > 0);
    }
    // 2 * 4 + 3 * -1 = 5, with both heights of 100 left out.
    EXPECT_EQ(dotXY({2, 3, 100}, {4, -1, 100}), 5.0);
}

TEST(BstPoint, PolarAngle) {
    const double nan = std::nan("");
    const double inf = std::numeric_limits<double>::infinity();
    // -1 stands for no direction: the origin, a NaN, or two infinite coordinates. One infinite
    // coordinate still has a direction, so (inf, 1) gives 0.
    const struct {
        double x, y, degrees;
    } cases[] =
        {
            {1, 0, 0},      {1, 1, 45},     {0, 2, 90},   {-1, 1, 135},  {-1, 0, 180},
            {-1, -1, 225},  {0, -2, 270},   {1, -1, 315}, {0, 0, -1},    {nan, 1, -1},
            {1, nan, -1},   {inf, inf, -1}, {inf, 1, 0},  {0, -0.0, -1}, {-0.0, 3, 90},
            {1, -1e-20, 0},  // a hair below +x folds to 0 rather than a full turn
        };
    for (const auto& c : cases)
        EXPECT_NEAR(bstPoint(c.x, c.y, 5).polarAngle(), c.degrees, 1e-12) << c.x << ", " << c.y;

    // All round the circle against atan2, in [0, 360).
    for (int k = 0; k < 3600; ++k) {
        // Steps of 0.1 degree, shifted by half a step, run from -179.95 to 179.95 and so stay off
        // the axes, which the table covers.
        const double radians = (k + 0.5) * Angle::kPi / 1800.0 - Angle::kPi;
        const bstPoint p(7 * std::cos(radians), 7 * std::sin(radians), 0);
        // atan2 answers between -180 and 180, so negative results move up by a full turn.
        double expected = std::atan2(p.y, p.x) * 180.0 / Angle::kPi;
        if (expected < 0)
            expected += 360.0;
        const double angle = p.polarAngle();
        EXPECT_NEAR(angle, expected, 1e-9) << k;
        EXPECT_GE(angle, 0.0);
        EXPECT_LT(angle, 360.0);
    }
}

}  // namespace
