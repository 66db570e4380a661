// The later builds' segment operations, against closed-form circle geometry
// and dense sampling of the curve written in the tests.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <vector>

#include "geometry/curves/arc3d.h"
#include "geometry/curves/bezier_segment.h"
#include "geometry/math/matrix3d.h"
#include "geometry/math/ray3d.h"
#include "geometry/shape/pline.h"
#include "tests/geometry/curve_fixtures.h"

namespace {

using namespace curve_fixtures;

constexpr int kCurveSamples = 20000;

// The handle length that puts a cubic's midpoint on the arc of radius r and
// sweep a: 4/3 r tan(a/4).
double exactHandle(double r, double sweep) {
    return 4.0 / 3.0 * r * std::tan(sweep / 4);
}

// Largest distance of the curve, sampled densely, from the circle of radius
// r about c in its plane.
double largestMissFromCircle(const BezierSegment& s, const Point3d& c, double r) {
    double worst = 0;
    for (int i = 0; i <= kCurveSamples; ++i)
        worst = std::max(
            worst, std::fabs((bernsteinPoint(s, double(i) / kCurveSamples) - c).length() - r));
    return worst;
}

// The length offsetLength measures on a quarter circle of radius r: its
// seven points lie 15 degrees apart, and the directions at each run 7.5
// degrees back and on along it (the given tangents at the ends). The offset
// lines of two such chords, 7.5 degrees apart, meet on the bisector at
// r - d / cos(3.75 degrees); an end's tangent and chord meet a little before
// the end.
double circleOffsetLength(double r, double d) {
    const double a = 3.75 * kPi / 180;
    const double inner = r - d / std::cos(a);
    const double before = ((r * std::cos(a) - d) - (r - d) * std::cos(a)) / std::sin(a);
    std::vector<Point3d> corners{{r - d, before, 0}};
    for (int k = 1; k <= 5; ++k)
        corners.push_back({inner * std::cos(k * kPi / 12), inner * std::sin(k * kPi / 12), 0});
    corners.push_back({before, r - d, 0});
    double length = 0;
    for (size_t i = 1; i < corners.size(); ++i)
        length += (corners[i] - corners[i - 1]).length();
    return length;
}

double flattenedLength(const BezierSegment& s) {
    PLine line;
    s.appendToPLine(line, kPi / 180);
    return line.length();
}

double sampledLength(const BezierSegment& s) {
    double length = 0;
    for (int i = 1; i <= kCurveSamples; ++i)
        length += (bernsteinPoint(s, double(i) / kCurveSamples) -
                   bernsteinPoint(s, double(i - 1) / kCurveSamples))
                      .length();
    return length;
}

TEST(BezierLater, ArcsToSegments) {
    const double h = std::sqrt(0.5);
    // Arcs through three points: counter-clockwise and clockwise seen from
    // +Z, one standing in a vertical plane, and a half circle.
    // A cubic with its midpoint on the arc strays from the circle by at most
    // 2.7e-4 of the radius over a quarter and 1.9e-2 over a half.
    const struct {
        Arc3d arc;
        double radius, sweep, stray;
        const char* what;
    } arcs[] = {
        {Arc3d({1, 0, 0}, {h, h, 0}, {0, 1, 0}), 1, kPi / 2, 2.8e-4, "counter-clockwise quarter"},
        {Arc3d({1, 0, 0}, {h, -h, 0}, {0, -1, 0}), 1, kPi / 2, 2.8e-4, "clockwise quarter"},
        {Arc3d({5, 3, 0}, {5, 3 + 2 * h, 2 - 2 * h}, {5, 5, 2}), 2, kPi / 2, 5.6e-4,
         "vertical plane"},
        {Arc3d({10, 0, 0}, {0, 10, 0}, {-10, 0, 0}), 10, kPi, 0.19, "half circle"},
    };
    for (const auto& a : arcs) {
        ASSERT_TRUE(a.arc.isValid()) << a.what;
        const double exact = exactHandle(a.radius, a.sweep);
        const BezierSegment s = BezierSegment::fromArc(a.arc);
        expectPointNear(s.p0, a.arc.startPoint(), 1e-12, a.what);
        expectPointNear(s.p1, a.arc.endPoint(), 1e-12, a.what);
        EXPECT_NEAR((s.c0 - s.p0).length(), exact, 1e-9) << a.what;
        EXPECT_NEAR((s.c1 - s.p1).length(), exact, 1e-9) << a.what;
        // Handles along the arc's direction of travel at each end.
        Point3d t0, t1;
        a.arc.pointAt(0, &t0);
        a.arc.pointAt(a.arc.sweep(), &t1);
        expectPointNear((s.c0 - s.p0).normalized(), t0, 1e-9, a.what);
        expectPointNear((s.p1 - s.c1).normalized(), t1, 1e-9, a.what);
        EXPECT_LT(largestMissFromCircle(s, a.arc.center(), a.radius), a.stray) << a.what;

        // Started too short and too long, the fit finds the same handles.
        for (double start : {0.3 * exact, 2.5 * exact}) {
            BezierSegment fitted(a.arc.startPoint(), {}, {}, a.arc.endPoint());
            EXPECT_TRUE(fitted.fitHandlesToArc(a.arc, start, 50)) << a.what << " " << start;
            EXPECT_NEAR((fitted.c0 - fitted.p0).length(), exact, 1e-9) << a.what << " " << start;
            expectPointNear(fitted.curvePointAt(0.5), a.arc.pointAtFraction(0.5), 1e-9, a.what);
        }
    }

    // Out of steps: false, with the handles of the given length.
    const Arc3d& quarter = arcs[0].arc;
    BezierSegment unfinished(quarter.startPoint(), {}, {}, quarter.endPoint());
    EXPECT_FALSE(unfinished.fitHandlesToArc(quarter, 0.3, 2));
    expectPointNear(unfinished.c0, {1, 0.3, 0}, 1e-12);
    expectPointNear(unfinished.c1, {0.3, 1, 0}, 1e-12);

    // A handle estimate below 0.001 is taken as it is: the handles stay on
    // (within 0.001 of) their points.
    const Arc3d tiny({0.001, 0, 0}, {0.001 * h, 0.001 * h, 0}, {0, 0.001, 0});
    const BezierSegment small = BezierSegment::fromArc(tiny);
    EXPECT_NEAR((small.c0 - small.p0).length(), exactHandle(0.001, kPi / 2), 1e-15);
    EXPECT_LT((small.c1 - small.p1).length(), 0.001);
}

TEST(BezierLater, ReversedAndMerged) {
    const BezierSegment s({0, 0, 0}, {1, 2, 0.5}, {3, -1, 1}, {4, 1, 0});
    const BezierSegment r = s.reversed();
    for (double t : {0.0, 0.2, 0.5, 0.9, 1.0})
        expectPointNear(r.pointAt(t), bernsteinPoint(s, 1 - t), 1e-12);

    // Two quarters of the circle of radius 10 make a half with the same end
    // directions and handles 0.551915024494 times each quarter's length.
    const BezierSegment first = quarterCircle(10);
    const BezierSegment second({0, 10, 0}, {-10 * kQuarterHandle, 10, 0},
                               {-10, 10 * kQuarterHandle, 0}, {-10, 0, 0});
    const BezierSegment m = BezierSegment::merged(first, second);
    expectPointEq(m.p0, first.p0);
    expectPointEq(m.p1, second.p1);
    const double quarterLength = sampledLength(first);
    EXPECT_NEAR(quarterLength, 5 * kPi, 0.01);
    // The segment's own length is a chord sum of straight pieces.
    expectPointNear(m.c0, {10, 0.551915024494 * quarterLength, 0}, 1e-3);
    expectPointNear(m.c1, {-10, 0.551915024494 * quarterLength, 0}, 1e-3);
}

TEST(BezierLater, Curvature) {
    const double deg = kPi / 180;
    // Circular arcs of sweep a: the midpoint's direction leaves the chord by a/4.
    const auto arc = [](double degrees) {
        const double a = degrees * kPi / 180, k = exactHandle(1, a);
        return BezierSegment({1, 0, 0}, {1, k, 0},
                             {std::cos(a) + k * std::sin(a), std::sin(a) - k * std::cos(a), 0},
                             {std::cos(a), std::sin(a), 0});
    };
    const struct {
        BezierSegment s;
        double angle;
        bool byArcs, curved;
        const char* what;
    } cases[] = {
        {straight({0, 0, 0}, {10, 0, 0}), deg, false, false, "straight"},
        {{{0, 0, 0}, {0, 0, 0}, {10, 5, 0}, {10, 5, 0}},
         deg,
         false,
         false,
         "handles on their points"},
        {{{0, 0, 0}, {0, 1, 0}, {0.0005, 1, 0}, {0.0005, 0, 0}}, deg, false, false, "no chord"},
        {arc(20), 4 * deg, false, true, "20 degrees against 4"},
        {arc(20), 6 * deg, false, false, "20 degrees against 6"},
        {quarterCircle(1), 80 * deg, true, true, "a quarter by arcs against 80"},
        {quarterCircle(1), 100 * deg, true, false, "a quarter by arcs against 100"},
        {straight({0, 0, 0}, {10, 0, 0}), 0.0, true, false, "straight by arcs"},
        // The midpoint of a symmetric S lies on its chord; the turn of its
        // handles still makes it curved, as does an arch that turns back.
        {{{0, 0, 0}, {1, 1, 0}, {2, -1, 0}, {3, 0, 0}}, 5 * deg, false, true, "an S"},
        {{{0, 0, 0}, {-1, 0.01, 0}, {4, -0.01, 0}, {3, 0, 0}},
         5 * deg,
         false,
         true,
         "turning back along the chord"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.s.isCurved(c.angle, c.byArcs), c.curved) << c.what;
}

TEST(BezierLater, Flattening) {
    const BezierSegment s = quarterCircle(10);
    const PLine three = s.toPLine(3);
    ASSERT_EQ(three.size(), 4);
    for (int i = 0; i <= 3; ++i)
        expectPointNear(three[i], bernsteinPoint(s, i / 3.0), 1e-12);
    // Nine steps of 1/9 summed reach past 1 before the last point.
    for (int n : {9, 11, 49}) {
        const PLine line = s.toPLine(n);
        ASSERT_EQ(line.size(), n + 1) << n;
        expectPointEq(line.last(), s.p1);
    }
    EXPECT_EQ(s.toPLine(0).size(), 2);

    // The arcs fitted to a quarter's halves sweep 90 degrees together, to
    // the halves of a half 45, and so on: with a step of 10 degrees the
    // pieces of 5.6 degrees stop, 16 of them.
    PLine line;
    s.appendToPLine(line, 10 * kPi / 180);
    EXPECT_EQ(line.size(), 17);
    expectPointEq(line.first(), s.p0);
    expectPointEq(line.last(), s.p1);
    // With a step of a degree the halving goes on until the pieces count as
    // straight (handles within 0.001 of the chord's line): every densely
    // sampled curve point lies within a few thousandths of the polyline.
    line.clear();
    s.appendToPLine(line, kPi / 180);
    EXPECT_GE(line.size(), 17);
    double worst = 0;
    for (int i = 0; i <= 2000; ++i)
        worst = std::max(worst, planDistanceToPolyline(bernsteinPoint(s, i / 2000.0), line));
    EXPECT_LT(worst, 0.005);

    // Appended to a line already begun: no second start point.
    PLine more;
    more.append(s.p0);
    straight(s.p0, {20, 0, 0}).appendToPLine(more, kPi / 180);
    EXPECT_EQ(more.size(), 2);
    PLine chord;
    s.appendToPLine(chord, 0.0);
    EXPECT_EQ(chord.size(), 2);
}

TEST(BezierLater, CrossingsThroughPolylines) {
    const BezierSegment base = straight({0, 0, 0}, {4, 0, 0});
    // Each case's other segment touches `base` at one end and, but for the
    // end rule, would cross it again further on.
    const struct {
        BezierSegment a, b;
        Intersection expected;
        const char* what;
    } ends[] = {
        {base,
         {{1, 0, 0}, {2, 3, 0}, {3, -3, 0}, {3.5, -1, 0}},
         {0.25, 0, {1, 0, 0}, 1, 0},
         "the other starts on this"},
        {base,
         {{3.5, -1, 0}, {3, -3, 0}, {2, 3, 0}, {1, 0, 0}},
         {0.25, 1, {1, 0, 0}, 1, -1},
         "the other ends on this"},
        {base,
         straight({0, -2, 0}, {0, 2, 0}),
         {0, 0.5, {0, 0, 0}, 0, 2},
         "this starts on the other"},
        {base,
         straight({4, -2, 0}, {4, 2, 0}),
         {1, 0.5, {4, 0, 0}, 4, 2},
         "this ends on the other"},
    };
    for (const auto& e : ends) {
        IntersectionList list;
        list.append(Intersection());
        ASSERT_TRUE(e.a.intersectPolylines(e.b, list, kPi / 180, 0.001)) << e.what;
        ASSERT_EQ(list.size(), 2) << e.what;
        const Intersection& hit = list[1];
        EXPECT_NEAR(hit.t1, e.expected.t1, 1e-9) << e.what;
        EXPECT_NEAR(hit.t2, e.expected.t2, 1e-9) << e.what;
        EXPECT_NEAR(hit.length1, e.expected.length1, 1e-9) << e.what;
        // -1: the other's whole flattened length.
        EXPECT_NEAR(hit.length2,
                    e.expected.length2 >= 0 ? e.expected.length2 : flattenedLength(e.b), 1e-12)
            << e.what;
        expectPointEq(hit.point, e.expected.point, e.what);
        EXPECT_EQ(hit.knot1, -1);
        EXPECT_EQ(hit.knot2, -1);
    }

    // A quarter circle of radius 10 crosses y = 5 at (sqrt(75), 5), 30 of
    // its 90 degrees along it (the cubic strays from the circle by up to
    // 2.7e-4 of the radius).
    IntersectionList list;
    EXPECT_TRUE(quarterCircle(10).intersectPolylines(straight({0, 5, 0}, {12, 5, 0}), list,
                                                     kPi / 180, 0.001));
    ASSERT_EQ(list.size(), 1);
    expectPointNear(list[0].point, {std::sqrt(75.0), 5, 0}, 5e-3);
    EXPECT_NEAR(list[0].length1, 10 * kPi / 6, 0.01);
    EXPECT_NEAR(list[0].t1, 1.0 / 3, 2e-3);
    EXPECT_NEAR(list[0].length2, std::sqrt(75.0), 5e-3);
    EXPECT_FALSE(quarterCircle(10).intersectPolylines(straight({0, 11, 0}, {12, 11, 0}), list,
                                                      kPi / 180, 0.001));
    EXPECT_EQ(list.size(), 1);
}

TEST(BezierLater, CrossingsWithPlanes) {
    // The plane x = 5 meets the quarter circle of radius 10 at (5, sqrt(75)),
    // 60 of its 90 degrees along it.
    const BezierSegment s = quarterCircle(10);
    IntersectionList list;
    list.append(Intersection());
    EXPECT_TRUE(s.intersectPlane(Ray3d({5, 0, 0}, {2, 0, 0}), list, kPi / 180));
    ASSERT_EQ(list.size(), 2);
    expectPointNear(list[1].point, {5, std::sqrt(75.0), 0}, 5e-3);
    EXPECT_NEAR(list[1].length1, 10 * kPi / 3, 0.01);
    EXPECT_NEAR(list[1].t1, 2.0 / 3, 2e-3);
    EXPECT_NEAR(list[1].t2, 1 - list[1].t1, 1e-15);
    EXPECT_EQ(list[1].length2, 0.0);

    // A miss adds nothing and says so, whatever the list held; so does a
    // segment of no length.
    EXPECT_FALSE(s.intersectPlane(Ray3d({50, 0, 0}, {1, 0, 0}), list, kPi / 180));
    const Point3d p(1, 1, 1);
    EXPECT_FALSE(BezierSegment(p, p, p, p).intersectPlane(Ray3d(p, {1, 0, 0}), list, kPi / 180));
    EXPECT_EQ(list.size(), 2);
}

TEST(BezierLater, NearestPoints) {
    const BezierSegment s({0, 0, 0}, {2, 6, 1}, {6, -3, 0}, {8, 2, -1});
    const Point3d queries[] = {{3, 3, 0}, {-2, -1, 0}, {9, 4, 0}, {4, 0.5, 2}, {6, -1, -1}};
    for (const Point3d& q : queries) {
        double bestT = 0, best = HUGE_VAL;
        for (int i = 0; i <= kCurveSamples; ++i) {
            const double d = (bernsteinPoint(s, double(i) / kCurveSamples) - q).length();
            if (d < best) {
                best = d;
                bestT = double(i) / kCurveSamples;
            }
        }
        double t = -1;
        EXPECT_NEAR(s.nearestParameter(q, t), best, 1e-6) << q.x << " " << q.y;
        EXPECT_NEAR(t, bestT, 1e-3) << q.x << " " << q.y;
        double distance = -1;
        Matrix3d frame;
        EXPECT_EQ(s.projectParameter(q, distance, &frame), t);
        EXPECT_NEAR(distance, best, 1e-6);
        expectPointNear(frame.Row3, s.pointAt(t), 1e-12);
    }

    // A collapsed or non-finite segment's distance never rises: the walk
    // still ends, promptly.
    const auto start = std::chrono::steady_clock::now();
    const Point3d p(1, 1, 1);
    double t = -1;
    EXPECT_NEAR(BezierSegment(p, p, p, p).nearestParameter({4, 5, 1}, t), 5.0, 1e-12);
    EXPECT_GE(t, 0.0);
    EXPECT_LE(t, 1.0);
    BezierSegment broken = s;
    broken.c1.y = NAN;
    broken.nearestParameter({4, 5, 1}, t);
    EXPECT_LT(std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count(), 5.0);
}

TEST(BezierLater, Offsets) {
    const Point3d up(0, 0, 1);
    // A straight segment along x moves to the left by the distance and keeps
    // its handles.
    const BezierSegment line = straight({0, 0, 0}, {3, 0, 0});
    const BezierSegment moved = line.offset(1, {-1, 0, 0}, {1, 0, 0}, up);
    expectPointNear(moved.p0, {0, 1, 0}, 1e-12);
    expectPointNear(moved.c0, {1, 1, 0}, 1e-12);
    expectPointNear(moved.c1, {2, 1, 0}, 1e-12);
    expectPointNear(moved.p1, {3, 1, 0}, 1e-12);
    EXPECT_NEAR(line.offsetLength(1, {-1, 0, 0}, {1, 0, 0}, up), 3.0, 1e-12);

    // The counter-clockwise quarter of radius 10 offset to the left (inwards)
    // and to the right follows the circles of radius 10 - d.
    const BezierSegment quarter = quarterCircle(10);
    for (double d : {1.0, -1.0, 3.0}) {
        const BezierSegment o = quarter.offset(d, {0, -1, 0}, {-1, 0, 0}, up);
        const double r = 10 - d;
        expectPointNear(o.p0, {r, 0, 0}, 1e-9);
        expectPointNear(o.p1, {0, r, 0}, 1e-9);
        EXPECT_LT(largestMissFromCircle(o, {0, 0, 0}, r), 0.01 * r) << d;
        EXPECT_NEAR(quarter.offsetLength(d, {0, -1, 0}, {-1, 0, 0}, up), circleOffsetLength(10, d),
                    0.02)
            << d;
    }

    // Halves of no length: the segment as it is.
    const Point3d p(1, 2, 3);
    const BezierSegment point(p, p, p, p);
    expectPointEq(point.offset(1, {-1, 0, 0}, {1, 0, 0}, up).c0, p);
}

}  // namespace
