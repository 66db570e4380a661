/*
 * Checks the plugin's geometry helpers directly, without a scene or script values: points against
 * polygons, zones, rays against triangles and planes, distances and feet on segments, and number
 * text. The tests are mainly tables of inputs with the expected code and outputs. Output variables
 * are often primed with values such as 9 or -1, so that a helper which must leave them alone on
 * failure can be seen to do so.
 */
#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <functional>
#include <limits>

#include "plugin/host_conversions.h"
#include "plugin/number_text.h"
#include "plugin/ray_helpers.h"

namespace {

const float kFloatNaN = std::numeric_limits<float>::quiet_NaN();
// What 1e39 becomes in single precision.
const float kHuge = std::numeric_limits<float>::infinity();

// The first corner is repeated at the end, because pointInPolygonXY takes the list as it is and
// adds no closing edge.
Polygon unitSquare() {
    return {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 1.f, 0.f}, {0.f, 1.f, 0.f}, {0.f, 0.f, 0.f}};
}

// Reversing a closed list leaves it closed with the same corner at both ends, so only the
// direction of travel changes.
Polygon square(float size, bool clockwise) {
    Polygon p = {
        {0.f, 0.f, 0.f}, {size, 0.f, 0.f}, {size, size, 0.f}, {0.f, size, 0.f}, {0.f, 0.f, 0.f}};
    if (clockwise)
        std::reverse(p.begin(), p.end());
    return p;
}

// A tolerance of 0 asks for equal coordinates, and a NaN coordinate fails at any tolerance.
void expectNear(const Point3& a, const Point3& b, float tolerance) {
    EXPECT_NEAR(a.x, b.x, tolerance);
    EXPECT_NEAR(a.y, b.y, tolerance);
    EXPECT_NEAR(a.z, b.z, tolerance);
}

// The meaning of inside depends on the test: a 0 or 1 from the crossing count, a signed number of
// turns, or a flag compared with a bool.
struct InsideCase {
    Point3 p;
    Polygon polygon;
    int inside;
};

// The open row shows why the closing edge matters. From (-0.5, 0.5) only the edge at x = 1 is met,
// one crossing, so the point counts as inside; with the edge at x = 0 there would be two and the
// result would be 0.
TEST(PointInPolygonXY, HalfOpenCrossingCount) {
    const InsideCase cases[] = {
        {{0.5f, 0.5f, 0.f}, unitSquare(), 1},
        {{1.5f, 0.5f, 0.f}, unitSquare(), 0},
        {{0.5f, 0.f, 0.f}, unitSquare(), 1},    // lower edge inside
        {{0.5f, 1.f, 0.f}, unitSquare(), 0},    // upper edge outside
        {{0.5f, 0.5f, 99.f}, unitSquare(), 1},  // z is not read
        {{-0.5f, 0.5f, 0.f},
         {{0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 1.f, 0.f}, {0.f, 1.f, 0.f}},
         1},  // open: no closing edge
        {{0.5f, 0.5f, 0.f}, {{0.f, 0.f, 0.f}}, 0},
        {{0.5f, 0.5f, 0.f}, {}, 0},
        {{kFloatNaN, kFloatNaN, 0.f}, unitSquare(), 0},
    };
    for (const InsideCase& c : cases) {
        EXPECT_EQ(pointInPolygonXY(c.p, c.polygon), c.inside) << c.p.x << " " << c.p.y;
    }
}

// In the square of side 2, the point (1, 1) has a side product of 2 * 1 - 0 * 1 = 2 at the bottom
// edge and 2 at the others, which truncation keeps. The sign of the turn follows the direction of
// the outline.
TEST(WindingNumberXY, CountsTurnsWithTruncatedSides) {
    const InsideCase cases[] = {
        {{1.f, 1.f, 0.f}, square(2.f, false), 1},
        {{1.f, 1.f, 0.f}, square(2.f, true), -1},
        {{3.f, 1.f, 0.f}, square(2.f, false), 0},
        {{0.5f, 0.5f, 0.f}, unitSquare(), 0},  // side products of 0.5 truncate to 0
        {{1.f, 1.f, 0.f}, {{0.f, 0.f, 0.f}}, 0},
    };
    for (const InsideCase& c : cases) {
        EXPECT_EQ(windingNumberXY(c.p, c.polygon), c.inside) << c.p.x << " " << c.p.y;
    }
}

