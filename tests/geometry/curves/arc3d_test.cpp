#include <gtest/gtest.h>

#include <cmath>

#include "geometry/curves/arc3d.h"
#include "tests/geometry/curve_fixtures.h"
#include "tests/tested_generation.h"

namespace {

using namespace curve_fixtures;

// The upper half of the circle of radius r about c, counter-clockwise.
Arc3d upperHalf(const Point3d& c, double r) {
    return Arc3d(c + Point3d(r, 0, 0), c + Point3d(0, r, 0), c + Point3d(-r, 0, 0));
}

TEST(Arc3d, ThreePointFit) {
    const Arc3d ccw({1, 0, 0}, {0, 1, 0}, {-1, 0, 0});
    ASSERT_TRUE(ccw.isValid());
    expectPointNear(ccw.center(), {0, 0, 0}, 1e-15);
    EXPECT_NEAR(ccw.radius(), 1.0, 1e-15);
    expectPointNear(ccw.frame().Row0, {1, 0, 0}, 1e-15);
    expectPointNear(ccw.frame().Row1, {0, 1, 0}, 1e-15);
    expectPointNear(ccw.frame().Row2, {0, 0, 1}, 1e-15);
    EXPECT_NEAR(ccw.sweep(), kPi, 1e-15);
    expectPointNear(ccw.pointAt(kPi / 2), {0, 1, 0}, 1e-15);
    EXPECT_EQ(ccw.startKnot(), -1);

    const Arc3d cw({1, 0, 0}, {0, -1, 0}, {-1, 0, 0});
    ASSERT_TRUE(cw.isValid());
    expectPointNear(cw.frame().Row2, {0, 0, -1}, 1e-15);
    expectPointNear(cw.frame().Row1, {0, -1, 0}, 1e-15);
    EXPECT_NEAR(cw.sweep(), kPi, 1e-15);

    // A circle in a plane tilted 45 degrees about the Y axis.
    const double h = 10 * std::sqrt(0.5);
    const Arc3d tilted({h, 0, h}, {0, 10, 0}, {-h, 0, -h});
    ASSERT_TRUE(tilted.isValid());
    expectPointNear(tilted.center(), {0, 0, 0}, 1e-12);
    EXPECT_NEAR(tilted.radius(), 10.0, 1e-12);
    EXPECT_NEAR(tilted.sweep(), kPi, 1e-12);
    expectPointNear(tilted.pointAt(kPi / 4), {5, h, 5}, 1e-12);

    // A three-quarter arc: the sweep runs past pi.
    const Arc3d most({10, 0, 0}, {-h, h, 0}, {0, -10, 0});
    EXPECT_NEAR(most.sweep(), 1.5 * kPi, 1e-12);

    // The middle point half a turn from the start, or further on: the order
    // of the three points still decides the direction.
    const Arc3d opposite({10, 0, 0}, {-10, 0, 0}, {h, -h, 0});
    EXPECT_NEAR(opposite.sweep(), 1.75 * kPi, 1e-12);
    expectPointNear(opposite.frame().Row2, {0, 0, 1}, 1e-15);
    const Arc3d beyond({10, 0, 0}, {-h, -h, 0}, {h, -h, 0});
    EXPECT_NEAR(beyond.sweep(), 1.75 * kPi, 1e-12);
    expectPointNear(beyond.pointAt(1.25 * kPi), {-h, -h, 0}, 1e-12);
}

// The first builds meet the bisectors in the XY plane, where those of an arc
// standing upright coincide; the later builds meet them in space.
TEST(Arc3d, ArcInAVerticalPlane) {
    // From below the centre (5, 3, 2) round towards +y to 45 degrees above it.
    const double h = std::sqrt(2.0);
    const Arc3d upright({5, 3, 0}, {5, 3 + h, 2 - h}, {5, 3 + h, 2 + h});
    if (arcBisectorsMeetInSpace()) {
        ASSERT_TRUE(upright.isValid());
        expectPointNear(upright.center(), {5, 3, 2}, 1e-12);
        EXPECT_NEAR(upright.radius(), 2.0, 1e-12);
        EXPECT_NEAR(upright.sweep(), 0.75 * kPi, 1e-12);
        expectPointNear(upright.frame().Row2, {1, 0, 0}, 1e-12);
        expectPointNear(upright.endPoint(), {5, 3 + h, 2 + h}, 1e-12);
    } else {
        EXPECT_FALSE(upright.isValid());
    }
}

TEST(Arc3d, PointsThatGiveNoArc) {
    const struct {
        Point3d a, b, c;
        const char* what;
    } cases[] = {
        {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, "collinear"},
        {{0, 0, 0}, {2, 2, 0}, {2, 2, 0}, "middle on an end"},
        {{0, 0, 0}, {0, 0, 0}, {0, 0, 0}, "one point"},
        {{0, NAN, 0}, {1, 1, 0}, {2, 0, 0}, "not a number"},
    };
    for (const auto& c : cases) {
        const Arc3d arc(c.a, c.b, c.c);
        EXPECT_FALSE(arc.isValid()) << c.what;
        EXPECT_EQ(arc.radius(), 10000000.0) << c.what;
        expectPointEq(arc.center(), {}, c.what);
    }
    const Arc3d none;
    EXPECT_FALSE(none.isValid());
    EXPECT_EQ(none.radius(), 0.0);
    EXPECT_EQ(none.endKnot(), -1);
}

TEST(Arc3d, AnglesLengthsAndDistances) {
    const Arc3d arc = upperHalf({0, 0, 0}, 1);
    EXPECT_NEAR(arc.angleOf({0, 5, 0}), kPi / 2, 1e-15);
    EXPECT_NEAR(arc.angleOf({0, -5, 0}), 1.5 * kPi, 1e-15);
    EXPECT_TRUE(arc.containsAngleOf({-3, 0.1, 0}));
    EXPECT_FALSE(arc.containsAngleOf({-3, -0.1, 0}));
    Point3d tangent;
    expectPointNear(arc.pointAt(kPi / 2, &tangent), {0, 1, 0}, 1e-15);
    expectPointNear(tangent, {-1, 0, 0}, 1e-15);
    expectPointNear(arc.startPoint(), {1, 0, 0}, 1e-15);
    expectPointNear(arc.endPoint(), {-1, 0, 0}, 1e-15);
    EXPECT_NEAR(arc.lengthAt(kPi / 4), kPi / 4, 1e-15);
    EXPECT_NEAR(arc.lengthAt(5.0), kPi, 1e-15);  // beyond the sweep: the whole arc
    if (arcLengthBeforeStartIsWhole()) {
        // The later builds take an angle before the start as the whole arc too.
        EXPECT_NEAR(arc.lengthAt(-0.1), kPi, 1e-15);
    } else {
        EXPECT_NEAR(arc.lengthAt(-0.1), -0.1, 1e-15);
    }

    const struct {
        Point3d p;
        double distance, angle;
    } cases[] = {
        {{0, 2, 0}, 1.0, kPi / 2},           // within the sweep: from the circle
        {{0, 0.25, 0}, 0.75, kPi / 2},       // inside the circle
        {{-2, -1, 0}, std::sqrt(2.0), kPi},  // beyond the end
        {{2, -1, 0}, std::sqrt(2.0), 0.0},   // before the start
    };
    for (const auto& c : cases) {
        double angle = -1;
        EXPECT_NEAR(arc.distanceTo(c.p, angle), c.distance, 1e-12) << c.p.x << " " << c.p.y;
        EXPECT_NEAR(angle, c.angle, 1e-12) << c.p.x << " " << c.p.y;
    }

    Arc3d gone = arc;
    gone.invalidate();
    EXPECT_FALSE(gone.isValid());
    expectPointEq(gone.center(), {});
    EXPECT_EQ(gone.radius(), 1.0);
}

TEST(Arc3d, KnotRanges) {
    const struct {
        int start, end, count, knot;
        bool contained;
        const char* what;
    } cases[] = {
        {3, 1, 5, 3, true, "start included"},
        {3, 1, 5, 4, true, "wraps"},
        {3, 1, 5, 0, true, "wraps past the last knot"},
        {3, 1, 5, 1, false, "end excluded"},
        {3, 1, 5, 2, false, "outside"},
        {2, 2, 5, 2, false, "start equals end"},
        {0, -1, 4, 3, true, "unset end: the whole ring, once"},
        {0, 7, 4, 5, false, "end beyond the ring"},
        {0, 2, 0, 0, false, "no knots"},
        {-2, 1, 5, 4, true, "negative start walks on from its ring position"},
    };
    for (const auto& c : cases) {
        Arc3d arc;
        arc.setKnots(c.start, -1, c.end);
        EXPECT_EQ(arc.containsKnot(c.knot, c.count), c.contained) << c.what;
    }

    Arc3d a, b, c;
    a.setKnots(0, 1, 2);
    b.setKnots(2, 3, 4);
    c.setKnots(5, 6, 7);
    EXPECT_TRUE(a.hasKnot(1));
    EXPECT_FALSE(a.hasKnot(3));
    EXPECT_TRUE(a.sharesKnot(b));
    EXPECT_FALSE(a.sharesKnot(c));
    // a covers 0 and 1 (its end 2 excluded); b's range 2 and 3 holds none of a's.
    EXPECT_FALSE(a.sharesKnotRange(b, 8));
    EXPECT_TRUE(b.sharesKnotRange(a, 8));
}

// t1 of a segment crossing: the first builds give the fraction of the sweep
// up to it, the later ones (G3-G4) the arc length radius * angle.
double expectedT1(double radius, double angle, double sweep) {
    return arcCrossingT1IsLength() ? radius * angle : angle / sweep;
}

TEST(Arc3d, SegmentCrossings) {
    const Arc3d arc = upperHalf({0, 0, 0}, 10);
    const double x = 10 * std::sqrt(0.75);
    IntersectionList list;
    ASSERT_TRUE(arc.intersectSegment({-20, 5, 0}, {20, 5, 0}, list));
    ASSERT_EQ(list.size(), 2);
    expectPointNear(list[0].point, {x, 5, 0}, 1e-12);
    EXPECT_NEAR(list[0].t1, expectedT1(10, kPi / 6, kPi), 1e-12);
    EXPECT_NEAR(list[0].length1, 10 * kPi / 6, 1e-12);
    EXPECT_NEAR(list[0].t2, (20 + x) / 40, 1e-12);
    EXPECT_NEAR(list[0].length2, 20 + x, 1e-12);
    EXPECT_EQ(list[0].knot1, -1);
    expectPointNear(list[1].point, {-x, 5, 0}, 1e-12);
    EXPECT_NEAR(list[1].t1, expectedT1(10, 5 * kPi / 6, kPi), 1e-12);

    // A quarter arc of radius 2 crossed by x = 1 at (1, sqrt 3), 60 degrees
    // on: 2/3 of the sweep, or 2 * pi/3 = 2.0944 along the arc.
    const double r2 = std::sqrt(2.0);
    const Arc3d quarter({2, 0, 0}, {r2, r2, 0}, {0, 2, 0});
    list.clear();
    ASSERT_TRUE(quarter.intersectSegment({1, -3, 0}, {1, 3, 0}, list));
    ASSERT_EQ(list.size(), 1);
    expectPointNear(list[0].point, {1, std::sqrt(3.0), 0}, 1e-12);
    EXPECT_NEAR(list[0].t1, arcCrossingT1IsLength() ? 2.0944 : 0.6667, 5e-5);
    EXPECT_NEAR(list[0].length1, 2 * kPi / 3, 1e-12);

    // A tangent segment touches at one point, reported for both candidates.
    list.clear();
    EXPECT_TRUE(arc.intersectSegment({-5, 10, 0}, {5, 10, 0}, list));
    ASSERT_EQ(list.size(), 2);
    expectPointNear(list[1].point, {0, 10, 0}, 1e-12);

    // A radius through the start point: there the unit vectors' dot product
    // rounds a step above 1, which must still give t1 = 0 and not NaN.
    const auto onCircle = [](double angle) {
        return Point3d(std::cos(angle), std::sin(angle), 0) * 8;
    };
    const Arc3d turned(onCircle(26.64), onCircle(27.64), onCircle(28.64));
    list.clear();
    const Point3d c = turned.center();
    ASSERT_TRUE(turned.intersectSegment(c, c + (onCircle(26.64) - c) * 2, list));
    EXPECT_EQ(list[0].t1, 0.0);

    const struct {
        Point3d a, b;
        const char* what;
    } misses[] = {
        {{-20, 12, 0}, {20, 12, 0}, "line above the circle"},
        {{-5, 5, 0}, {5, 5, 0}, "segment inside the circle"},
        {{-20, -5, 0}, {20, -5, 0}, "crossings on the missing half"},
        {{5, 5, 0}, {5, 5, 9}, "vertical segment: no crossing in the plan"},
        {{5, 5, 0}, {5, 5, 0}, "a point"},
    };
    for (const auto& m : misses) {
        list.clear();
        EXPECT_FALSE(arc.intersectSegment(m.a, m.b, list)) << m.what;
        EXPECT_TRUE(list.isEmpty()) << m.what;
    }
}

TEST(Arc3d, ArcCrossings) {
    const Arc3d left = upperHalf({0, 0, 0}, 10);
    const Arc3d right = upperHalf({10, 0, 0}, 10);
    IntersectionList list;
    ASSERT_TRUE(left.intersectArc(right, list));
    ASSERT_EQ(list.size(), 1);
    expectPointNear(list[0].point, {5, 10 * std::sqrt(0.75), 0}, 1e-12);
    EXPECT_NEAR(list[0].t1, 1.0 / 3, 1e-12);
    EXPECT_NEAR(list[0].length1, 10 * kPi / 3, 1e-12);
    EXPECT_NEAR(list[0].t2, 2.0 / 3, 1e-12);
    EXPECT_NEAR(list[0].length2, 20 * kPi / 3, 1e-12);

    // The result says whether the list holds anything, not whether it grew.
    EXPECT_TRUE(left.intersectArc(upperHalf({0, 0, 0}, 3), list));
    EXPECT_EQ(list.size(), 1);
    // Circles too far apart give false whatever the list holds.
    EXPECT_FALSE(left.intersectArc(upperHalf({30, 0, 0}, 5), list));

    const struct {
        Arc3d other;
        const char* what;
    } none[] = {
        {upperHalf({1, 0, 0}, 2), "nested"},
        {upperHalf({0, 0, 0}, 5), "concentric"},
        {upperHalf({0, 0, 0}, 10), "the same circle"},
    };
    for (const auto& c : none) {
        IntersectionList empty;
        EXPECT_FALSE(left.intersectArc(c.other, empty)) << c.what;
        EXPECT_TRUE(empty.isEmpty()) << c.what;
    }
}

TEST(Arc3d, TouchingCirclesMeetDespiteRounding) {
    // Circles of radius 10 and 5 whose centres lie 15 apart along this
    // direction: r^2 - h^2 comes out about 3e-14 below zero, which is
    // rounding, not a gap, so the contact point is found (twice, one per
    // candidate).
    const Point3d dir(std::cos(1.23), std::sin(1.23), 0);
    const Point3d across(-dir.y, dir.x, 0);
    const Point3d contact = dir * 10;
    const Point3d c2 = dir * 15;
    const Arc3d first(across * 10, contact, across * -10);
    const Arc3d second(c2 + across * 5, contact, c2 - across * 5);
    IntersectionList list;
    EXPECT_TRUE(first.intersectArc(second, list));
    ASSERT_EQ(list.size(), 2);
    expectPointNear(list[0].point, contact, 1e-9);
    expectPointNear(list[1].point, contact, 1e-9);
    EXPECT_NEAR(list[0].t1, 0.5, 1e-9);
    EXPECT_NEAR(list[0].t2, 0.5, 1e-9);
}

}  // namespace
