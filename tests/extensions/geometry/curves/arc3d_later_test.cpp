// The later builds' arc operations, against closed-form circle geometry.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/curves/arc3d.h"
#include "geometry/curves/knot.h"
#include "geometry/math/angles.h"
#include "tests/geometry/curve_fixtures.h"

namespace {

using namespace curve_fixtures;

// Checks cutting, joining, flipping and knot creation on arcs whose exact answers follow from
// their angles. arcOf() builds nearly all the inputs as circles about the origin, so expected
// points are plain cosines and sines, and kHalf serves as both at 45 degrees. The merge and normal
// tests run tables of cases through one loop, and refused or invalid input is checked beside the
// good cases.
const double kHalf = std::sqrt(0.5);

// The arc of radius r about the origin in the XY plane from angle `from` to
// angle `to` (degrees), counter-clockwise when to > from, with knot indices.
Arc3d arcOf(double r, double from, double to, int start = -1, int end = -1) {
    const auto at = [r](double degrees) {
        const double a = degrees * kPi / 180;
        return Point3d(r * std::cos(a), r * std::sin(a), 0);
    };
    // The middle point fixes which way round the arc runs: from 90 to 0 it lies at 45 degrees and
    // the arc goes clockwise, while from 0 to 270 it lies at 135 and the arc takes the long way.
    Arc3d arc(at(from), at((from + to) / 2), at(to));
    arc.setKnots(start, -1, end);
    return arc;
}

TEST(Arc3dLater, FractionsAndParts) {
    const Arc3d half = arcOf(2, 0, 180);
    ASSERT_TRUE(half.isValid());
    Point3d tangent;
    expectPointNear(half.pointAtFraction(0.5, &tangent), {0, 2, 0}, 1e-12);
    expectPointNear(tangent, {-1, 0, 0}, 1e-12);
    expectPointNear(half.pointAtFraction(1), {-2, 0, 0}, 1e-12);
    // The arc sweeps one radian at radius 2, so its whole length is 2: that is what a negative
    // position must return.
    EXPECT_NEAR(arcOf(2, 0, Angle::kDegreesPerRadian).lengthAt(-0.1), 2.0, 1e-12);

    // A quarter and three quarters of 180 degrees are 45 and 135, which leaves a sweep of 90 about
    // the same centre.
    const Arc3d part = half.subArc(0.25, 0.75);
    ASSERT_TRUE(part.isValid());
    EXPECT_NEAR(part.sweep(), kPi / 2, 1e-12);
    expectPointNear(part.startPoint(), {2 * kHalf, 2 * kHalf, 0}, 1e-12);
    expectPointNear(part.endPoint(), {-2 * kHalf, 2 * kHalf, 0}, 1e-12);
    expectPointNear(part.center(), {0, 0, 0}, 1e-12);
    // A range that runs backwards or holds a NaN must give an invalid arc.
    EXPECT_FALSE(half.subArc(0.75, 0.25).isValid());
    EXPECT_FALSE(half.subArc(NAN, 0.25).isValid());
}

TEST(Arc3dLater, Merge) {
    const Arc3d first = arcOf(1, 0, 90, 0, 3);
    const Arc3d second = arcOf(1, 90, 180, 3, 7);
    // The two arcs may come in either order, but must meet end to start, turn the same way on one
    // circle and sweep no more than 360 degrees together; 200 + 200 is too much.
    const struct {
        Arc3d a, b;
        bool valid;
        const char* what;
    } cases[] = {
        {first, second, true, "this, then the other"},
        {second, first, true, "the other, then this"},
        {first, arcOf(1, 90, 0), false, "the second running back over the first"},
        {first, arcOf(1.01, 90, 180), false, "another radius"},
        {first, arcOf(1, 100, 180), false, "a gap"},
        {arcOf(1, 0, 200), arcOf(1, 200, 400), false, "more than a full turn"},
        {first, Arc3d(), false, "an invalid arc"},
    };
    for (const auto& c : cases) {
        const Arc3d merged = c.a.merge(c.b, 0.001);
        ASSERT_EQ(merged.isValid(), c.valid) << c.what;
        if (!c.valid) {
            expectPointEq(merged.frame().Row0, {1, 0, 0}, c.what);
            continue;
        }
        // The half circle from (1, 0) over (0, 1).
        EXPECT_NEAR(merged.sweep(), kPi, 1e-12) << c.what;
        expectPointNear(merged.startPoint(), {1, 0, 0}, 1e-12, c.what);
        expectPointNear(merged.pointAtFraction(0.5), {0, 1, 0}, 1e-12, c.what);
        expectPointNear(merged.endPoint(), {-1, 0, 0}, 1e-12, c.what);
        EXPECT_EQ(merged.startKnot(), 0) << c.what;
        // Knot 3, where the two quarters meet, becomes the middle knot of the joined arc, in
        // either order of the call.
        EXPECT_EQ(merged.middleKnot(), 3) << c.what;
        EXPECT_EQ(merged.endKnot(), 7) << c.what;
    }
    // A full turn is still one arc.
    EXPECT_TRUE(arcOf(1, 0, 180).merge(arcOf(1, 180, 360), 0.001).isValid());
}

TEST(Arc3dLater, AlignNormal) {
    Matrix3d down;
    down.Row2 = {0, 0, -1};
    const struct {
        Arc3d arc;
        Point3d middle;
        double sweep;
    } cases[] = {
        // The quarter from (1, 0) to (0, 1) becomes the three quarters the
        // other way round, through (-1, -1)/sqrt(2).
        {arcOf(1, 0, 90), {-kHalf, -kHalf, 0}, 1.5 * kPi},
        {arcOf(1, 0, 270), {kHalf, -kHalf, 0}, 0.5 * kPi},
    };
    for (const auto& c : cases) {
        Arc3d arc = c.arc;
        // Copied first because alignNormal() changes the arc in place; the ends must stay put
        // while the sweep becomes 360 degrees less the old one.
        const Point3d start = arc.startPoint(), end = arc.endPoint();
        arc.alignNormal(down);
        EXPECT_NEAR(arc.sweep(), c.sweep, 1e-12);
        expectPointNear(arc.frame().Row2, {0, 0, -1}, 1e-12);
        expectPointNear(arc.startPoint(), start, 1e-12);
        expectPointNear(arc.endPoint(), end, 1e-12);
        expectPointNear(arc.pointAtFraction(0.5), c.middle, 1e-12);
        // Still a right-handed frame with perpendicular unit axes.
        expectPointNear(arc.frame().Row0.cross(arc.frame().Row1), arc.frame().Row2, 1e-12);
    }
    // Already on the reference's side, or invalid: unchanged.
    Arc3d up = arcOf(1, 0, 90);
    up.alignNormal(Matrix3d());
    EXPECT_NEAR(up.sweep(), kPi / 2, 1e-12);
    Arc3d none;
    none.alignNormal(down);
    EXPECT_EQ(none.sweep(), 0.0);
}

TEST(Arc3dLater, KnotAt) {
    const std::unique_ptr<Knot> k = arcOf(2, 0, 90).knotAt(0.5, 0.25);
    ASSERT_TRUE(k);
    // Halfway along the quarter is 45 degrees, where the direction of travel is (-kHalf, kHalf).
    // The handles lie 0.25 behind and ahead of the point on that line.
    const Point3d p(2 * kHalf, 2 * kHalf, 0), along(-kHalf, kHalf, 0);
    expectPointNear(k->point, p, 1e-12);
    expectPointNear(k->inVec, p - along * 0.25, 1e-12);
    expectPointNear(k->outVec, p + along * 0.25, 1e-12);
    EXPECT_EQ(k->type, Knot::Aligned);
    EXPECT_EQ(k->flags, 0);
    EXPECT_EQ(k->speed, 0.0);
    expectPointEq(k->referencePoint, k->point);
    expectPointEq(k->referenceInVec, k->inVec);
    expectPointEq(k->referenceOutVec, k->outVec);
}

}  // namespace