// These corner lists do not repeat the first corner. A point on the lower edge is outside here,
// whereas pointInPolygonXY counts it as inside.
TEST(PointInConvexPolygonXY, StrictlyInsideEitherOrientation) {
    const Polygon ccw = {{0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, {2.f, 2.f, 0.f}, {0.f, 2.f, 0.f}};
    const Polygon cw(ccw.rbegin(), ccw.rend());
    const InsideCase cases[] = {
        {{1.f, 1.f, 0.f}, ccw, 1},       {{1.f, 1.f, 0.f}, cw, 1},
        {{1.f, 0.f, 0.f}, ccw, 0},  // on an edge line
        {{3.f, 1.f, 0.f}, ccw, 0},       {{1.f, 1.f, 0.f}, {{0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}}, 0},
        {{kFloatNaN, 1.f, 0.f}, ccw, 0},
    };
    for (const InsideCase& c : cases) {
        EXPECT_EQ(pointInConvexPolygonXY(c.p, c.polygon), c.inside == 1) << c.p.x << " " << c.p.y;
    }
}

// The corners run a plus the half-width, a minus it, b minus it, b plus it, each with the z of its
// own end. Four corners come back without a closing one, so the caller repeats zone[0] before
// testing a point.
TEST(ZonePolygon, RectangleAroundTheSegment) {
    const Polygon zone = zonePolygon({0.f, 0.f, 1.f}, {10.f, 0.f, 2.f}, 1.f);
    ASSERT_EQ(zone.size(), 4u);
    expectNear(zone[0], {0.f, 1.f, 1.f}, 0.f);
    expectNear(zone[1], {0.f, -1.f, 1.f}, 0.f);
    expectNear(zone[2], {10.f, -1.f, 2.f}, 0.f);
    expectNear(zone[3], {10.f, 1.f, 2.f}, 0.f);
    EXPECT_EQ(pointInPolygonXY({5.f, 0.5f, 0.f}, {zone[0], zone[1], zone[2], zone[3], zone[0]}), 1);
    // The ends differ only in z, so there is no direction in XY to widen across. The corners fall
    // onto the ends instead of becoming NaN.
    const Polygon point = zonePolygon({3.f, 4.f, 0.f}, {3.f, 4.f, 7.f}, 2.f);
    expectNear(point[0], {3.f, 4.f, 0.f}, 0.f);
    expectNear(point[2], {3.f, 4.f, 7.f}, 0.f);
}

struct TriangleCase {
    const char* what;
    Ray ray;
    Point3 p0, p1, p2;
    bool withNormal;
    int result;
    Point3 hit;
};

// Passing a normal pointer changes the rule as well as the output. Without it the whole line
// through the origin counts, from either side; with it, hits behind the origin and on the back
// side are refused.
TEST(IntersectRayTriangle, HitsTheLineUnlessTheNormalIsAsked) {
    const Point3 a(0.f, 0.f, 0.f), b(2.f, 0.f, 0.f), c(0.f, 2.f, 0.f);
    const Ray down{{0.5f, 0.5f, 5.f}, {0.f, 0.f, -1.f}};
    const Ray up{{0.5f, 0.5f, 5.f}, {0.f, 0.f, 1.f}};
    const Ray fromBelow{{0.5f, 0.5f, -5.f}, {0.f, 0.f, 1.f}};
    // The p0 row lies 5e-5 outside the triangle and still hits, so a small margin applies at that
    // corner. In the last row the ray travels 100 units down while x grows by 3e37 per unit,
    // giving 3e39, which is beyond single precision and is refused.
    const TriangleCase cases[] = {
        {"front hit", down, a, b, c, false, 1, {0.5f, 0.5f, 0.f}},
        {"front hit, normal", down, a, b, c, true, 1, {0.5f, 0.5f, 0.f}},
        {"behind the origin", up, a, b, c, false, 1, {0.5f, 0.5f, 0.f}},
        {"behind the origin, normal", up, a, b, c, true, 0, {}},
        {"back side, normal", fromBelow, a, b, c, true, 0, {}},
        {"back side", fromBelow, a, b, c, false, 1, {0.5f, 0.5f, 0.f}},
        {"outside", {{1.5f, 1.5f, 5.f}, {0.f, 0.f, -1.f}}, a, b, c, false, 0, {1.5f, 1.5f, 0.f}},
        {"at p0", {{-5e-5f, 0.f, 5.f}, {0.f, 0.f, -1.f}}, a, b, c, false, 1, {-5e-5f, 0.f, 0.f}},
        {"degenerate", down, a, b, {4.f, 0.f, 0.f}, false, 0, {}},
        {"parallel", {{0.f, 0.f, 1.f}, {1.f, 0.f, 0.f}}, a, b, c, false, 0, {}},
        {"NaN direction", {{0.5f, 0.5f, 5.f}, {0.f, kFloatNaN, -1.f}}, a, b, c, false, 0, {}},
        {"origin at 1e39", {{0.5f, 0.5f, kHuge}, {0.f, 0.f, -1.f}}, a, b, c, false, 0, {}},
        {"origin at 1e39, normal", {{0.5f, 0.5f, kHuge}, {0.f, 0.f, -1.f}}, a, b, c, true, 0, {}},
        {"hit at 3e39", {{0.5f, 0.5f, 100.f}, {3e37f, 0.f, -1.f}}, a, b, c, false, 0, {}},
    };
    for (const TriangleCase& t : cases) {
        Point3 hit(9.f, 9.f, 9.f), normal;
        const int result =
            intersectRayTriangle(t.ray, t.p0, t.p1, t.p2, hit, t.withNormal ? &normal : nullptr);
        EXPECT_EQ(result, t.result) << t.what;
        // The outside row returns 0 but still has its point on the plane written, so that point is
        // checked too.
        if (result == 1 || std::string(t.what) == "outside")
            expectNear(hit, t.hit, 1e-6f);
        // The normal is expected even in rows that return 0: it comes from the triangle alone,
        // here (b - a) x (c - a) = (0, 0, 4) scaled to length 1.
        if (t.withNormal)
            expectNear(normal, {0.f, 0.f, 1.f}, 0.f);
    }
}

// Rays straight down a few float steps either side of each edge of a
// triangle: the watertight side test says inside, on an edge or outside
// exactly as an orientation test in double does. Every coordinate lies near
// [1, 2), so the differences from the ray's origin are exact in single
// precision and their products and the products' differences exact in
// double: the reference is exact, where the side test's float products round.
TEST(RayShear, SidesNearAnEdgeMatchAnExactTest) {
    const Point3 corners[3] = {{1.0f, 1.0f, 0.0f}, {1.9f, 1.3f, 0.0f}, {1.2f, 1.95f, 0.0f}};
    // The side of q from the edge p0 -> p1, exact.
    const auto orient = [](const Point3& p0, const Point3& p1, const Point3& q) {
        return (double(p1.x) - p0.x) * (double(q.y) - p0.y) -
               (double(p1.y) - p0.y) * (double(q.x) - p0.x);
    };
    // Gives 0 for outside, 1 for inside and 2 for on an edge, for either orientation. Zero passes
    // both sign tests, so a point on an edge is not taken for outside.
    const auto exactSides = [&](const Point3& q) {
        double side[3];
        for (int e = 0; e < 3; ++e)
            side[e] = orient(corners[e], corners[(e + 1) % 3], q);
        const bool positive = side[0] >= 0 && side[1] >= 0 && side[2] >= 0;
        const bool negative = side[0] <= 0 && side[1] <= 0 && side[2] <= 0;
        if (!positive && !negative)
            return 0;
        return side[0] == 0 || side[1] == 0 || side[2] == 0 ? 2 : 1;
    };
    const float step = 0x1p-23f;  // one float step in [1, 2)
    int compared[3] = {0, 0, 0};
    for (int e = 0; e < 3; ++e) {
        const Point3 from = corners[e], to = corners[(e + 1) % 3];
        for (int k = 1; k < 2000; ++k) {
            const float t = k / 2000.0f;
            // This point is itself rounded, so it lies only near the edge; the steps in y then
            // cross from one side to the other, as none of the three edges is vertical.
            const Point3 onEdge = from + (to - from) * t;
            for (int off = -15; off <= 15; ++off) {
                const Point3 q(onEdge.x, onEdge.y + off * step, 0.0f);
                const Ray ray{{q.x, q.y, 5.0f}, {0.0f, 0.0f, -1.0f}};
                const RayShear shear(ray, 2.0f);
                const int sides = shear.withAxes([&](auto axes) {
                    return RayShear::sides(shear.across(axes, corners[0]),
                                           shear.across(axes, corners[1]),
                                           shear.across(axes, corners[2]));
                });
                const int expected = exactSides(q);
                ASSERT_EQ(sides, expected)
                    << "edge " << e << " at " << t << ", " << off << " steps";
                ++compared[expected];
            }
        }
    }
    // Both sides of every edge are reached.
    EXPECT_GT(compared[0], 50000);
    // The loops make 3 * 1999 * 31 = 185907 comparisons. Points exactly on an edge are counted in
    // compared[2], for which no minimum is asked.
    EXPECT_GT(compared[1], 50000);
}

// The codes are 1 for a point, 0 for parallel or no finite point, 2 for a ray lying in the plane
// and -1 for three points on one line. The hit is written only with code 1.
TEST(IntersectRayPlane3, CodesForDegenerateParallelAndInPlane) {
    const Point3 a(0.f, 0.f, 1.f), b(1.f, 0.f, 1.f), c(0.f, 1.f, 1.f);
    const struct {
        Ray ray;
        Point3 p3;
        int result;
    } cases[] = {
        {{{0.f, 0.f, 5.f}, {0.f, 0.f, -1.f}}, c, 1},
        {{{3.f, 2.f, 5.f}, {0.f, 0.f, 1.f}}, c, 1},  // behind the origin
        {{{0.f, 0.f, 5.f}, {0.f, 0.f, -1.f}}, {2.f, 0.f, 1.f}, -1},
        {{{0.f, 0.f, 5.f}, {1.f, 0.f, 0.f}}, c, 0},
        {{{7.f, 3.f, 1.f}, {1.f, 1.f, 0.f}}, c, 2},
        // No finite point: an origin at 1e39, a hit at 3e39.
        {{{0.f, 0.f, kHuge}, {0.f, 0.f, -1.f}}, c, 0},
        {{{kHuge, 0.f, 5.f}, {0.f, 0.f, -1.f}}, c, 0},
        {{{0.f, 0.f, 101.f}, {3e37f, 0.f, -1.f}}, c, 0},
    };
    for (const auto& t : cases) {
        Point3 hit(9.f, 9.f, 9.f);
        EXPECT_EQ(intersectRayPlane3(t.ray, a, b, t.p3, hit), t.result);
        if (t.result == 1)
            expectNear(hit, {t.ray.p.x, t.ray.p.y, 1.f}, 0.f);
        if (t.result != 1)
            expectNear(hit, {9.f, 9.f, 9.f}, 0.f);
    }
}

struct DistanceCase {
    Point3 p, a, b;
    // When true, a foot beyond the ends is refused rather than moved to the nearer end.
    bool clamp;
    bool result;
    float distance;
};

TEST(PointSegmentDistance, ClampedAndUnclamped) {
    // For p = (5, 1) the foot is at x = 5, past the end at 2: refused with the distance left at
    // -1, or measured as 1 when unclamped. The point 5e-5 from a is treated as a itself, hence 0.
    const DistanceCase cases[] = {
        {{1.f, 1.f, 0.f}, {0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, true, true, 1.f},
        {{5.f, 1.f, 0.f}, {0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, true, false, -1.f},
        {{5.f, 1.f, 0.f}, {0.f, 0.f, 0.f}, {2.f, 0.f, 0.f}, false, true, 1.f},
        {{5e-5f, 3.f, 0.f}, {0.f, 3.f, 0.f}, {2.f, 3.f, 0.f}, true, true, 0.f},      // at a
        {{1.f, 1.f, 0.f}, {0.f, 0.f, 0.f}, {0.005f, 0.f, 0.f}, false, false, -1.f},  // too short
    };
    for (const DistanceCase& c : cases) {
        float d = -1.f;
        EXPECT_EQ(pointSegmentDistance(c.p, c.a, c.b, d, c.clamp), c.result) << c.p.x;
        EXPECT_FLOAT_EQ(d, c.distance) << c.p.x;
    }
}

// The foot parameter is 1 * 4 / 16 = 0.25 and the distance sqrt(2 * 2 + 2 * 2). For x = 6 it would
// be 1.5, past the end, so the call returns 0.
TEST(AltitudeFoot, FootOnTheLineIn3D) {
    Point3 foot(9.f, 9.f, 9.f);
    float u = -1.f, d = -1.f;
    EXPECT_EQ(altitudeFoot({1.f, 2.f, 2.f}, {0.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, foot, u, d), 1);
    expectNear(foot, {1.f, 0.f, 0.f}, 0.f);
    EXPECT_FLOAT_EQ(u, 0.25f);
    EXPECT_FLOAT_EQ(d, std::sqrt(8.f));
    EXPECT_EQ(altitudeFoot({6.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, foot, u, d), 0);
    EXPECT_FLOAT_EQ(u, 0.25f);  // nothing written
}

// The helpers no primitive calls yet: one case each.
TEST(HelperGeometry, RemainingHelpers) {
    const struct {
        const char* what;
        std::function<bool()> holds;
    } rows[] = {
        {"isParallel of opposite directions",
         [] {
             return isParallel({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {5.f, 5.f, 0.f}, {3.f, 5.f, 0.f},
                               1e-4f);
         }},
        {"segmentCrossingXY keeps z along a-b",
         [] {
             // The crossing is at x = 1, a quarter of the way along a-b, so z is 8 / 4 = 2.
             const Point3 x = segmentCrossingXY({0.f, 0.f, 0.f}, {4.f, 0.f, 8.f}, {1.f, -1.f, 0.f},
                                                {1.f, 1.f, 0.f}, 1e-6f);
             return std::fabs(x.x - 1.f) < 1e-6f && std::fabs(x.y) < 1e-6f &&
                    std::fabs(x.z - 2.f) < 1e-5f;
         }},
        {"isCollinear",
         [] {
             return isCollinear({0.f, 0.f, 0.f}, {1.f, 1.f, 1.f}, {3.f, 3.f, 3.f});
         }},
        {"segmentIntersection2D of segments sharing p2 = p3",
         [] {
             Point3 x(9.f, 9.f, 9.f);
             float s = -1.f, t = -1.f;
             // The shared end is judged in XY alone, since the two points differ in z by 5. The
             // outputs checked here keep their primed values.
             return segmentIntersection2D({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {1.f, 0.f, 5.f},
                                          {1.f, 1.f, 0.f}, x, s, t, 1e-3f) == -7 &&
                    x == Point3(9.f, 9.f, 9.f) && s == -1.f;
         }},
        {"isLeft truncates toward zero",
         [] {
             return isLeft({0.f, 0.f, 0.f}, {1.f, 0.f, 0.f}, {0.5f, 0.9f, 0.f}) == 0;
         }},
        {"isLeft saturates instead of overflowing",
         [] {
             // The product is about 2e30 * 1e30 = 2e60, far beyond the range of int.
             return isLeft({-1e30f, 0.f, 0.f}, {1e30f, 0.f, 0.f}, {0.f, 1e30f, 0.f}) == INT_MAX;
         }},
        {"onSegmentXY",
         [] {
             return onSegmentXY({0.f, 0.f, 0.f}, {4.f, 2.f, 0.f}, {2.f, 1.f, 0.f});
         }},
        {"lineFootCoded between the ends",
         [] {
             Point3 foot;
             float u = 0.f, d = 1.f;
             return lineFootCoded({1.f, 0.f, 0.f}, {0.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, foot, u, d) ==
                        -1 &&
                    u == 0.25f && d == 0.f;
         }},
        {"lineFoot2D ignores z",
         [] {
             Point3 foot;
             float u = 0.f, d = 0.f;
             return lineFoot2D({1.f, 3.f, 7.f}, {0.f, 0.f, 2.f}, {4.f, 0.f, 5.f}, foot, u, d) ==
                        1 &&
                    foot == Point3(1.f, 0.f, 0.f) && d == 3.f;
         }},
        {"projectOnSegment beyond b",
         [] {
             Point3 foot;
             double d = 0.0;
             // The result 0 says the foot lies past b, yet the foot and the distance are still
             // written, unlike altitudeFoot.
             return projectOnSegment({6.f, 1.f, 0.f}, {0.f, 0.f, 0.f}, {4.f, 0.f, 0.f}, d, foot) ==
                        0 &&
                    foot == Point3(6.f, 0.f, 0.f) && d == 1.0;
         }},
        {"segmentTriangleAngleTest inside",
         [] {
             Point3 hit;
             return segmentTriangleAngleTest({{0.5f, 0.5f, 1.f}, {0.f, 0.f, -2.f}}, {0.f, 0.f, 0.f},
                                             {2.f, 0.f, 0.f}, {0.f, 2.f, 0.f}, hit) == 1;
         }},
        {"formatDouble", [] { return formatDouble(-2.5) == Text(KT("-2.5000000000")); }},
        {"formatInt", [] { return formatInt(INT_MIN) == Text(KT("-2147483648")); }},
    };
    for (const auto& row : rows)
        EXPECT_TRUE(row.holds()) << row.what;
}

}  // namespace
