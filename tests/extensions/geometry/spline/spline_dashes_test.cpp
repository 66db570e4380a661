#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "extensions/geometry/spline/spline_dashes.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "tests/geometry/spline_fixtures.h"

namespace {

using spline_test::expectNear;
using spline_test::polyline;

// A straight open spline from (0, 0, 0) to (length, 0, 0) with the given
// dash pattern, named "edge".
Spline dashedLine(double length, double thickness, double dush, double aspect) {
    Spline s = polyline({{0, 0, 0}, {length, 0, 0}});
    s.Name = QStringLiteral("edge");
    s.thickness = thickness;
    s.dush = dush;
    s.dush_aspect = aspect;
    return s;
}

// The point `s` along the outline of the square (0,0)-(4,0)-(4,4)-(0,4),
// walked counter-clockwise from the origin, round again past 16.
Point3d alongSquare(double s) {
    s = std::fmod(s, 16.0);
    if (s <= 4)
        return {s, 0, 0};
    if (s <= 8)
        return {4, s - 4, 0};
    if (s <= 12)
        return {12 - s, 4, 0};
    return {0, 16 - s, 0};
}

TEST(SplineDashes, OpenLineBecomesDashEndsWithTheLastDashCutAtTheEnd) {
    // Dashes of 2 with gaps of 1: [0, 2], [3, 5], [6, 8] and [9, 11], the
    // last ending at the line's end.
    Spline s = dashedLine(10, 1, 2, 0.5);
    ASSERT_TRUE(s.toDashes());
    ASSERT_EQ(s.count(), 8);
    const double expected[] = {0, 2, 3, 5, 6, 8, 9, 10};
    for (int i = 0; i < 8; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(s.knotPoint(i).x, expected[i], 1e-9);
        EXPECT_EQ(s.knot(i).type, Knot::Corner);
        EXPECT_EQ(s.knot(i).flags, 0);
    }
    EXPECT_TRUE(s.isLengthValid());
    EXPECT_NEAR(s.length(), 10, 1e-9);
}

TEST(SplineDashes, ClosedOutlineWrapsTheLastDashPastItsStart) {
    // Perimeter 16, dashes of 3 every 4.5: the fourth runs from 13.5 to 16.5,
    // that is 0.5 past the start; the list ends at the start again.
    Spline s = polyline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, true);
    s.thickness = 1;
    s.dush = 3;
    s.dush_aspect = 0.5;
    ASSERT_TRUE(s.toDashes());
    const double along[] = {0, 3, 4.5, 7.5, 9, 12, 13.5, 16.5, 0};
    ASSERT_EQ(s.count(), 9);
    for (int i = 0; i < 9; ++i) {
        SCOPED_TRACE(i);
        expectNear(s.knotPoint(i), alongSquare(along[i]), 1e-9);
    }
}

TEST(SplineDashes, SplitMakesOneNamedPieceForEachWholeDash) {
    Shape target;
    Spline s = dashedLine(10, 1, 2, 0.5);
    s.addFlags(Flag::Dashed | Flag::Selected | Flag::NameShown);
    s.Transform.Row3 = Point3d(0, 5, 0);
    ASSERT_TRUE(s.splitDashes(target));

    // [9, 11] runs past the end and is not made.
    ASSERT_EQ(target.count(), 3);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        const Spline& piece = *target.spline(k);
        EXPECT_EQ(piece.Name, QStringLiteral("edge_d_%1").arg(k));
        EXPECT_EQ(piece.owner(), &target);
        EXPECT_FALSE(piece.Closed);
        EXPECT_EQ(piece.flags, Flag::NameShown);
        EXPECT_EQ(piece.dush, 0.0);
        EXPECT_EQ(piece.dush_aspect, 0.0);
        EXPECT_EQ(piece.thickness, 1.0);
        // The knots stay in the spline's frame, so the piece takes it along.
        EXPECT_EQ(piece.Transform.Row3, Point3d(0, 5, 0));
        ASSERT_EQ(piece.count(), 2);
        EXPECT_NEAR(piece.firstPoint().x, 3.0 * k, 1e-9);
        EXPECT_NEAR(piece.lastPoint().x, 3.0 * k + 2, 1e-9);
    }
    // The spline itself is not changed.
    EXPECT_EQ(s.count(), 2);
    EXPECT_TRUE(s.hasFlag(Flag::Dashed));
}

