// The later builds' own editing counts are bounded as every generation's
// are (spline_edit_bounds_test): refused at once, every bit of the spline
// unchanged, with the result of a count below 1.
#include <gtest/gtest.h>

#include "tests/geometry/knot_walk_fixtures.h"

using knot_walk_test::Fingerprint;
using spline_test::polyline;

TEST(SplineEditBoundsLater, CountsPastTheBoundsAreRefused) {
    Spline s = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    const uint64_t before = Fingerprint(s).value();
    EXPECT_EQ(s.divideSegment(0, 1 << 30), 1);
    EXPECT_EQ(s.divideSegment(0, Spline::kMaxArcPieces + 1), 1);
    // A sweep needing more pieces than the bound, however few are asked
    // for: the last knot is not made Automatic before the refusal.
    EXPECT_EQ(s.extendWithArc(1e6, 1, 1, false), s.length());
    EXPECT_EQ(s.count(), 3);
    EXPECT_EQ(Fingerprint(s).value(), before);

    // Long enough that no cut falls within the insertion tolerance of a knot.
    Spline line = polyline({{0, 0, 0}, {1e6, 0, 0}, {1e6, 1, 0}});
    EXPECT_EQ(line.divideSegment(0, Spline::kMaxArcPieces), Spline::kMaxArcPieces);
    EXPECT_EQ(line.count(), Spline::kMaxArcPieces + 2);
}
