#include <gtest/gtest.h>

#include <cmath>
#include <memory>
#include <vector>

#include "geometry/curves/arc3d.h"
#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/intersection_list.h"
#include "geometry/math/ray3d.h"
#include "tests/geometry/curve_fixtures.h"
#include "tests/tested_generation.h"

namespace {

using namespace curve_fixtures;

// Clockwise quarter circle of radius 10 about (10, 0), from (0, 0) to (10, 10).
BezierSegment quarterAboutTen() {
    const double k = 10 * kQuarterHandle;
    return {{0, 0, 0}, {0, k, 0}, {10 - k, 10, 0}, {10, 10, 0}};
}

// The tolerance within which the radius-10 cubic quarters here match their
// fitted arcs: the later builds compare lengths in length units, and such a
// quarter is 0.0022 longer than its arc (0.014% of it).
double arcTolerance() {
    return arcLengthsAreAbsolute() ? 0.01 : 0.001;
}

Intersection at(const Point3d& p, double t1 = 0, double t2 = 0) {
    return Intersection(t1, t2, p, 0, 0);
}

Intersection withKnot(int knot1, double t1 = 0) {
    Intersection hit = at({}, t1);
    hit.knot1 = knot1;
    return hit;
}

TEST(CurveIntersection, ArcFitAndMatch) {
    const BezierSegment arc = quarterCircle(10);
    const Arc3d fitted = arc.fitArc();
    ASSERT_TRUE(fitted.isValid());
    EXPECT_NEAR(fitted.radius(), 10.0, 0.003);
    EXPECT_NEAR(fitted.sweep(), kPi / 2, 1e-3);
    EXPECT_TRUE(arc.matchesArc(fitted, arcTolerance()));
    // An S-bend fits an arc through its three points but is far from it.
    const BezierSegment bend{{0, 0, 0}, {5, 5, 0}, {5, -5, 0}, {10, 0.5, 0}};
    const Arc3d bendArc = bend.fitArc();
    ASSERT_TRUE(bendArc.isValid());
    EXPECT_FALSE(bend.matchesArc(bendArc, 0.001));
    EXPECT_FALSE(straight({0, 0, 0}, {9, 0, 0}).fitArc().isValid());
    EXPECT_FALSE(arc.matchesArc(Arc3d(), 0.001));
}

// The first builds compare a segment's length with the arc's relative to
// the arc's; the later builds by the difference in length, whatever the
// sweep's sign.
TEST(CurveIntersection, ArcMatchByGeneration) {
    const bool absolute = arcLengthsAreAbsolute();
    const double quarter = kPi / 2;
    const struct {
        double radius, sweep, length;
        bool relativeMatch, absoluteMatch;
        const char* what;
    } cases[] = {
        {1000, quarter, 1000 * quarter * 1.0005, true, false, "large arc, 0.05% longer"},
        {0.1, quarter, 0.1 * quarter + 0.0005, false, true, "small arc, 0.0005 longer"},
        {10, quarter, 10 * quarter * 1.01, false, false, "1% longer"},
        {10, -quarter, 10 * quarter, false, true, "negative sweep"},
    };
    for (const auto& c : cases) {
        const Arc3d arc(Matrix3d(), c.radius, c.sweep);
        const BezierSegment segment = straight({0, 0, 0}, {c.length, 0, 0});
        EXPECT_EQ(segment.matchesArc(arc, 0.001), absolute ? c.absoluteMatch : c.relativeMatch)
            << c.what;
    }
}

TEST(CurveIntersection, StraightSegmentsCrossAsPolylines) {
    const BezierSegment a = straight({0, 0, 0}, {2, 0, 0});
    const BezierSegment b = straight({1, -1, 0}, {1, 1, 0});
    IntersectionList list;
    ASSERT_TRUE(a.intersect(b, list, 0.001));
    ASSERT_EQ(list.size(), 1);
    const Intersection& hit = list[0];
    expectPointNear(hit.point, {1, 0, 0}, 1e-15);
    EXPECT_DOUBLE_EQ(hit.t1, 0.5);
    EXPECT_DOUBLE_EQ(hit.t2, 0.5);
    EXPECT_DOUBLE_EQ(hit.length1, 1.0);
    EXPECT_DOUBLE_EQ(hit.length2, 1.0);
    EXPECT_EQ(hit.knot1, -1);
    EXPECT_EQ(hit.knot2, -1);
    // No duplicate test: a second call appends the same crossing again.
    ASSERT_TRUE(a.intersect(b, list, 0.001));
    ASSERT_EQ(list.size(), 2);
    expectPointEq(list[1].point, list[0].point);

    IntersectionList apart;
    EXPECT_FALSE(a.intersect(straight({0, 1, 0}, {2, 1, 0}), apart, 0.001));
    EXPECT_TRUE(apart.isEmpty());
}

TEST(CurveIntersection, CircularSegmentsCrossAsArcs) {
    const BezierSegment a = quarterCircle(10);
    const BezierSegment b = quarterAboutTen();
    IntersectionList list;
    ASSERT_TRUE(a.intersect(b, list, arcTolerance()));
    ASSERT_EQ(list.size(), 1);
    // The circles about (0, 0) and (10, 0) meet at 60 degrees on each.
    expectPointNear(list[0].point, {5, std::sqrt(75.0), 0}, 1e-9);
    EXPECT_NEAR(list[0].t1, 2.0 / 3, 1e-3);
    EXPECT_NEAR(list[0].t2, 2.0 / 3, 1e-3);
    EXPECT_NEAR(list[0].length1, 10 * kPi / 3, 0.01);

    // Flattened polylines find the same crossing.
    IntersectionList flat;
    ASSERT_TRUE(a.intersectPolylines(b, flat, kPi / 180, 0.001));
    ASSERT_EQ(flat.size(), 1);
    expectPointNear(flat[0].point, list[0].point, 0.01);
    EXPECT_NEAR(flat[0].t1, list[0].t1, 1e-3);
    IntersectionList fallback;
    ASSERT_TRUE(a.intersectPolylines(b, fallback, 0.0, 0.001));
    ASSERT_EQ(fallback.size(), 1);
    if (!noAngleStepMeansNoFlattening()) {
        // Without a usable angle step the one-degree step is taken: splitting
        // as far as the depth limit would pair a million chords with a million.
        expectPointEq(fallback[0].point, flat[0].point);
    } else {
        // The later builds take no angle step as no flattening: the chords
        // from (10, 0) to (0, 10) and from (0, 0) to (10, 10) cross at (5, 5).
        expectPointNear(fallback[0].point, {5, 5, 0}, 1e-12);
    }
}

TEST(CurveIntersection, ArcsOfOneCircleMeetAtTheirEnds) {
    // Two consecutive quarters of the same circle: no crossing of circles,
    // but the second's start lies on the first and the first's end on the
    // second.
    const BezierSegment first = quarterCircle(10);
    BezierSegment second = quarterCircle(10);
    Matrix3d turn;
    turn.rotateZ(kPi / 2, false);
    second.transform(turn);
    IntersectionList list;
    ASSERT_TRUE(first.intersect(second, list, arcTolerance()));
    ASSERT_EQ(list.size(), 2);
    const Arc3d arc = first.fitArc();
    // The other segment's start on this arc first ...
    EXPECT_NEAR(list[0].t1, 1.0, 1e-9);
    EXPECT_EQ(list[0].t2, 0.0);
    EXPECT_NEAR(list[0].length1, arc.radius() * arc.sweep(), 1e-9);
    EXPECT_EQ(list[0].length2, 0.0);
    // ... then this segment's end on the other arc.
    EXPECT_EQ(list[1].t1, 1.0);
    EXPECT_NEAR(list[1].t2, 0.0, 1e-9);
    for (const Intersection& hit : list)
        expectPointNear(hit.point, {0, 10, 0}, 1e-9);
}

// One quarter of a 5 x 3 ellipse (no circle arc, so crossed as flattenings)
// met by itself, run either way, or with a handle off by less than the
// tolerance: the flattenings lie on each other, and only the two ends are
// crossings.
TEST(CurveIntersection, OneCurveTwiceMeetsOnlyAtItsEnds) {
    if (crossingsLookAtEndsFirst())
        GTEST_SKIP() << "the later builds look at the segment ends first";
    const double k = kQuarterHandle;
    const BezierSegment quarter{{5, 0, 0}, {5, 3 * k, 0}, {5 * k, 3, 0}, {0, 3, 0}};
    const double length = bernsteinLength(quarter);
    BezierSegment nudged = quarter;
    nudged.c1.x += 0.0004;
    const BezierSegment backwards{quarter.p1, quarter.c1, quarter.c0, quarter.p0};
    const struct {
        BezierSegment other;
        bool reversed;
        const char* what;
    } cases[] = {
        {quarter, false, "the same way"},
        {nudged, false, "a handle 0.0004 off"},
        {backwards, true, "the other way"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        IntersectionList list;
        ASSERT_TRUE(quarter.intersect(c.other, list, 0.001));
        ASSERT_EQ(list.size(), 2);
        const double t2[] = {c.reversed ? 1.0 : 0.0, c.reversed ? 0.0 : 1.0};
        const Point3d ends[] = {quarter.p0, quarter.p1};
        for (int i = 0; i < 2; ++i) {
            expectPointEq(list[i].point, ends[i]);
            EXPECT_EQ(list[i].t1, i);
            EXPECT_EQ(list[i].t2, t2[i]);
            EXPECT_NEAR(list[i].length1, i * length, 1e-3);
            EXPECT_NEAR(list[i].length2, t2[i] * length, 1e-3);
            EXPECT_EQ(list[i].knot1, -1);
            EXPECT_EQ(list[i].knot2, -1);
        }
    }
    // Another curve between the same ends, leaving the ellipse outwards and
    // coming back from inside: it crosses the quarter on the way, at the
    // point a Newton solve of the two Bernstein forms gives (the flattenings
    // meet at a shallow angle there, so their crossing lies 0.002 off).
    const BezierSegment across{quarter.p0, {6, 2, 0}, {1, 1, 0}, quarter.p1};
    IntersectionList list;
    ASSERT_TRUE(quarter.intersect(across, list, 0.001));
    bool middle = false;
    for (const Intersection& hit : list)
        middle = middle || (hit.point - Point3d(4.649591904, 1.105473475, 0)).length() < 0.005;
    EXPECT_TRUE(middle);
}

TEST(CurveIntersection, SampledCrossingsAreMergedWithin0001) {
    const BezierSegment a = straight({0, 0, 0}, {4, 0, 0});
    const BezierSegment b = straight({2, -2, 0}, {2, 2, 0});
    IntersectionList list;
    // With four chords each, the crossing is an end of two chords on each
    // side: four hits that are one record.
    ASSERT_TRUE(a.intersectSampled(b, list, 4, 0.001));
    ASSERT_EQ(list.size(), 1);
    EXPECT_DOUBLE_EQ(list[0].t1, 0.5);
    EXPECT_DOUBLE_EQ(list[0].length2, 2.0);
    // A crossing already listed is not added again.
    EXPECT_FALSE(a.intersectSampled(b, list, 8, 0.001));
    EXPECT_EQ(list.size(), 1);
    EXPECT_FALSE(a.intersectSampled(b, list, 0, 0.001));
}

TEST(CurveIntersection, SegmentAndPlane) {
    const BezierSegment rod = straight({0, 0, -1}, {0, 0, 1});
    const Ray3d ground({0, 0, 0}, {0, 0, 1});
    IntersectionList list;
    ASSERT_TRUE(rod.intersectPlane(ground, list, kPi / 180));
    ASSERT_EQ(list.size(), 1);
    expectPointNear(list[0].point, {0, 0, 0}, 1e-15);
    EXPECT_DOUBLE_EQ(list[0].t1, 0.5);
    EXPECT_DOUBLE_EQ(list[0].t2, 0.5);
    EXPECT_DOUBLE_EQ(list[0].length1, 1.0);
    EXPECT_EQ(list[0].length2, 0.0);

    // A quarter circle crosses the plane x = 5 once, at y = sqrt(75). The
    // first builds take no angle step as one degree, the later ones as no
    // flattening at all.
    const double step = noAngleStepMeansNoFlattening() ? kPi / 180 : 0.0;
    list.clear();
    ASSERT_TRUE(quarterCircle(10).intersectPlane(Ray3d({5, 0, 0}, {1, 0, 0}), list, step));
    ASSERT_EQ(list.size(), 1);
    EXPECT_NEAR(list[0].point.y, std::sqrt(75.0), 0.01);
    EXPECT_NEAR(list[0].t1, 2.0 / 3, 2e-3);

    if (planeCrossingReportsGrowth()) {
        // The later builds' result says whether the list grew.
        EXPECT_FALSE(rod.intersectPlane(Ray3d({0, 0, 5}, {0, 0, 1}), list, kPi / 180));
    } else {
        // The result says whether the list holds anything.
        EXPECT_TRUE(rod.intersectPlane(Ray3d({0, 0, 5}, {0, 0, 1}), list, kPi / 180));
    }
    IntersectionList none;
    EXPECT_FALSE(rod.intersectPlane(Ray3d({0, 0, 5}, {0, 0, 1}), none, kPi / 180));
}

TEST(IntersectionList, FindAndAddCompareInThePlan) {
    IntersectionList list{at({10, 10, 0}), at({20, 10, 0})};
    EXPECT_EQ(findIntersection(list, at({20.0005, 9.9995, 50}), 0.001), 1);
    EXPECT_EQ(findIntersection(list, at({20.001, 10, 0}), 0.001), -1);
    EXPECT_EQ(addIntersection(list, at({10.0005, 10.0005, -3}), 0.001), 0);
    EXPECT_EQ(list.size(), 2);
    EXPECT_EQ(addIntersection(list, at({30, 10, 0}), 0.001), 2);
    EXPECT_EQ(list.size(), 3);
}

TEST(IntersectionList, KnotSearches) {
    const IntersectionList list{withKnot(2), withKnot(5)};
    EXPECT_EQ(findIntersectionByKnot(list, 5, false), 1);
    EXPECT_EQ(findIntersectionByKnot(list, -1, true), 0);
    EXPECT_EQ(findIntersectionByKnot(list, 3, false), -1);
    EXPECT_EQ(intersectionKnot(list, 1, false), 5);
    EXPECT_EQ(intersectionKnot(list, 1, true), -1);
    EXPECT_EQ(intersectionKnot(list, 9, false), -1);

    const struct {
        IntersectionList list;
        int from, count;
        bool forward;
        int found;
        const char* what;
    } cases[] = {
        {list, 1, 8, true, 0, "5 forwards: 6, 7, 0, 1, 2"},
        {list, 1, 8, false, 0, "5 backwards: 4, 3, 2"},
        {list, 0, 8, true, 1, "2 forwards: 3, 4, 5"},
        {{withKnot(3)}, 0, 8, true, 0, "a lone record finds itself after a full turn"},
        {{withKnot(-1)}, 0, 8, true, -1, "no knot index"},
        {{withKnot(-1), withKnot(6)}, 0, 8, false, 1, "from no index, backwards to 6"},
        {list, 0, 0, true, -1, "no knots"},
        {list, 7, 8, true, -1, "record outside the list"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(nextIntersectionByKnot(c.list, c.from, false, c.count, c.forward), c.found)
            << c.what;
}

TEST(IntersectionList, NextRecordFromAKnot) {
    // Records on knots 5, 2 and 2 again (list order decides among equals).
    Intersection onSecond = withKnot(-1);
    onSecond.knot2 = 4;
    const IntersectionList list{withKnot(5), withKnot(2), withKnot(2), onSecond};
    const struct {
        int count, from;
        bool after, second;
        int found;
        const char* what;
    } cases[] = {
        {8, 2, true, false, 0, "after 2: 3, 4, 5"},
        {8, 5, true, false, 1, "after 5: 6, 7, 0, 1, 2 (the first record on 2)"},
        {8, 5, false, false, 1, "before 5: 4, 3, 2"},
        {8, 2, false, false, 0, "before 2: 1, 0, 7, 6, 5"},
        {8, 4, true, true, -1, "the start knot itself is never returned"},
        {8, 0, false, true, 3, "knot2 on the second curve: 7, 6, 5, 4"},
        {6, 5, true, false, 1, "a smaller ring wraps sooner"},
        {0, 0, true, false, -1, "no knots"},
        {8, 8, true, false, -1, "start past the last knot"},
        {8, -1, false, false, -1, "negative start"},
    };
    for (const auto& c : cases) {
        const int found = c.after ? nextIntersectionAfterKnot(c.count, c.from, list, c.second)
                                  : nextIntersectionBeforeKnot(c.count, c.from, list, c.second);
        EXPECT_EQ(found, c.found) << c.what;
    }
    const IntersectionList lone{withKnot(3)};
    EXPECT_EQ(nextIntersectionAfterKnot(8, 3, lone, false), -1) << "a lone record is not found";
}

TEST(IntersectionList, SortByEitherParameter) {
    IntersectionList list{at({}, 0.7, 0.1), at({}, NAN, 0.3), at({}, 0.2, 0.2), at({}, 0.5, NAN)};
    sortIntersections(list, false);
    EXPECT_EQ(list[0].t1, 0.2);
    EXPECT_EQ(list[1].t1, 0.5);
    EXPECT_EQ(list[2].t1, 0.7);
    EXPECT_TRUE(std::isnan(list[3].t1));
    sortIntersections(list, true);
    EXPECT_EQ(list[0].t2, 0.1);
    EXPECT_EQ(list[2].t2, 0.3);
    EXPECT_TRUE(std::isnan(list[3].t2));
}

TEST(IntersectionList, RemapAfterReversal) {
    // The reversed spline's knots, with the values its length cache gives them.
    std::vector<std::unique_ptr<Knot>> knots;
    for (int i = 0; i < 5; ++i) {
        knots.push_back(std::make_unique<Knot>(Point3d(10.0 * i, 0, 0), i / 4.0, 0));
        knots.back()->startLength = 10.0 * i;
    }
    IntersectionList list{withKnot(1, 0.9), withKnot(4, 0.1), withKnot(-1, 0.5)};
    remapIntersectionsReversed(list, knots, false);
    ASSERT_EQ(list.size(), 3);
    // Sorted by the new parameter: knot 0 (twice: 4 and the unset index), then 3.
    EXPECT_EQ(list[0].knot1, 0);
    EXPECT_EQ(list[1].knot1, 0);
    EXPECT_EQ(list[2].knot1, 3);
    EXPECT_EQ(list[2].t1, 0.75);
    EXPECT_EQ(list[2].length1, 30.0);
    expectPointEq(list[2].point, {30, 0, 0});

    // The second curve's fields; plain knots serve as well as owned ones.
    const QVector<Knot> plain{Knot({0, 0, 0}, 0.0, 0), Knot({5, 0, 0}, 1.0, 0)};
    IntersectionList second{at({}, 0.3, 0.3)};
    second[0].knot2 = 0;
    remapIntersectionsReversed(second, plain, true);
    EXPECT_EQ(second[0].knot2, 1);
    EXPECT_EQ(second[0].t2, 1.0);
    EXPECT_EQ(second[0].t1, 0.3);

    IntersectionList untouched{withKnot(2, 0.4)};
    remapIntersectionsReversed(untouched, QVector<Knot>(), false);
    EXPECT_EQ(untouched[0].knot1, 2);
}

TEST(IntersectionList, CopiesOwnTheirRecords) {
    IntersectionList list{at({1, 1, 0})};
    IntersectionList copy = list;
    copy[0].point.x = 7;
    list.append(at({2, 2, 0}));
    EXPECT_EQ(list[0].point.x, 1.0);
    EXPECT_EQ(copy.size(), 1);
    list.clear();
    EXPECT_EQ(copy[0].point.x, 7.0);
}

}  // namespace