TEST(SplineDashes, ADashEndingExactlyAtTheEndIsWhole) {
    // Dashes of 1 every 1.5 on a length of 10: the seventh ends at 10.
    // Summing the steps overshoots 1 there by rounding and loses it.
    Spline s = dashedLine(10, 1, 1, 0.5);
    s.addFlags(Flag::Dashed);
    Shape target;
    ASSERT_TRUE(s.splitDashes(target));
    ASSERT_EQ(target.count(), 7);
    EXPECT_NEAR(target.spline(6)->firstPoint().x, 9, 1e-9);
    EXPECT_NEAR(target.spline(6)->lastPoint().x, 10, 1e-9);
}

TEST(SplineDashes, ClosedSplitLeavesTheDashThatWouldWrap) {
    Spline s = polyline({{0, 0, 0}, {4, 0, 0}, {4, 4, 0}, {0, 4, 0}}, true);
    s.thickness = 1;
    s.dush = 3;
    s.dush_aspect = 0.5;
    s.addFlags(Flag::Dashed);
    Shape target;
    ASSERT_TRUE(s.splitDashes(target));
    ASSERT_EQ(target.count(), 3);
    for (int k = 0; k < 3; ++k) {
        SCOPED_TRACE(k);
        expectNear(target.spline(k)->firstPoint(), alongSquare(4.5 * k), 1e-9);
        expectNear(target.spline(k)->lastPoint(), alongSquare(4.5 * k + 3), 1e-9);
        EXPECT_NEAR(target.spline(k)->length(), 3, 1e-9);
    }
}

TEST(SplineDashes, PatternsWithoutDashesChangeNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* name;
        double length, thickness, dush, aspect;
        bool stale;
    };
    const Case cases[] = {
        {"aspect below 0.001", 10, 1, 2, 0.0005, false},
        {"readers' default thickness", 10, -1, 2, 0.5, false},
        {"thickness 0", 10, 0, 2, 0.5, false},
        {"dash factor below 0.001", 10, 1, 0.0005, 0.5, false},
        {"thickness not a number", 10, nan, 2, 0.5, false},
        {"infinite dash factor", 10, 1, std::numeric_limits<double>::infinity(), 0.5, false},
        {"stale cache", 10, 1, 2, 0.5, true},
        {"shorter than 0.001", 0.0005, 1, 2, 0.5, false},
        // About 6.7e8 dashes of 1e-6 on a length of 1000.
        {"more dashes than the bound", 1000, 0.001, 0.001, 0.5, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spline s = dashedLine(c.length, c.thickness, c.dush, c.aspect);
        s.addFlags(Flag::Dashed);
        if (c.stale) {
            s.invalidateLengths();
        }
        EXPECT_TRUE(dashIntervals(s, DashEnds::RunPast).empty());
        EXPECT_TRUE(dashIntervals(s, DashEnds::WholeOnly).empty());
        EXPECT_FALSE(s.toDashes());
        ASSERT_EQ(s.count(), 2);
        EXPECT_EQ(s.lastPoint(), Point3d(c.length, 0, 0));
        Shape target;
        EXPECT_FALSE(s.splitDashes(target));
        EXPECT_TRUE(target.isEmpty());
        // The cache is read as it stands, not rebuilt.
        EXPECT_EQ(s.isLengthValid(), !c.stale && c.length > 0.001);
    }
}

TEST(SplineDashes, SplitNeedsTheDashedFlagAndAnOwningTarget) {
    Spline plain = dashedLine(10, 1, 2, 0.5);
    Shape owning;
    EXPECT_FALSE(plain.splitDashes(owning));
    EXPECT_TRUE(owning.isEmpty());
    // toDashes does not ask for the flag.
    EXPECT_TRUE(Spline(plain).toDashes());

    Spline dashed = dashedLine(10, 1, 2, 0.5);
    dashed.addFlags(Flag::Dashed);
    Shape borrowing(Shape::Holding::Borrows);
    EXPECT_FALSE(dashed.splitDashes(borrowing));
    EXPECT_TRUE(borrowing.isEmpty());
}

TEST(SplineDashes, IntervalsFollowTheirEndRule) {
    // Length 10, dashes of 2 every 3: the rule decides about [0.9, 1.1].
    const Spline s = dashedLine(10, 1, 2, 0.5);
    const std::vector<DashInterval> past = dashIntervals(s, DashEnds::RunPast);
    const std::vector<DashInterval> whole = dashIntervals(s, DashEnds::WholeOnly);
    ASSERT_EQ(past.size(), 4u);
    ASSERT_EQ(whole.size(), 3u);
    for (size_t k = 0; k < past.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_NEAR(past[k].start, 0.3 * k, 1e-12);
        EXPECT_NEAR(past[k].end, 0.3 * k + 0.2, 1e-12);
    }
    EXPECT_NEAR(past[3].end, 1.1, 1e-12);
    EXPECT_NEAR(whole[2].end, 0.8, 1e-12);
}

}  // namespace
