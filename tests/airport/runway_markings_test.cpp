/*
 * Checks how a RunwayProp turns its settings into painted marks: rectangles in one shape, or
 * two-knot lines in a second. Marks come out in a fixed order, which the tests rely on when they
 * index splines: centre dashes first, then for the left and then the right side a side line
 * followed by that side's group marks. Most tests build on a 3000 m by 40 m runway whose default
 * settings give 57 dashes and 2 side lines, so expected counts are written as 57 + 2 plus the
 * group marks. Each spline's transform holds the mark's place, while its knots hold only its size.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <cmath>
#include <cstdint>
#include <limits>
#include <tuple>
#include <utility>

#include "airport/runway_prop.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {

// A mark's extent along x and y in its own frame, from its knots.
struct Extent {
    double along = 0.0;
    double across = 0.0;
};

// The box starts as the first knot and grows to take in the others. The spline's Transform is not
// applied, so the result is the mark's size wherever it stands on the runway.
Extent extentOf(const Spline& mark) {
    Point3d low = mark.firstPoint(), high = mark.firstPoint();
    for (int i = 0; i < mark.count(); ++i)
        extendBox(mark.knotPoint(i), low, high);
    return {high.x - low.x, high.y - low.y};
}

// The runway of the worked example: 3000 m by 40 m with default markings.
constexpr double kRunwayLength = 3000.0;
constexpr double kWidth = 40.0;
// 57 dashes and 56 gaps stretched by 2862 / 2830 to fill 3000 - 2 * 69.
constexpr double kStretch = 2862.0 / 2830.0;
constexpr double kDash = 30.0 * kStretch;   // 30.3392...
constexpr double kPitch = 50.0 * kStretch;  // 50.5654...

}  // namespace

TEST(RunwayMarkings, DefaultDashesFillTheCentreLine) {
    const RunwayProp prop;
    Shape strip;
    prop.buildMarkings(strip, kRunwayLength, kWidth);
    EXPECT_EQ(strip.Name, "Runway_strip");
    // An assertion rather than an expectation, because the loops below index splines up to 58 and
    // must not run on a shorter strip.
    ASSERT_EQ(strip.count(), 57 + 2);
    EXPECT_NEAR(kDash, 30.3392226, 1e-6);
    EXPECT_NEAR(kPitch, 50.5653710, 1e-6);

    for (int i = 0; i < 57; ++i) {
        SCOPED_TRACE(i);
        const Spline& dash = *strip.spline(i);
        EXPECT_EQ(dash.Name, QStringLiteral("center_line_%1").arg(i));
        // Row3 is the centre of the dash, so the first dash is centred on the 69 m offset and
        // reaches about 15 m to either side of it.
        EXPECT_NEAR(dash.Transform.Row3.x, 69.0 + i * kPitch, 1e-9);
        EXPECT_EQ(dash.Transform.Row3.y, 0.0);
        const Extent e = extentOf(dash);
        EXPECT_NEAR(e.along, kDash, 1e-9);
        EXPECT_NEAR(e.across, 0.9, 1e-12);
        EXPECT_TRUE(dash.Closed);
        EXPECT_TRUE(dash.filled);
        EXPECT_EQ(dash.count(), 4);
        EXPECT_EQ(dash.line_color, QColor(Qt::white));
        EXPECT_EQ(dash.fill_color, QColor(Qt::white));
        EXPECT_EQ(dash.thickness, 0.0);
        EXPECT_EQ(dash.owner(), &strip);
    }
    // The last dash centre sits its own length short of the far offset,
    // 2900.66... from the start.
    EXPECT_NEAR(strip.spline(56)->Transform.Row3.x, kRunwayLength - 69.0 - kDash, 1e-9);
    EXPECT_NEAR(strip.spline(56)->Transform.Row3.x, 2900.6607774, 1e-6);

    // The side lines follow the 57 dashes, left before right. They are centred at mid-runway, half
    // the width from the centre line, and 3000 - 2 * 90 = 2820 m long because rulerOffset is kept
    // free at both ends.
    for (const auto& [index, name, y] :
         {std::make_tuple(57, "ruler_line_L", 20.0), std::make_tuple(58, "ruler_line_R", -20.0)}) {
        const Spline& side = *strip.spline(index);
        EXPECT_EQ(side.Name, name);
        EXPECT_EQ(side.Transform.Row3, Point3d(1500.0, y, 0.0));
        const Extent e = extentOf(side);
        EXPECT_NEAR(e.along, 2820.0, 1e-9);
        EXPECT_NEAR(e.across, 0.9, 1e-12);
    }
}

TEST(RunwayMarkings, GroupsAlternateNearAndFarPerSide) {
    RunwayProp prop;
    // Width 3, length 45, 3 per side, at x 150, 2 m from the centre line, 1 m
    // apart across, the far marks 10 m further in.
    prop.addLandBrake(LandBrake(3.0, 45.0, 3, 150.0, 2.0, 1.0, 10.0, QStringLiteral("tz")));
    // A group with Count 0 adds no splines, so the total below comes from "tz" alone: 3 marks on 2
    // sides at 2 ends, 12 in all.
    prop.addLandBrake(LandBrake(1.0, 1.0, 0, 400.0, 0.0, 0.0, 0.0, QStringLiteral("none")));
    Shape strip;
    prop.buildMarkings(strip, kRunwayLength, kWidth);
    ASSERT_EQ(strip.count(), 57 + 2 + 12);

    int index = 57;
    for (const auto& [letter, side] :
         {std::pair<QString, double>{"L", 1.0}, std::pair<QString, double>{"R", -1.0}}) {
        EXPECT_EQ(strip.spline(index++)->Name, "ruler_line_" + letter);
        for (int j = 0; j < 3; ++j) {
            // Neighbouring marks are a mark's width plus the gap apart, 3 + 1 = 4 m, which puts
            // their centres at 2, 6 and 10 m from the centre line.
            const double y = side * (2.0 + 4.0 * j);
            // The near and far marks of one position are adjacent in the strip. Taking them in two
            // statements keeps the two increments of index in order.
            const Spline& near = *strip.spline(index++);
            const Spline& far = *strip.spline(index++);
            EXPECT_EQ(near.Name, QStringLiteral("tz_0_%1%2").arg(letter).arg(j));
            EXPECT_EQ(far.Name, QStringLiteral("tz_1_%1%2").arg(letter).arg(j));
            EXPECT_EQ(near.Transform.Row3, Point3d(150.0, y, 0.0));
            // The far mark is measured back from the other end: 3000 - 150 - 10 = 2840. The flip
            // offset is applied to the far marks only; the near ones stay at 150.
            EXPECT_EQ(far.Transform.Row3, Point3d(kRunwayLength - 160.0, y, 0.0));
            const Extent e = extentOf(near);
            EXPECT_NEAR(e.along, 45.0, 1e-12);
            EXPECT_NEAR(e.across, 3.0, 1e-12);
        }
    }
}

// With no flip offset the two ends are mirror images about the middle: a near mark at 300 has its
// partner at 2700, and the two sum to the runway length.
TEST(RunwayMarkings, ZeroFlipOffsetMirrorsTheFarMarks) {
    RunwayProp prop;
    prop.addLandBrake(LandBrake(3.0, 45.0, 1, 300.0, 5.0, 1.0, 0.0, QStringLiteral("aim")));
    Shape strip;
    prop.buildMarkings(strip, kRunwayLength, kWidth);
    const double nearX = strip.splineByName("aim_0_L0")->Transform.Row3.x;
    const double farX = strip.splineByName("aim_1_L0")->Transform.Row3.x;
    EXPECT_DOUBLE_EQ(nearX + farX, kRunwayLength);
}

// The dash count is a quotient of free length by dash plus gap, so odd settings can make it zero,
// negative, infinite or NaN. Each of these must end in no dashes instead of a huge loop or a
// conversion to int that the language leaves undefined.
TEST(RunwayMarkings, DegenerateParametersGiveNoDashesAndReturnAtOnce) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double length, offset, distance, dashLength;
    };
    // Each case still gets its two side lines.
    const Case cases[] = {
        {"shorter than one dash and gap", 2.0 * 69 + 49.9, 69, 20, 30},
        {"a properties element without centre line (all 0)", 3000, 0, 0, 0},
        {"zero divisor, nothing to fill", 138, 69, 0, 0},
        {"dash and gap cancel", 3000, 69, -30, 30},
        {"dash and gap summing below 0", 3000, 69, -40, 30},
        {"four dashes stretched to no length", 93, 69, -40, 30},
        {"over ten thousand dashes", 3000, 69, 0.01, 0.01},
        {"infinite runway", inf, 69, 20, 30},
        {"NaN runway", nan, 69, 20, 30},
        {"NaN dash", 3000, 69, 20, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunwayProp prop;
        prop.centerLineOffset = c.offset;
        prop.centerLineDistance = c.distance;
        prop.centerLineLength = c.dashLength;
        Shape strip;
        prop.buildMarkings(strip, c.length, kWidth);
        ASSERT_EQ(strip.count(), 2);
        EXPECT_EQ(strip.spline(0)->Name, "ruler_line_L");
        EXPECT_EQ(strip.spline(1)->Name, "ruler_line_R");
    }
}

// The upper limit is inclusive: 10000 m divided into pairs of 0.5 + 0.5 m gives exactly 10000
// dashes, and they are built.
TEST(RunwayMarkings, ExactlyTenThousandDashesAreKept) {
    RunwayProp prop;
    prop.centerLineOffset = 0.0;
    prop.centerLineDistance = 0.5;
    prop.centerLineLength = 0.5;
    Shape strip;
    prop.buildMarkings(strip, 10000.0, kWidth);
    EXPECT_EQ(strip.count(), 10000 + 2);
}

// A count that is zero, negative or too large drops the group's marks and leaves the dashes and
// side lines as they were. The largest int also checks that working out the number of marks does
// not overflow.
TEST(RunwayMarkings, GroupCountsOutsideTheRangeAddNoMarks) {
    for (const int count : {0, -1, -100000, 10001, std::numeric_limits<int>::max()}) {
        SCOPED_TRACE(count);
        RunwayProp prop;
        prop.addLandBrake(LandBrake(3.0, 45.0, count, 150.0, 2.0, 1.0, 0.0, "g"));
        Shape strip;
        prop.buildMarkings(strip, kRunwayLength, kWidth);
        EXPECT_EQ(strip.count(), 57 + 2);
    }
}

// The groups of one runway share one bound on their marks (4 per Count):
// taken in order, a group that no longer fits is left out whole and the
// groups after it are still tried.
TEST(RunwayMarkings, GroupsShareTheRunwaysBoundOnMarks) {
    static_assert(kMaxRunwayGroupMarks == 4000, "the rows below count to 4000");
    struct Case {
        std::vector<int> counts;
        int built;            // group marks in the strip
        QStringList leftOut;  // groups named g<i>
    };
    // In the fourth row 999 takes 3996 marks, 2 would need 8 more and is left out, and 1 then fits
    // exactly at 4000. Counts of zero or less are not reported as left out, since they ask for no
    // marks.
    const Case cases[] = {
        {{1000}, 4000, {}},
        {{1001}, 0, {"g0: 4004 marks"}},
        {{999, 1}, 4000, {}},
        {{999, 2, 1}, 4000, {"g1: 8 marks"}},
        {{10000, 10000, 3}, 12, {"g0: 40000 marks", "g1: 40000 marks"}},
        {{0, -5, 3}, 12, {}},
        {{std::numeric_limits<int>::max(), 500, 500},
         4000,
         {QStringLiteral("g0: %1 marks").arg(4 * std::int64_t{std::numeric_limits<int>::max()})}},
    };
    for (const Case& c : cases) {
        RunwayProp prop;
        for (size_t g = 0; g < c.counts.size(); ++g) {
            // Offsets in list order, so that adding keeps it.
            prop.addLandBrake(LandBrake(3.0, 45.0, c.counts[g], 100.0 + g, 2.0, 1.0, 0.0,
                                        QStringLiteral("g%1").arg(g)));
        }
        SCOPED_TRACE(prop.landBrakes.size());
        Shape strip;
        prop.buildMarkings(strip, kRunwayLength, kWidth);
        EXPECT_EQ(strip.count(), 57 + 2 + c.built);
        EXPECT_EQ(prop.groupsLeftOut(), c.leftOut);
        Shape central;
        prop.buildCentralMarkings(central, kRunwayLength, kWidth);
        // Both builders must leave out the same groups, or the splines of the two shapes would no
        // longer pair up by index.
        EXPECT_EQ(central.count(), strip.count());
    }
}

// The caller's shape may already hold splines. They keep their places at the front, and the
// markings are appended after them.
TEST(RunwayMarkings, StripIsAddedToNotReplaced) {
    Shape strip;
    strip.addSpline(std::make_unique<Spline>(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}}));
    RunwayProp().buildMarkings(strip, kRunwayLength, kWidth);
    EXPECT_EQ(strip.count(), 1 + 57 + 2);
    EXPECT_EQ(strip.spline(0)->Name, "Spline");
}

// Compares the two builders spline by spline: same order, names and places, but a line along the
// middle of the mark instead of its outline.
TEST(RunwayMarkings, CentralMarkingsAreTwoKnotLinesAtTheSamePlaces) {
    RunwayProp prop;
    prop.addLandBrake(LandBrake(3.0, 45.0, 2, 150.0, 2.0, 1.0, 10.0, QStringLiteral("tz")));
    Shape strip, central;
    prop.buildMarkings(strip, kRunwayLength, kWidth);
    prop.buildCentralMarkings(central, kRunwayLength, kWidth);
    EXPECT_EQ(central.Name, "Runway_central_strip");
    ASSERT_EQ(central.count(), strip.count());
    for (int i = 0; i < strip.count(); ++i) {
        const Spline& rectangle = *strip.spline(i);
        const Spline& line = *central.spline(i);
        SCOPED_TRACE(rectangle.Name.toStdString());
        EXPECT_EQ(line.Name, rectangle.Name);
        EXPECT_EQ(line.Transform.Row3, rectangle.Transform.Row3);
        EXPECT_FALSE(line.Closed);
        ASSERT_EQ(line.count(), 2);
        // The line has the rectangle's length and drops its width, running from -half to +half in
        // the mark's own frame.
        const double half = extentOf(rectangle).along / 2.0;
        EXPECT_EQ(line.knotPoint(0), Point3d(-half, 0.0, 0.0));
        EXPECT_EQ(line.knotPoint(1), Point3d(half, 0.0, 0.0));
        EXPECT_EQ(line.knot(0).type, Knot::Corner);
        EXPECT_EQ(line.line_color, QColor(Qt::white));
        EXPECT_FALSE(line.isLengthValid());
    }
}

// A group of length 0 gives a line whose two knots coincide. Both must be kept, so that code
// counting on two knots per central line still holds.
TEST(RunwayMarkings, CentralLinesOfZeroLengthAreNotMerged) {
    RunwayProp prop;
    prop.addLandBrake(LandBrake(3.0, 0.0, 1, 150.0, 2.0, 1.0, 0.0, QStringLiteral("dot")));
    Shape central;
    prop.buildCentralMarkings(central, kRunwayLength, kWidth);
    const Spline* dot = central.splineByName("dot_0_L0");
    ASSERT_NE(dot, nullptr);
    EXPECT_EQ(dot->count(), 2);
}
