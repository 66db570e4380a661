// The later builds' line, corner, ray and box helpers, against answers worked
// out by hand or by brute force in the tests.
#include <gtest/gtest.h>

#include <QLocale>
#include <cmath>

#include "extensions/geometry/curves/line_geometry.h"
#include "extensions/geometry/formats/format_number.h"
#include "extensions/geometry/math/quat3d.h"
#include "geometry/curves/segment_geometry.h"
#include "geometry/math/ray3d.h"
#include "tests/geometry/curve_fixtures.h"

namespace {

using namespace curve_fixtures;

TEST(LineGeometryLater, IntersectLines) {
    const struct {
        Point3d a0, a1, b0, b1;
        bool boundS, boundT, hits, written;
        Point3d point;
        double s, t;
        const char* what;
    } cases[] = {
        {{0, 0, 0},
         {2, 2, 0},
         {0, 2, 0},
         {2, 0, 0},
         true,
         true,
         true,
         true,
         {1, 1, 0},
         0.5,
         0.5,
         "crossing in the plane"},
        // Line b runs along y at x = 1, z = 3: the nearest point of the x
        // axis is (1, 0, 0), where line b is at its middle.
        {{0, 0, 0},
         {4, 0, 0},
         {1, -1, 3},
         {1, 1, 3},
         true,
         true,
         true,
         true,
         {1, 0, 0},
         0.25,
         0.5,
         "skew lines"},
        {{0, 0, 0},
         {1, 0, 0},
         {3, -1, 0},
         {3, 1, 0},
         false,
         true,
         true,
         true,
         {3, 0, 0},
         3.0,
         0.5,
         "beyond the end, unbounded"},
        {{0, 0, 0},
         {1, 0, 0},
         {3, -1, 0},
         {3, 1, 0},
         true,
         true,
         false,
         true,
         {3, 0, 0},
         3.0,
         0.5,
         "beyond the end, bounded (outputs still written)"},
        // Line b starts 0.0005 short of line a: no snapping onto its start.
        {{0, 0, 0},
         {1, 0, 0},
         {0.5, 0.0005, 0},
         {0.5, 1, 0},
         true,
         true,
         false,
         true,
         {0.5, 0, 0},
         0.5,
         -0.0005 / 0.9995,
         "a hair before the start"},
        {{0, 0, 0},
         {1, 1, 0},
         {0, 1, 0},
         {1, 2, 0},
         false,
         false,
         false,
         false,
         {},
         0,
         0,
         "parallel"},
        {{0, 0, 0},
         {0.0005, 0, 0},
         {0, -1, 0},
         {0, 1, 0},
         false,
         false,
         false,
         false,
         {},
         0,
         0,
         "a line shorter than the tolerance"},
        {{0, 0, 0},
         {1, NAN, 0},
         {0, 1, 0},
         {1, 0, 0},
         false,
         false,
         false,
         false,
         {},
         0,
         0,
         "not a number"},
        {{0, 0, 0},
         {1, 0, 0},
         {HUGE_VAL, -1, 0},
         {0, 1, 0},
         false,
         false,
         false,
         false,
         {},
         0,
         0,
         "infinite"},
    };
    for (const auto& c : cases) {
        Point3d point(-9, -9, -9);
        double s = -9, t = -9;
        EXPECT_EQ(
            later::intersectLines(c.a0, c.a1, c.b0, c.b1, point, s, t, c.boundS, c.boundT, 0.001),
            c.hits)
            << c.what;
        if (c.written) {
            expectPointNear(point, c.point, 1e-12, c.what);
            EXPECT_NEAR(s, c.s, 1e-12) << c.what;
            EXPECT_NEAR(t, c.t, 1e-12) << c.what;
        }
    }

    // The later builds' plain name is the 3-D crossing.
    Point3d point;
    double s = 0, t = 0;
    EXPECT_TRUE(intersectLines({0, 0, 0}, {4, 0, 0}, {1, -1, 3}, {1, 1, 3}, point, s, t, true, true,
                               0.001));
    expectPointNear(point, {1, 0, 0}, 1e-12);

    // For skew lines in general the joining segment is perpendicular to both.
    const Point3d a0(0.3, -1.2, 2), a1(4, 1, -1), b0(-2, 3, 0.5), b1(1, -2, 4);
    ASSERT_TRUE(later::intersectLines(a0, a1, b0, b1, point, s, t, false, false, 0.001));
    const Point3d join = b0 + (b1 - b0) * t - point;
    EXPECT_GT(join.length(), 0.1);
    EXPECT_NEAR(join.dot((a1 - a0).normalized()), 0.0, 1e-12);
    EXPECT_NEAR(join.dot((b1 - b0).normalized()), 0.0, 1e-12);
}

TEST(LineGeometryLater, FeetAndDistances) {
    const struct {
        Point3d p, a, b;
        bool flat, between;
        Point3d foot;
        double distance;
        const char* what;
    } cases[] = {
        {{1, 1, 0}, {0, 0, 0}, {2, 0, 0}, false, true, {1, 0, 0}, 1.0, "between"},
        {{3, 1, 0}, {0, 0, 0}, {2, 0, 0}, false, false, {3, 0, 0}, 1.0, "beyond"},
        {{-1, 2, 0}, {0, 0, 0}, {2, 0, 0}, false, false, {-1, 0, 0}, 2.0, "before"},
        {{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, false, true, {0, 0, 0}, 0.0, "at the start"},
        {{2, 0, 0}, {0, 0, 0}, {2, 0, 0}, false, true, {2, 0, 0}, 0.0, "at the end"},
        {{1.5, 0, 0}, {0, 0, 0}, {2, 0, 0}, false, true, {1.5, 0, 0}, 0.0, "on the segment"},
        {{1, 1, 0}, {0, 0, 0}, {2, 0, 2}, false, true, {0.5, 0, 0.5}, std::sqrt(1.5), "in space"},
        {{1, 1, 5}, {0, 0, 0}, {2, 0, 3}, true, true, {1, 0, 0}, 1.0, "in plan"},
        {{3, 4, 0},
         {1, 1, 1},
         {1, 1, 1},
         false,
         false,
         {1, 1, 1},
         std::sqrt(14.0),
         "no segment: the distance to a"},
    };
    for (const auto& c : cases) {
        double distance = -1;
        Point3d foot(-9, -9, -9);
        EXPECT_EQ(footOnSegment(c.p, c.a, c.b, distance, foot, c.flat), c.between) << c.what;
        expectPointNear(foot, c.foot, 1e-12, c.what);
        EXPECT_NEAR(distance, c.distance, 1e-12) << c.what;
    }

    // The distance to the whole line, ends or not.
    Point3d foot;
    EXPECT_NEAR(pointLineDistance({3, 4, 0}, {0, 0, 0}, {1, 0, 0}, &foot), 4.0, 1e-15);
    expectPointNear(foot, {3, 0, 0}, 1e-15);
    EXPECT_NEAR(pointLineDistance({2, 2, 2}, {0, 0, 0}, {1, 1, 1}, &foot), 0.0, 1e-15);
    expectPointEq(foot, {2, 2, 2});
    EXPECT_NEAR(pointLineDistance({1, 2, 2}, {0, 0, 0}, {0, 0, 5}), std::sqrt(5.0), 1e-15);
    // A segment of no length has no line: every point would lie on it.
    EXPECT_NEAR(pointLineDistance({3, 4, 0}, {0, 0, 0}, {0, 0, 0}, &foot), 5.0, 1e-15);
    expectPointEq(foot, {0, 0, 0});
}

TEST(LineGeometryLater, OffsetCorners) {
    const double r = std::sqrt(0.5);
    const Point3d up(0, 0, 1);
    const struct {
        double d;
        Point3d in, out, expected;
        const char* what;
    } cases[] = {
        // Travel +x then +y: left of the first leg is y = 1, of the second x = -1.
        {1, {-1, 0, 0}, {0, 1, 0}, {-1, 1, 0}, "left turn"},
        {1, {-1, 0, 0}, {0, -1, 0}, {1, 1, 0}, "right turn"},
        {-1, {-1, 0, 0}, {0, 1, 0}, {1, -1, 0}, "to the right"},
        // y = 1 and the line y - x = sqrt(2): both lie 1 from their legs.
        {1, {-1, 0, 0}, {r, r, 0}, {1 - std::sqrt(2.0), 1, 0}, "half a right angle"},
        {2, {-1, 0, 0}, {1, 0, 0}, {0, 2, 0}, "straight on"},
        {2, {-1, 0, 0}, {-1, 0, 0}, {0, 2, 0}, "turning back"},
        {2, {0, 0, 0}, {1, 0, 0}, {0, 2, 0}, "no incoming direction"},
        {2, {-0.0005, 0, 0}, {0, 1, 0}, {0, 2, 0}, "an incoming direction too short to meet"},
        {2, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, "no direction at all"},
    };
    for (const auto& c : cases)
        expectPointNear(offsetCorner(c.d, {0, 0, 0}, c.in, c.out, up), c.expected, 1e-12, c.what);
    // Away from the origin the fallback still moves from the corner itself.
    expectPointNear(offsetCorner(1, {5, 5, 5}, {0, 0, 0}, {0, 0, 0}, up), {5, 5, 5}, 0, "far");
}

TEST(LineGeometryLater, FilletCenters) {
    const double s3 = std::sqrt(3.0);
    const Point3d sixty(0.5, s3 / 2, 0);
    const Point3d diagonal = Point3d(1, 1, 1).normalized();
    ASSERT_GT(diagonal.dot(diagonal), 1.0);  // rounding past 1: acos would give NaN
    const struct {
        Point3d u, v;
        bool useSine;
        Point3d centre;
        double tangent, angle;
        const char* what;
    } cases[] = {
        {{1, 0, 0}, {0, 1, 0}, true, {1, 1, 0}, 1.0, kPi / 2, "right angle"},
        // A circle of radius 1 touching the x axis and the 60 degree leg.
        {{1, 0, 0}, sixty, true, {s3, 1, 0}, s3, kPi / 3, "sixty degrees"},
        {{1, 0, 0}, {1, 0, 0}, true, {0, 0, 0}, 1.0, 0.0, "parallel legs"},
        {diagonal, diagonal, true, {0, 0, 0}, 1.0, 0.0, "parallel legs past 1 by rounding"},
        {{1, 0, 0}, {-1, 0, 0}, true, {0, 0, 0}, 0.0, kPi, "straight through"},
        {{1, 0, 0}, {-1, 0, 0}, false, {0, 0, 0}, 1.0, kPi, "straight through by cosine"},
        // Legs pointing into the corner: the same right angle by cosine.
        {{-1, 0, 0}, {0, -1, 0}, false, {-1, -1, 0}, 1.0, kPi / 2, "cosine, into the corner"},
    };
    for (const auto& c : cases) {
        double radius = 1.0, angle = -1;
        const Point3d centre = filletCenter({0, 0, 0}, c.u, c.v, radius, c.useSine, &angle);
        expectPointNear(centre, c.centre, 1e-12, c.what);
        EXPECT_NEAR(radius, c.tangent, 1e-7) << c.what;
        EXPECT_NEAR(angle, c.angle, 1e-7) << c.what;
    }
    double radius = 2.0;
    expectPointNear(filletCenter({1, 1, 0}, {1, 0, 0}, {0, 1, 0}, radius, true), {3, 3, 0}, 1e-12);
    EXPECT_NEAR(radius, 2.0, 1e-12);

    // A leg without direction still gives finite numbers, never NaN.
    for (const bool useSine : {true, false}) {
        radius = 1.0;
        double angle = -1;
        const Point3d centre = filletCenter({0, 0, 0}, {}, {0, 1, 0}, radius, useSine, &angle);
        EXPECT_TRUE(std::isfinite(centre.x) && std::isfinite(centre.y) && std::isfinite(radius) &&
                    std::isfinite(angle));
    }
}

TEST(LineGeometryLater, RaysMeetPlanes) {
    const Ray3d ground({1, 1, 0}, {0, 0, 2});
    const struct {
        Ray3d ray;
        bool oneSided, hits;
        Point3d hit;
        const char* what;
    } cases[] = {
        {{{1, 2, 5}, {0, 0, -1}}, true, true, {1, 2, 0}, "from the front"},
        {{{1, 2, -5}, {0, 0, 1}}, true, false, {}, "from the back, one-sided"},
        {{{1, 2, -5}, {0, 0, 1}}, false, true, {1, 2, 0}, "from the back"},
        {{{1, 2, 5}, {0, 0, 1}}, false, true, {1, 2, 0}, "behind the origin"},
        {{{3, 2, 5}, {1, 0, -1}}, true, true, {8, 2, 0}, "slanting"},
        {{{1, 2, 0}, {0, 1, 1}}, false, true, {1, 2, 0}, "from the plane"},
        {{{1, 2, 5}, {1, 0, 0}}, false, false, {}, "parallel"},
        {{{1, 2, 5}, {0, 0, NAN}}, false, false, {}, "not a number"},
    };
    for (const auto& c : cases) {
        Point3d hit(-9, -9, -9);
        EXPECT_EQ(c.ray.intersectPlane(ground, hit, c.oneSided), c.hits) << c.what;
        if (c.hits)
            expectPointNear(hit, c.hit, 1e-12, c.what);
    }
}

// The sign of the plan cross product on each side, the classic inside test,
// for a triangle that is not tilted in plan.
bool insideInPlan(const Point3d& p, const Point3d q[3]) {
    int negative = 0, positive = 0;
    for (int i = 0; i < 3; ++i) {
        const Point3d a = q[i], b = q[(i + 1) % 3];
        const double cross = (b.x - a.x) * (p.y - a.y) - (b.y - a.y) * (p.x - a.x);
        negative += cross < -1e-12;
        positive += cross > 1e-12;
    }
    return negative == 0 || positive == 0;
}

TEST(LineGeometryLater, RaysMeetTriangles) {
    // A tilted triangle, facing up (counter-clockwise in plan).
    const Point3d q[3] = {{0, 0, 0}, {4, 1, 2}, {1, 3, -1}};
    int inside = 0;
    // The grid is shifted off the sides, where rounding may fall either way.
    for (double x = -0.9629; x <= 5; x += 0.125) {
        for (double y = -0.9813; y <= 4; y += 0.125) {
            const Ray3d down({x, y, 10}, {0, 0, -1});
            const Ray3d upwards({x, y, -10}, {0, 0, 1});
            const bool expected = insideInPlan({x, y, 0}, q);
            inside += expected;
            Point3d hit;
            EXPECT_EQ(down.intersectTriangle(q[0], q[1], q[2], hit, true), expected)
                << x << " " << y;
            EXPECT_EQ(down.intersectTriangle(q, hit, true), expected) << x << " " << y;
            EXPECT_EQ(upwards.intersectTriangle(q, hit, false), expected) << x << " " << y;
            // Seen from below only the back shows.
            EXPECT_FALSE(upwards.intersectTriangle(q, hit, true)) << x << " " << y;
        }
    }
    EXPECT_GT(inside, 100);

    Point3d hit;
    const Ray3d ray({1.5, 1.25, 10}, {0, 0, -1});
    ASSERT_TRUE(ray.intersectTriangle(q, hit, true));
    // The hit lies on the triangle's plane.
    const Point3d n = (q[1] - q[0]).cross(q[2] - q[0]);
    EXPECT_NEAR((hit - q[0]).dot(n), 0.0, 1e-12);
    expectPointNear(hit, {1.5, 1.25, hit.z}, 1e-12);

    const Point3d line[3] = {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}};
    EXPECT_FALSE(ray.intersectTriangle(line, hit, false));
    EXPECT_FALSE(
        Ray3d({0, 0, 5}, {1, 0, 0}).intersectTriangle(q[0], {4, 0, 0}, {0, 4, 0}, hit, false));
}

TEST(LineGeometryLater, PointsBoxesAndTurns) {
    // Per axis within 0.8, but 0.85 apart.
    EXPECT_FALSE(Point3d(0, 0, 0).equalsWithin({0.6, 0.6, 0}, 0.8));
    EXPECT_TRUE(Point3d(0, 0, 0).equalsWithin({0.5, 0.6, 0}, 0.8));
    EXPECT_TRUE(Point3d(0, 0, 0).equalsWithin({0.5, 0.6, 9}, 0.8, true));
    EXPECT_FALSE(Point3d(0, 0, 0).equalsWithin({0.5, 0.6, 0.3}, 0.8));
    EXPECT_FALSE(Point3d(0, 0, 0).equalsWithin({0.8, 0, 0}, 0.8));

    const Point3d min(0, 0, 0), max(2, 3, 4);
    const struct {
        Point3d p;
        bool flat, inside;
    } boxes[] = {
        {{1, 1, 1}, false, true},    {{0, 3, 4}, false, true}, {{2.001, 1, 1}, false, false},
        {{1, 1, 5}, false, false},   {{1, 1, 5}, true, true},  {{1, -0.1, 5}, true, false},
        {{NAN, 1, 1}, false, false},
    };
    for (const auto& b : boxes)
        EXPECT_EQ(boxContains(b.p, min, max, b.flat), b.inside)
            << b.p.x << " " << b.p.y << " " << b.p.z;

    EXPECT_EQ(clamp01(-0.5), 0.0);
    EXPECT_EQ(clamp01(0.25), 0.25);
    EXPECT_EQ(clamp01(7.0), 1.0);

    // The right-handed quarter turn about Z takes X to Y.
    const Quat3d quarter(0, 0, -std::sqrt(0.5), std::sqrt(0.5));
    expectPointNear(rotatePoint({1, 0, 0}, quarter), {0, 1, 0}, 1e-15);
    expectPointNear(rotatePoint({0, 0, 3}, quarter), {0, 0, 3}, 1e-15);
}

TEST(LineGeometryLater, NumberText) {
    // Whatever the process's locale, the point is a point.
    const QLocale previous;
    QLocale::setDefault(QLocale(QLocale::German, QLocale::Germany));
    const struct {
        double x;
        const char* text;
    } cases[] = {
        {2.5, "2.5"},
        {1.29999, "1.29999"},
        {1.0 / 3.0, "0.333333"},
        {12.345678, "12.3457"},
        {-0.125, "-0.125"},
        {1e7, "1e+07"},
        {100, "100"},
        {0, "0"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(formatNumber(c.x), QString(c.text)) << c.text;
    QLocale::setDefault(previous);
}

}  // namespace
