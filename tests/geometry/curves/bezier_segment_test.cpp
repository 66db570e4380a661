#include <gtest/gtest.h>

#include <cmath>
#include <utility>

#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/segment_geometry.h"
#include "geometry/math/finite_point.h"
#include "geometry/math/matrix3d.h"
#include "geometry/math/ray3d.h"
#include "tests/geometry/curve_fixtures.h"
#include "tests/tested_generation.h"

namespace {

using namespace curve_fixtures;

TEST(BezierSegment, PointAtSnapsToTheEndsAndIgnoresStraightHandles) {
    const BezierSegment arc = quarterCircle(10);
    expectPointEq(arc.pointAt(1e-11), arc.p0, "near 0");
    expectPointEq(arc.pointAt(1.0 - 1e-11), arc.p1, "near 1");
    expectPointNear(arc.pointAt(0.5), {10 * std::sqrt(0.5), 10 * std::sqrt(0.5), 0}, 0.003);
    // Straight segments are evaluated on the chord, wherever their handles are.
    const BezierSegment line{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {10, 0, 0}};
    expectPointEq(line.pointAt(0.5), {5, 0, 0});
    // Outside [0, 1] the curve is extrapolated.
    expectPointNear(line.pointAt(1.5), {15, 0, 0}, 1e-12);
}

// The right part's start handle of a split at t, from the blossom of the
// cubic: (1 - t)^2 c0 + 2t(1 - t) c1 + t^2 p1.
Point3d blossomOutHandle(const BezierSegment& s, double t) {
    const double u = 1 - t;
    return s.c0 * (u * u) + s.c1 * (2 * t * u) + s.p1 * (t * t);
}

// The out handle a knot inserted at t gets: the first builds' split gives
// straight parts handles a third of their length from their ends; the later
// builds' 0.3 of the part, with t taken within [0, 1], c0 at 0 and a handle
// continuing the segment past p1 at 1.
TEST(BezierSegment, OutHandleAtByGeneration) {
    const bool later = straightSplitHandlesAtThreeTenths();
    const BezierSegment line{{0, 0, 0}, {2, 0, 0}, {9, 0, 0}, {10, 0, 0}};
    const BezierSegment arc = quarterCircle(10);
    const struct {
        const BezierSegment& segment;
        double t;
        Point3d first, later;
        const char* what;
    } cases[] = {
        {line, -0.5, {0, 0, 0}, {2, 0, 0}, "straight, before the start"},
        {line, 0.0, {10.0 / 3, 0, 0}, {2, 0, 0}, "straight, start"},
        {line, 0.5, {20.0 / 3, 0, 0}, {6.5, 0, 0}, "straight, middle"},
        {line, 1.0, {10, 0, 0}, {13, 0, 0}, "straight, end"},
        {arc, -0.5, blossomOutHandle(arc, -0.5), arc.c0, "curved, before the start"},
        {arc, 0.0, arc.c0, arc.c0, "curved, start"},
        {arc, 0.5, blossomOutHandle(arc, 0.5), blossomOutHandle(arc, 0.5), "curved, middle"},
        {arc, 1.0, arc.p1, arc.p1 * 2.0 - arc.c1, "curved, end"},
    };
    for (const auto& c : cases)
        expectPointNear(c.segment.outVecAt(c.t), later ? c.later : c.first, 1e-12, c.what);
}

TEST(BezierSegment, StraightSplitByGeneration) {
    const bool later = straightSplitHandlesAtThreeTenths();
    const BezierSegment line{{0, 0, 0}, {2, 0, 0}, {9, 0, 0}, {10, 0, 0}};
    BezierSegment left, right;
    line.split(0.5, left, right);
    const BezierSegment wantLeft =
        later ? BezierSegment({0, 0, 0}, {1.5, 0, 0}, {3.5, 0, 0}, {5, 0, 0})
              : straight({0, 0, 0}, {5, 0, 0});
    const BezierSegment wantRight =
        later ? BezierSegment({5, 0, 0}, {6.5, 0, 0}, {8.5, 0, 0}, {10, 0, 0})
              : straight({5, 0, 0}, {10, 0, 0});
    for (const auto& [got, want] : {std::pair(left, wantLeft), std::pair(right, wantRight)}) {
        expectPointEq(got.p0, want.p0);
        expectPointNear(got.c0, want.c0, 1e-15);
        expectPointNear(got.c1, want.c1, 1e-15);
        expectPointEq(got.p1, want.p1);
    }
    expectPointNear(line.inVecAt(0.5), wantLeft.c1, 1e-15);
}

TEST(BezierSegment, Straightness) {
    const struct {
        BezierSegment segment;
        bool straight;
        const char* what;
    } cases[] = {
        {{{0, 0, 0}, {0, 0, 0}, {10, 0, 0}, {10, 0, 0}}, true, "handles on their points"},
        {{{0, 0, 0}, {3, 3, 0}, {-3, 3, 0}, {0.0005, 0, 0}}, true, "chord below 0.001"},
        {{{0, 0, 0}, {-4, 0, 0}, {14, 0, 0}, {10, 0, 0}}, true, "handles along the chord"},
        {{{0, 0, 0}, {5, 0.00001, 0}, {5, 0, 0}, {10, 0, 0}}, true, "cross products below 0.001"},
        {quarterCircle(10), false, "quarter circle"},
        {{{0, 0, 0}, {0, 0, 0}, {10, 5, 0}, {10, 0, 0}}, false, "one handle off the chord"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.segment.isStraight(), c.straight) << c.what;
}

TEST(BezierSegment, Lengths) {
    const BezierSegment line = straight({0, 0, 0}, {3, 4, 12});
    EXPECT_DOUBLE_EQ(line.length(), 13.0);
    EXPECT_DOUBLE_EQ(line.length(true), 5.0);
    EXPECT_DOUBLE_EQ(line.lengthTo(0.25), 3.25);

    // The cubic quarter circle is within 1e-4 of the true arc length; the
    // chord sum adds its own small error, so 1e-3 relative.
    const BezierSegment arc = quarterCircle(10);
    const double quarter = kPi * 5;
    EXPECT_NEAR(arc.length(), quarter, 1e-3 * quarter);
    EXPECT_EQ(arc.lengthTo(1e-11), 0.0);
    EXPECT_EQ(arc.lengthTo(1.0 - 1e-11), arc.length());
    EXPECT_NEAR(arc.lengthTo(0.5), arc.length() / 2, 1e-3 * quarter);
    EXPECT_NEAR(arc.lengthByChords(64), quarter, 1e-3 * quarter);
    EXPECT_EQ(arc.lengthByChords(0), 0.0);

    // Rising by 20 over the quarter: the flat length is the plan's arc.
    BezierSegment ramp = arc;
    ramp.c0.z = 20.0 / 3;
    ramp.c1.z = 40.0 / 3;
    ramp.p1.z = 20.0;
    EXPECT_NEAR(ramp.length(true), quarter, 1e-3 * quarter);
    EXPECT_GT(ramp.length(), ramp.length(true) + 1.0);
}

// The length of the polyline through 2^22 Bernstein points: an independent
// measure, exact to about 1e-13 relative for these curves.
double finePolylineLength(const BezierSegment& s) {
    const int n = 1 << 22;
    double sum = 0.0;
    Point3d previous = s.p0;
    for (int i = 1; i <= n; ++i) {
        const Point3d next = bernsteinPoint(s, double(i) / n);
        sum += (next - previous).length();
        previous = next;
    }
    return sum;
}

// Handles far beyond airport scale used to split every segment a million
// times (the absolute straightness test never passes on their pieces), a
// fifth of a second per curve. Segments beyond 1e6 are measured in units of
// their own size and still come within 1e-9 of the true length, whatever
// their shape: arches, loops, cusps, a segment doubling back on its line.
TEST(BezierSegment, LargeSegmentsAreMeasuredQuicklyAndClosely) {
    const struct {
        BezierSegment segment;
        const char* what;
    } cases[] = {
        {{{0, 0, 0}, {0, 3e6, 0}, {3e6, 3e6, 0}, {3e6, 0, 0}}, "an arch of 3e6"},
        {{{0, 0, 0}, {0, 1e28, 0}, {1e28, 1e28, 0}, {1e28, 0, 0}}, "handles at 1e28"},
        {{{1, 2, 3}, {-5e27, 1e28, 7e26}, {1e28, -3e27, 0}, {4e27, 4e27, 4e27}}, "a 3-D loop"},
        {{{0, 0, 0}, {1e7, 1e7, 0}, {0, 1e7, 0}, {1e7, 0, 0}}, "crossed handles"},
        {{{0, 0, 0}, {2e6, 0, 0}, {0, 0, 0}, {0, 2e6, 0}}, "a handle back on its start"},
        {{{0, 0, 0}, {1e7, 0, 0}, {-1e7, 0, 0}, {0, 0, 0}}, "doubling back on a line"},
        {{{5, 0, 0}, {1e9, 1, 0}, {1e9, 2, 0}, {0, 3, 0}}, "a needle"},
    };
    for (const auto& c : cases) {
        const double expected = finePolylineLength(c.segment);
        EXPECT_NEAR(c.segment.length(), expected, 1e-9 * expected) << c.what;
    }
    // Flat: the plan of a 3-D loop, measured as the plan's own segment.
    const BezierSegment loop = cases[2].segment;
    BezierSegment plan = loop;
    plan.p0.z = plan.c0.z = plan.c1.z = plan.p1.z = 0.0;
    const double expected = finePolylineLength(plan);
    EXPECT_NEAR(loop.length(true), expected, 1e-9 * expected);
    // A polygon beyond the largest double along a line that is monotone
    // (x = 5e307 (2t - 1)^3): its pieces are measured without overflow.
    const BezierSegment edge{{-5e307, 0, 0}, {5e307, 0, 0}, {-5e307, 0, 0}, {5e307, 0, 0}};
    EXPECT_NEAR(edge.length(), 1e308, 1e-9 * 1e308);
}

// The flat length of a large segment is the length of its plan: the height
// of no point, handle or end, counts. Segments straight in plan whatever
// their heights measure their plan's chord; others their plan's polyline.
TEST(BezierSegment, FlatLengthsOfLargeSegmentsLeaveEveryHeightOut) {
    const struct {
        BezierSegment segment;
        const char* what;
    } cases[] = {
        {{{0, 0, 0}, {1e6, 0, 0}, {2e6, 0, 5e6}, {3e6, 0, 0}}, "the second handle raised"},
        {{{0, 0, 0}, {1e6, 0, 5e6}, {2e6, 0, 0}, {3e6, 0, 0}}, "the first handle raised"},
        {{{0, 0, 4e6}, {1e6, 0, 0}, {2e6, 0, 0}, {3e6, 0, -7e6}}, "both ends at heights"},
        {{{0, 0, 1e6}, {1e6, 0, -3e6}, {2e6, 0, 8e6}, {3e6, 0, 2e6}}, "every point at a height"},
        {{{0, 0, 0}, {0, 3e6, 6e6}, {3e6, 3e6, -2e6}, {3e6, 0, 1e6}},
         "an arch with raised handles"},
    };
    for (const auto& c : cases) {
        BezierSegment plan = c.segment;
        plan.p0.z = plan.c0.z = plan.c1.z = plan.p1.z = 0.0;
        const double expected = finePolylineLength(plan);
        EXPECT_NEAR(c.segment.length(true), expected, 1e-9 * expected) << c.what;
    }
    // The first in closed form: a straight plan of 3e6.
    EXPECT_NEAR(cases[0].segment.length(true), 3e6, 1e-9 * 3e6);
}

// The chord sum of halvings down to pieces that pass isStraight.
double halvedChordSum(const BezierSegment& s, int depth = 0) {
    if (depth >= BezierSegment::maxSubdivisionDepth || s.isStraight())
        return (s.p1 - s.p0).length();
    BezierSegment left, right;
    s.splitCurve(0.5, left, right);
    return halvedChordSum(right, depth + 1) + halvedChordSum(left, depth + 1);
}

// Up to a control polygon of 1e6 the length is the halved chord sum, to the
// last bit, as saved documents and their derived values expect.
TEST(BezierSegment, OrdinarySegmentsKeepTheirHalvedChordSums) {
    for (const double size : {10.0, 2e4, 2.5e5}) {
        const BezierSegment arch{{0, 0, 0}, {0, size, 1}, {size, size, 2}, {size, 0, 0}};
        EXPECT_EQ(arch.length(), halvedChordSum(arch)) << size;
        const BezierSegment loop{{0, 0, 0}, {size, size, 0}, {0, size, 0}, {size, 0, 0}};
        EXPECT_EQ(loop.length(), halvedChordSum(loop)) << size;
    }
}

TEST(BezierSegment, ParameterAtLengthInvertsLengthTo) {
    const BezierSegment line = straight({0, 0, 0}, {10, 0, 0});
    EXPECT_DOUBLE_EQ(line.parameterAtLength(2.5, 0.001), 0.25);
    EXPECT_EQ(line.parameterAtLength(12, 0.001), 1.0);
    EXPECT_EQ(line.parameterAtLength(0.0005, 0.001), 0.0);
    EXPECT_EQ(line.parameterAtLength(NAN, 0.001), 0.0);

    const BezierSegment arc = quarterCircle(10);
    EXPECT_EQ(arc.parameterAtLength(arc.length() + 1, 0.001), 1.0);
    for (double s : {1.0, 5.0, 7.5, 12.0, 15.5}) {
        const double t = arc.parameterAtLength(s, 1e-6);
        EXPECT_NEAR(arc.lengthTo(t), s, 1e-3) << s;
    }
    // A tolerance the halving can never reach still ends, near the answer.
    const double t = arc.parameterAtLength(7.5, 0.0);
    EXPECT_NEAR(arc.lengthTo(t), 7.5, 1e-3);
}

TEST(BezierSegment, ProjectPoint) {
    const BezierSegment line = straight({0, 0, 0}, {10, 0, 0});
    const struct {
        Point3d p;
        double t, distance;
    } cases[] = {
        {{4, 3, 0}, 0.4, 3.0},
        {{15, 0, 0}, 1.0, 5.0},  // beyond p1 on the chord's extension
        {{-2, 1, 0}, 0.0, std::sqrt(5.0)},
        {{0, 0, 7}, 0.0, 7.0},
    };
    for (const auto& c : cases) {
        double distance = -1;
        EXPECT_NEAR(line.projectPoint(c.p, distance), c.t, 1e-12) << c.p.x;
        EXPECT_NEAR(distance, c.distance, 1e-12) << c.p.x;
    }

    // Inside a quarter circle, on its middle radius: the foot lies at the
    // curve's midpoint, within the length of the chords the search stops at.
    const BezierSegment arc = quarterCircle(10);
    const double h = std::sqrt(0.5);
    double distance = 0;
    Matrix3d frame;
    const double t = arc.projectPoint({5, 5, 0}, distance, &frame);
    EXPECT_NEAR(t, 0.5, 0.01);
    EXPECT_NEAR(distance, 10 - 10 * h, 0.01);
    expectPointEq(frame.Row3, arc.pointAt(t));
    expectPointNear(frame.Row0, {-h, h, 0}, 0.02);
}

TEST(BezierSegment, TangentRayPointsAlongTheCurve) {
    const BezierSegment arc = quarterCircle(10);
    Ray3d ray;
    arc.tangentRay(0.0, ray);
    expectPointEq(ray.origin, arc.p0);
    expectPointNear(ray.direction, {0, 1, 0}, 1e-15);
    // At the end the direction is the end handle's, pointing back into the curve.
    arc.tangentRay(1.0, ray);
    expectPointEq(ray.origin, arc.p1);
    expectPointNear(ray.direction, {1, 0, 0}, 1e-15);
    arc.tangentRay(0.5, ray);
    expectPointNear(ray.direction, {-std::sqrt(0.5), std::sqrt(0.5), 0}, 1e-12);

    const BezierSegment line = straight({0, 0, 0}, {0, 8, 0});
    line.tangentRay(1.0, ray);
    expectPointNear(ray.origin, {0, 8, 0}, 1e-15);
    expectPointNear(ray.direction, {0, 1, 0}, 1e-15);
}

TEST(BezierSegment, DirectionPointsAndTransform) {
    BezierSegment arc = quarterCircle(10);
    expectPointNear(arc.startDirectionPoint(2), {10, 2, 0}, 1e-12);
    expectPointNear(arc.endDirectionPoint(2), {2, 10, 0}, 1e-12);
    Matrix3d move;
    move.setTranslation({1, 2, 3});
    arc.transform(move);
    expectPointEq(arc.p0, {11, 2, 3});
    expectPointEq(arc.p1, {1, 12, 3});
    EXPECT_FALSE(arc.midpointAtEnd());
    EXPECT_TRUE(
        BezierSegment({1, 1, 0}, {1, 1, 0}, {1.0005, 1, 0}, {1.0005, 1, 0}).midpointAtEnd());
}

TEST(BezierSegment, MergeKeepsTheOuterDirections) {
    BezierSegment left, right;
    quarterCircle(10).split(0.5, left, right);
    const BezierSegment merged = BezierSegment::merge(left, right, 0.001);
    expectPointEq(merged.p0, left.p0);
    expectPointEq(merged.p1, right.p1);
    expectPointNear(merged.c0, left.p0 + Point3d(0, 1, 0) * (0.5517861843 * left.length()), 1e-9);
    expectPointNear(merged.c1, right.p1 + Point3d(1, 0, 0) * (0.5517861843 * right.length()), 1e-9);

    // Handles shorter than the tolerance give way to the chords.
    const BezierSegment a{{0, 0, 0}, {0, 0, 0}, {4, 0, 0}, {4, 0, 0}};
    const BezierSegment b{{4, 0, 0}, {4, 0, 0}, {4, 6, 0}, {4, 6, 0}};
    const BezierSegment corner = BezierSegment::merge(a, b, 0.001);
    expectPointNear(corner.c0, {0.5517861843 * 4, 0, 0}, 1e-12);
    expectPointNear(corner.c1, {4, 6 - 0.5517861843 * 6, 0}, 1e-12);

    // Two parts without length give handles on the ends, not NaN.
    const BezierSegment dot{{2, 2, 0}, {2, 2, 0}, {2, 2, 0}, {2, 2, 0}};
    const BezierSegment none = BezierSegment::merge(dot, dot, 0.001);
    expectPointEq(none.c0, {2, 2, 0});
    expectPointEq(none.c1, {2, 2, 0});
}

TEST(OffsetPoint, CornersLieOnTheLeftOfTravel) {
    const Point3d up(0, 0, 1);
    const Point3d back(-1, 0, 0), north(0, 1, 0), east(1, 0, 0);
    const Point3d down = Point3d(-1, 0, -0.2).normalized();
    const Point3d climb = Point3d(1, 0, 0.3).normalized();
    const struct {
        double distance;
        Point3d corner, t1, t2, expected;
        const char* what;
    } cases[] = {
        // Going east then north, the left-hand offset corner lies inside the turn.
        {1, {10, 0, 0}, back, north, {9, 1, 0}, "L-shaped corner"},
        {2, {10, 0, 0}, back, north, {8, 2, 0}, "fillet centre of a radius-2 corner"},
        {-1, {10, 0, 0}, back, north, {11, -1, 0}, "right-hand offset"},
        {1, {10, 0, 0}, back, east, {10, 1, 0}, "straight through"},
        // A change of grade on a straight heading is parallel in XY only; the
        // corner stays beside the knot.
        {1, {10, 0, 5}, down, climb, {10, 1, 5}, "grade change"},
    };
    for (const auto& c : cases)
        expectPointNear(offsetPoint(c.distance, c.corner, c.t1, c.t2, up), c.expected, 1e-12,
                        c.what);
}

TEST(BezierSegment, OffsetFollowsTheCurveAtADistance) {
    const Point3d up(0, 0, 1);
    BezierSegment out;
    straight({0, 0, 0}, {10, 0, 0}).offset(1, out, {-1, 0, 0}, {1, 0, 0}, up);
    expectPointNear(out.p0, {0, 1, 0}, 1e-12);
    expectPointNear(out.c0, {10.0 / 3, 1, 0}, 1e-9);
    expectPointNear(out.c1, {20.0 / 3, 1, 0}, 1e-9);
    expectPointNear(out.p1, {10, 1, 0}, 1e-12);

    // Inwards by 1, a quarter circle of radius 10 becomes one of radius 9.
    const BezierSegment arc = quarterCircle(10);
    arc.offset(1, out, {0, -1, 0}, {-1, 0, 0}, up);
    expectPointNear(out.p0, {9, 0, 0}, 1e-12);
    expectPointNear(out.p1, {0, 9, 0}, 1e-12);
    EXPECT_NEAR((out.c0 - out.p0).length(), 9 * kQuarterHandle, 0.02);
    EXPECT_NEAR(out.pointAt(0.5).length(), 9.0, 0.01);
    if (offsetLengthByChords()) {
        // Six chords of 15 degrees on the radius-9 circle.
        EXPECT_NEAR(arc.offsetLength(1, {0, -1, 0}, {-1, 0, 0}, up), 108 * std::sin(kPi / 24),
                    0.02);
    }

    // A segment without length has halves of length 0: their handles keep
    // their (zero) length instead of becoming 0/0.
    const BezierSegment dot{{5, 5, 0}, {5, 5, 0}, {5, 5, 0}, {5, 5, 0}};
    dot.offset(1, out, {-1, 0, 0}, {1, 0, 0}, up);
    for (const Point3d& p : {out.p0, out.c0, out.c1, out.p1})
        EXPECT_TRUE(isFinite(p));
    expectPointEq(out.c0, out.p0);
    expectPointEq(out.c1, out.p1);
}

}  // namespace
