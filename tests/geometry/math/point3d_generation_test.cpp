// The Point3d cases whose answer depends on the library generation; the rest
// of point3d_test.cpp compiles once for all generations.
#include <gtest/gtest.h>

#include "geometry/math/point3d.h"
#include "tests/tested_generation.h"

namespace {

struct WithinCase {
    Point3d delta;
    double tolerance;
    bool flat;
    bool equal;
};

TEST(Point3d, EqualsWithinIsStrictAndOptionallyFlat) {
    // Within 0.5 on each axis, 0.85 apart: the later builds measure the distance.
    const bool perAxis = !closenessByDistance();
    const WithinCase cases[] = {
        {{0.5, 0, 0}, 0.5, false, false}, {{0.49, -0.49, 0.49}, 0.5, false, perAxis},
        {{0, 0, 10}, 0.5, true, true},    {{0, 0, 10}, 0.5, false, false},
        {{0, 0.5, 0}, 0.5, true, false},
    };
    const Point3d base(1, 2, 3);
    for (const WithinCase& c : cases) {
        EXPECT_EQ(base.equalsWithin(base + c.delta, c.tolerance, c.flat), c.equal)
            << c.delta.x << " " << c.delta.y << " " << c.delta.z;
    }
}

}  // namespace
