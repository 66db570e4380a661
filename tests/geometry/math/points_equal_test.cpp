// Point equality in its two forms and the one each generation uses, and knot
// equality, which every generation shares.
#include <gtest/gtest.h>

#include "geometry/curves/knot.h"
#include "geometry/math/points_equal.h"
#include "tests/tested_generation.h"

// The rows bracket each form's limit: the first accepts 5e-7 and refuses 1e-6 on one axis, the
// later accepts 1e-11 and refuses 2e-10. Offsets of 6e-11 on three axes make a distance of 6e-11 *
// sqrt(3), about 1.04e-10, which the later form refuses.
TEST(PointsEqual, FirstFormByAxisLaterFormByDistance) {
    const struct {
        const char* name;
        Point3d a, b;
        bool first, later;
    } rows[] = {
        {"1e-11 apart", {1, 2, 3}, {1 + 1e-11, 2, 3}, true, true},
        {"2e-10 apart", {0, 0, 0}, {0, 0, 2e-10}, true, false},
        {"6e-11 on each axis, 1.04e-10 apart", {0, 0, 0}, {6e-11, 6e-11, 6e-11}, true, false},
        {"5e-7 on each axis", {1, 1, 1}, {1 + 5e-7, 1 - 5e-7, 1 + 5e-7}, true, false},
        {"1e-6 on one axis", {0, 0, 0}, {0, 1e-6, 0}, false, false},
        {"the same point", {-4, 5, 6}, {-4, 5, 6}, true, true},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(first::pointsEqual(row.a, row.b), row.first);
        EXPECT_EQ(later::pointsEqual(row.a, row.b), row.later);
        EXPECT_EQ(later::pointsEqual(row.b, row.a), row.later);
        // The unqualified call is the form this build's generation uses, so
        // pointsEqualByDistance() picks the column to expect.
        EXPECT_EQ(pointsEqual(row.a, row.b), pointsEqualByDistance() ? row.later : row.first);
    }
}

TEST(PointsEqual, KnotsByPointAndHandlesOrFlatPoints) {
    const auto knot = [](const Point3d& p, const Point3d& in, const Point3d& out, int flags) {
        // The handles come in as offsets but Knot is given positions, so a knot moved by 0.0009
        // takes its handles along.
        Knot k(p, p + in, p + out, Knot::Aligned);
        k.flags = flags;
        return k;
    };
    const Point3d in(-1, 0, 0), out(1, 0, 0);
    const Knot base = knot({0, 0, 0}, in, out, 0);
    // A flag on either knot makes the comparison flat: z and handles stop counting, but 2e-10 in y
    // is already too much, where unflagged points may be 0.0009 apart. Unflagged points go by
    // distance: 0.0008 on two axes is 0.0008 * sqrt(2), about 0.00113, and is refused.
    const struct {
        const char* name;
        Knot a, b;
        bool equal;
    } rows[] = {
        {"compared flat at z 0 and 5", knot({0, 0, 0}, in, out, Flag::ComparedFlat),
         knot({0, 0, 5}, {0, 3, 0}, {0, 0, 2}, 0), true},
        {"compared flat, the other knot flagged", base,
         knot({0, 0, 5}, in, out, Flag::ComparedFlat), true},
        {"compared flat, 2e-10 apart in y", knot({0, 0, 0}, in, out, Flag::ComparedFlat),
         knot({0, 2e-10, 0}, in, out, 0), false},
        {"points 0.0009 apart", base, knot({0.0009, 0, 0}, in, out, 0), true},
        {"points 0.0011 apart", base, knot({0, 0, 0.0011}, in, out, 0), false},
        {"z 5 apart, not flat", base, knot({0, 0, 5}, in, out, 0), false},
        {"in handles 0.002 apart", base, knot({0, 0, 0}, {-1, 0.002, 0}, out, 0), false},
        {"out handles 0.002 apart", base, knot({0, 0, 0}, in, {1.002, 0, 0}, 0), false},
        {"0.0008 on two axes, 0.00113 apart", base, knot({0.0008, 0.0008, 0}, in, out, 0), false},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(row.a.equals(row.b), row.equal);
        EXPECT_EQ(row.b.equals(row.a), row.equal);
    }
}
