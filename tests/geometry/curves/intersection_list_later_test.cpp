#include <gtest/gtest.h>

#include <cmath>

#include "geometry/curves/intersection_list.h"
#include "tests/tested_generation.h"

namespace {

Intersection at(const Point3d& p) {
    return Intersection(0, 0, p, 0, 0);
}

TEST(IntersectionListLater, InsideBothCurves) {
    const double nan = std::nan("");
    const struct {
        double t1, t2;
        bool inside;
    } cases[] = {
        {0, 0, true},
        {1, 1, true},
        {0.5, 0.25, true},
        {-1e-12, 0.5, false},
        {0.5, 1 + 1e-12, false},
        {1.5, -0.5, false},
        {nan, 0.5, false},
        {0.5, nan, false},
    };
    for (const auto& c : cases) {
        Intersection hit;
        hit.t1 = c.t1;
        hit.t2 = c.t2;
        EXPECT_EQ(hit.isInside(), c.inside) << c.t1 << ", " << c.t2;
    }
}

// findIntersection looks in a square about the point, findIntersectionNear in
// a circle: they part at the square's corners.
TEST(IntersectionListLater, NearSearchIsRoundInThePlan) {
    const IntersectionList list{at({10, 10, 0}), at({20, 10, 0})};
    const struct {
        Point3d p;
        int square, round;
    } cases[] = {
        {{10.0009, 10, -7}, 0, 0},       // inside both, height ignored
        {{20.0008, 10.0008, 0}, 1, -1},  // square corner: 0.00113 away
        {{20.0007, 9.9993, 50}, 1, 1},   // 0.00099 away
        {{10.0011, 10, 0}, -1, -1},      // beyond the tolerance on one axis
    };
    for (const auto& c : cases) {
        EXPECT_EQ(findIntersection(list, at(c.p), 0.001), c.square) << c.p.x << ", " << c.p.y;
        EXPECT_EQ(findIntersectionNear(list, at(c.p), 0.001), c.round) << c.p.x << ", " << c.p.y;
    }

    IntersectionList growing = list;
    EXPECT_EQ(later::addIntersection(growing, at({20.0008, 10.0008, 0}), 0.001), 2);
    EXPECT_EQ(growing.size(), 3);
    EXPECT_EQ(later::addIntersection(growing, at({10.0007, 9.9993, 1}), 0.001), 0);
    EXPECT_EQ(growing.size(), 3);
    EXPECT_EQ(growing[0].point.z, 0.0);  // the record found is kept as it was

    // This generation's insertion: square in the first two, round after.
    IntersectionList plain = list;
    const int expected = crossingsMatchWithinRound() ? 2 : 1;
    EXPECT_EQ(addIntersection(plain, at({20.0008, 10.0008, 0}), 0.001), expected);
}

}  // namespace
