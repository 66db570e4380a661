// Frames along a spline (matrixAt, lookAheadFrame) and height blending
// against a frame or a spline, checked against hand-computed points and
// directions on straight and circular curves and against brute-force
// nearest points found by dense sampling.
#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <limits>
#include <optional>
#include <vector>

#include "geometry/spline/spline.h"
#include "tests/geometry/curve_fixtures.h"
#include "tests/geometry/spline_fixtures.h"

namespace {

using curve_fixtures::bernsteinPoint;
using curve_fixtures::expectPointNear;
using curve_fixtures::kQuarterHandle;
using spline_test::polyline;

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

Point3d unitAt(double degrees) {
    const double a = degrees * curve_fixtures::kPi / 180.0;
    return {std::cos(a), std::sin(a), 0.0};
}

// One counter-clockwise quarter circle of radius 10 from (10, 0) to (0, 10).
Spline quarterCircle() {
    const double h = 10 * kQuarterHandle;
    Spline s;
    s.insertKnot(spline_test::smoothKnot({10, 0, 0}, {0, -h, 0}, {0, h, 0}));
    s.insertKnot(spline_test::smoothKnot({0, 10, 0}, {h, 0, 0}, {-h, 0, 0}));
    s.updateLengths();
    return s;
}

// Two straight pieces turning left: (0, 0) to (10, 0) to (10, 10).
Spline bend() {
    return polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
}

// A proper rotation: unit rows, square to each other, right-handed.
void expectRotation(const Matrix3d& m, const char* what) {
    EXPECT_NEAR(m.Row0.length(), 1.0, 1e-12) << what;
    EXPECT_NEAR(m.Row1.length(), 1.0, 1e-12) << what;
    EXPECT_NEAR(m.Row0.dot(m.Row1), 0.0, 1e-12) << what;
    expectPointNear(m.Row0.cross(m.Row1), m.Row2, 1e-12, what);
}

void expectIdentityAt(const Matrix3d& m, const Point3d& origin, const char* what) {
    expectPointNear(m.Row0, {1, 0, 0}, 0, what);
    expectPointNear(m.Row1, {0, 1, 0}, 0, what);
    expectPointNear(m.Row2, {0, 0, 1}, 0, what);
    expectPointNear(m.Row3, origin, 0, what);
}

// ---- matrixAt ----

TEST(SplineMatrixAt, PointsAlongStraightPiecesWithItsOriginOnThem) {
    const Spline sloping = polyline({{0, 0, 0}, {3, 0, 4}});
    const struct {
        const Spline& spline;
        double t;
        Point3d origin, x;
    } cases[] = {
        // The start and the turn: corner knots keep their out handles on
        // their points, so the direction comes from the piece itself.
        {bend(), 0.0, {0, 0, 0}, {1, 0, 0}},      {bend(), 0.25, {5, 0, 0}, {1, 0, 0}},
        {bend(), 0.5, {10, 0, 0}, {0, 1, 0}},     {bend(), 0.75, {10, 5, 0}, {0, 1, 0}},
        {bend(), 1.0, {10, 10, 0}, {0, 1, 0}},    {sloping, 0.5, {1.5, 0, 2}, {0.6, 0, 0.8}},
        {sloping, 1.0, {3, 0, 4}, {0.6, 0, 0.8}},
    };
    for (const auto& c : cases) {
        Spline s = c.spline;
        const Matrix3d m = s.matrixAt(c.t);
        expectPointNear(m.Row3, c.origin, 1e-9, "origin");
        expectPointNear(m.Row0, c.x, 1e-9, "x axis");
        expectRotation(m, "rotation");
    }
}

TEST(SplineMatrixAt, FollowsTheQuarterCircle) {
    Spline s = quarterCircle();
    const BezierSegment curve = s.segment(0);
    // By symmetry the middle of the arc lies on the 45 degree ray, heading
    // along 135 degrees; the end heads along -X.
    const Matrix3d middle = s.matrixAt(0.5);
    expectPointNear(middle.Row3, Point3d(1, 1, 0) * (10 * std::sqrt(0.5)), 1e-5, "middle");
    expectPointNear(middle.Row0, unitAt(135), 1e-6, "middle heading");
    expectPointNear(middle.Row2, {0, 0, 1}, 1e-9, "turning about +Z");
    const Matrix3d end = s.matrixAt(1.0);
    expectPointNear(end.Row3, {0, 10, 0}, 1e-12, "end");
    expectPointNear(end.Row0, {-1, 0, 0}, 1e-9, "end heading");
    // Elsewhere: the origin lies on the curve (dense Bernstein samples) and
    // the x axis along the curve's chord through the nearest sample.
    for (const double t : {0.1, 0.3, 0.7, 0.9}) {
        const Matrix3d m = s.matrixAt(t);
        double best = HUGE_VAL, bestU = 0;
        for (int k = 0; k <= 20000; ++k) {
            const double d = (bernsteinPoint(curve, k / 20000.0) - m.Row3).length();
            if (d < best) {
                best = d;
                bestU = k / 20000.0;
            }
        }
        EXPECT_LT(best, 1e-3) << t;
        const Point3d tangent =
            normalize(bernsteinPoint(curve, bestU + 1e-4) - bernsteinPoint(curve, bestU - 1e-4));
        expectPointNear(m.Row0, tangent, 1e-3, "tangent");
        expectRotation(m, "rotation");
    }
}

// ---- lookAheadFrame ----

TEST(SplineLookAheadFrame, StraightAlongXIsTheWorldFrameWhateverTheLook) {
    Spline s = polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    const struct {
        double t, distance, weight;
    } cases[] = {{0, 0, 0}, {0, 5, 1}, {0.3, 2, 0.25}, {0.5, 100, 3}, {1, 7, 1}};
    for (const auto& c : cases) {
        const Matrix3d m = s.lookAheadFrame(c.t, c.distance, c.weight, nullptr);
        expectPointNear(m.Row0, {1, 0, 0}, 1e-12, "x");
        expectPointNear(m.Row1, {0, 1, 0}, 1e-12, "y");
        expectPointNear(m.Row2, {0, 0, 1}, 0, "z");
        expectPointNear(m.Row3, {20 * c.t, 0, 0}, 1e-9, "origin");
    }
}

TEST(SplineLookAheadFrame, WithoutReferenceHalvesTangentAndLookAhead) {
    // On the quarter circle the tangent at the start is +Y (90 degrees) and
    // the end point lies along 135 degrees from it: their mean is at 112.5.
    Spline s = quarterCircle();
    const double whole = s.length();
    const Matrix3d m = s.lookAheadFrame(0.0, whole * 2, 0.5, nullptr);
    expectPointNear(m.Row0, unitAt(112.5), 1e-9, "x");
    expectPointNear(m.Row1, unitAt(202.5), 1e-9, "y");
    expectPointNear(m.Row3, {10, 0, 0}, 0, "origin");

    // At the very end of an open spline the last knot's out handle lies on
    // its point: the frame keeps the heading of the way in.
    Spline b = bend();
    const Matrix3d end = b.lookAheadFrame(1.0, 5, 1, nullptr);
    expectPointNear(end.Row0, {0, 1, 0}, 1e-12, "end heading");
    expectPointNear(end.Row3, {10, 10, 0}, 0, "end");
}

TEST(SplineLookAheadFrame, ReferenceBlendsByTheWeight) {
    const Point3d up(0, 1, 0);
    const Point3d backLeft = unitAt(135);
    const struct {
        Spline spline;
        double t, share, weight;  // look-ahead distance: share * length
        Point3d reference, x;
        const char* what;
    } cases[] = {
        // Weight 0: the reference alone.
        {bend(), 0.25, 0.5, 0, up, up, "weight 0"},
        // Weight 1: the tangent at t + distance / length, not turned to the
        // reference: 4 along from 5 stays on the first piece, 6 passes the
        // turn.
        {bend(), 0.25, 0.2, 1, {0, -1, 0}, {1, 0, 0}, "weight 1 before the turn"},
        {bend(), 0.25, 0.3, 1, {0, -1, 0}, {0, 1, 0}, "weight 1 past the turn"},
        // Half weight on a straight piece: halfway from the reference to the
        // tangent (45 degrees), then halfway on to the tangent ahead.
        {bend(), 0.1, 0.05, 0.5, up, unitAt(22.5), "half weight"},
        // The tangent at t is turned to agree with a reference pointing
        // back (135 -> 157.5 degrees); the tangent ahead is not (-> 78.75).
        {bend(), 0.1, 0, 0.5, backLeft, unitAt(78.75), "turned tangent"},
        // On the arc: the tangent halfway along heads along 135 degrees.
        {quarterCircle(), 0, 0.5, 1, up, unitAt(135), "on the arc"},
    };
    for (const auto& c : cases) {
        Spline s = c.spline;
        const double distance = c.share * s.length();
        const Matrix3d m = s.lookAheadFrame(c.t, distance, c.weight, &c.reference);
        expectPointNear(m.Row0, c.x, 1e-6, c.what);
        expectPointNear(m.Row1, {-c.x.y, c.x.x, 0}, 1e-6, c.what);
        expectPointNear(m.Row2, {0, 0, 1}, 0, c.what);
        expectPointNear(m.Row3, s.pointAt(c.t), 1e-12, c.what);
    }
}

TEST(SplineLookAheadFrame, RebuildsAStaleLengthBeforeLookingAhead) {
    // Measured with the stale length 10, a look of 4 from 0.25 would pass the
    // turn at 0.5; with the true length 20 it stops at 0.45.
    Spline s = polyline({{0, 0, 0}, {10, 0, 0}});
    s.addPoint(10, 10, 0);
    const Point3d up(0, 1, 0);
    const Matrix3d m = s.lookAheadFrame(0.25, 4, 1, &up);
    expectPointNear(m.Row0, {1, 0, 0}, 1e-12, "x");
    expectPointNear(m.Row3, {5, 0, 0}, 1e-12, "origin");
}

TEST(SplineLookAheadFrame, SlopeTiltsOnlyTheXAxis) {
    Spline s = polyline({{0, 0, 0}, {3, 0, 4}});
    const Matrix3d m = s.lookAheadFrame(0.5, 1, 1, nullptr);
    expectPointNear(m.Row0, {0.6, 0, 0.8}, 1e-12, "x");
    expectPointNear(m.Row1, {0, 1, 0}, 1e-12, "y");
    expectPointNear(m.Row2, {0, 0, 1}, 0, "z kept up");
}

// ---- degenerate splines for both frames ----

TEST(SplineFrames, WithoutSegmentOrHeadingGiveTheIdentityAtThePoint) {
    const Point3d up(0, 1, 0);
    {
        Spline empty;
        expectIdentityAt(empty.matrixAt(0.5), {}, "empty matrixAt");
        expectIdentityAt(empty.lookAheadFrame(0.5, 1, 1, &up), {}, "empty lookAheadFrame");
    }
    {
        Spline one = polyline({{1, 2, 3}});
        expectIdentityAt(one.matrixAt(0.5), {1, 2, 3}, "one knot matrixAt");
        expectIdentityAt(one.lookAheadFrame(0.5, 1, 1, nullptr), {1, 2, 3},
                         "one knot lookAheadFrame");
    }
    {
        // Not longer than 0.001: no valid length to divide the look by.
        Spline tiny = polyline({{0, 0, 0}, {0.0005, 0, 0}});
        ASSERT_FALSE(tiny.isLengthValid());
        const Matrix3d m = tiny.lookAheadFrame(0.0, 1e6, 1, nullptr);
        expectPointNear(m.Row0, {1, 0, 0}, 1e-12, "tiny x");
        expectPointNear(m.Row3, {0, 0, 0}, 0, "tiny origin");
    }
    {
        // A vertical spline has no horizontal heading: Row1 would vanish.
        Spline vertical = polyline({{1, 1, 0}, {1, 1, 10}});
        expectIdentityAt(vertical.lookAheadFrame(0.5, 1, 1, nullptr), {1, 1, 5}, "vertical");
        expectIdentityAt(vertical.lookAheadFrame(0.5, 1, 1, &up), {1, 1, 5},
                         "vertical, with a reference");
        // matrixAt turns onto the vertical without trouble.
        expectPointNear(vertical.matrixAt(0.5).Row0, {0, 0, 1}, 1e-12, "vertical matrixAt");
    }
    {
        // A look-ahead that is not finite looks nowhere.
        Spline b = bend();
        const Matrix3d m = b.lookAheadFrame(0.25, kNaN, 1, nullptr);
        expectPointNear(m.Row0, {1, 0, 0}, 1e-12, "NaN look");
        expectPointNear(m.Row3, {5, 0, 0}, 1e-12, "NaN look origin");
    }
}

// ---- heightFromFrame ----

TEST(HeightFromFrame, BlendsBySideAndDistance) {
    // X axis along +X through the origin at height 0; inner 1, outer 3.
    const Matrix3d frame;
    const struct {
        Point3d p;
        bool keepLeft, keepRight;
        std::optional<double> z;
        const char* what;
    } cases[] = {
        {{5, 2, 10}, true, false, 5.0, "left, between: halfway"},
        {{5, 0.5, 10}, true, false, 0.0, "left, inside"},
        {{5, 3, 10}, true, false, 10.0, "left, at outer"},
        {{5, 4, 10}, true, true, std::nullopt, "beyond both"},
        {{5, -2, 10}, true, false, std::nullopt, "right without keepRight"},
        {{5, -2, 10}, false, true, 5.0, "right with keepRight"},
        {{5, 2, 10}, false, true, std::nullopt, "left without keepLeft"},
        {{50, 0, 10}, false, false, 0.0, "on the line, far along it"},
        {{-3, 0, 7}, false, false, 0.0, "on the line, behind the origin"},
    };
    for (const auto& c : cases) {
        Point3d p = c.p;
        const bool done = heightFromFrame(p, 1, 3, frame, c.keepLeft, c.keepRight);
        EXPECT_EQ(done, c.z.has_value()) << c.what;
        expectPointNear(p, {c.p.x, c.p.y, c.z.value_or(c.p.z)}, 1e-12, c.what);
    }
}

TEST(HeightFromFrame, MeasuresInPlanFromARaisedTurnedFrame) {
    // X axis along (3, 4) / 5 from (10, 10, 100); (10, 10) + 5 * (-4, 3) / 5
    // lies 5 to its left, (10, 10) + 3 * (4, -3) / 5 3 to its right.
    const Matrix3d frame({0.6, 0.8, 0}, {-0.8, 0.6, 0}, {0, 0, 1}, {10, 10, 100});
    Point3d left(6, 13, 0);
    ASSERT_TRUE(heightFromFrame(left, 2, 8, frame, true, false));
    EXPECT_NEAR(left.z, 100 - 100 * 3.0 / 6.0, 1e-9);
    Point3d right(12.4, 8.2, 0);
    ASSERT_TRUE(heightFromFrame(right, 4, 8, frame, false, true));
    EXPECT_NEAR(right.z, 100, 1e-12);
    // Inner above outer: within inner is still the frame's height, and no
    // width of zero or below is divided by.
    Point3d wide(6, 13, 0);
    ASSERT_TRUE(heightFromFrame(wide, 6, 2, frame, true, true));
    EXPECT_EQ(wide.z, 100);
}

TEST(HeightFromFrame, RefusesWhatGivesNoLineOrNoDistance) {
    const Matrix3d frame;
    const Matrix3d noAxis({0, 0, 0}, {0, 1, 0}, {0, 0, 1}, {0, 0, 0});
    const struct {
        Point3d p;
        double inner, outer;
        const Matrix3d& frame;
        const char* what;
    } cases[] = {
        {{kNaN, 1, 5}, 1, 3, frame, "NaN x"},          {{1, kInf, 5}, 1, 3, frame, "infinite y"},
        {{1, 1, kNaN}, 1, 3, frame, "NaN z"},          {{1, 1, 5}, kNaN, 3, frame, "NaN inner"},
        {{1, 1, 5}, 1, kInf, frame, "infinite outer"}, {{1, 1, 5}, 1, 3, noAxis, "zero X axis"},
    };
    for (const auto& c : cases) {
        Point3d p = c.p;
        EXPECT_FALSE(heightFromFrame(p, c.inner, c.outer, c.frame, true, true)) << c.what;
        EXPECT_EQ(std::isnan(p.z), std::isnan(c.p.z)) << c.what;
        if (!std::isnan(c.p.z)) {
            EXPECT_EQ(p.z, c.p.z) << c.what;
        }
    }
}

// ---- blendHeight ----

struct BlendCase {
    Point3d p;
    bool keepLeft, keepRight;
    std::optional<double> z;
    const char* what;
};

void expectBlends(Spline& s, double inner, double outer, bool extendEnds,
                  std::initializer_list<BlendCase> cases) {
    for (const auto& c : cases) {
        Point3d p = c.p;
        const bool done = s.blendHeight(p, inner, outer, c.keepLeft, c.keepRight, extendEnds);
        EXPECT_EQ(done, c.z.has_value()) << c.what;
        // The nearest point is searched for, to about 1e-8 of a segment.
        expectPointNear(p, {c.p.x, c.p.y, c.z.value_or(c.p.z)}, 1e-6, c.what);
    }
}

TEST(SplineBlendHeight, LevelSplineLiftsGroundPointsBySideAndDistance) {
    // A road 150 above the ground points: found and measured in plan, so a
    // point 2 beside it is within the inner half-width whatever its height.
    Spline road = polyline({{0, 0, 150}, {100, 0, 150}});
    expectBlends(road, 5, 10, false,
                 {
                     {{50, 2, 0}, true, true, 150.0, "inside, left"},
                     {{50, -2, 0}, true, true, 150.0, "inside, right"},
                     {{50, 7.5, 0}, true, true, 75.0, "between"},
                     {{50, 12, 0}, true, true, std::nullopt, "beyond"},
                     {{50, 2, 0}, false, true, std::nullopt, "left filtered"},
                     {{50, -2, 0}, true, false, std::nullopt, "right filtered"},
                     {{50, 0, 0}, false, false, 150.0, "on the line"},
                 });
}

TEST(SplineBlendHeight, SlopingSplineTakesTheHeightOfThePointBesideIt) {
    // Rising 1 in 2 along X: the point beside x = 40 is at height 20. In
    // 3-D a ground point's nearest curve point would lie further back.
    Spline ramp = polyline({{0, 0, 0}, {100, 0, 50}});
    expectBlends(ramp, 5, 10, false,
                 {
                     {{40, 3, 0}, true, false, 20.0, "inside"},
                     {{40, -7.5, 0}, false, true, 10.0, "between"},
                     {{40, 7.5, 0}, false, true, std::nullopt, "left filtered"},
                 });
    // Within 0.001 of a knot the projection gives no frame of its own: the
    // side is judged against the piece leaving the knot (+Y here), so a
    // point just behind the knot lies on its line, not right of +X.
    Spline climb = polyline({{0, 0, 0}, {10, 0, 10}, {10, 10, 30}});
    expectBlends(climb, 1, 2, false, {{{10, -0.0009, 9.5}, true, false, 10.0, "at the knot"}});
}

TEST(SplineBlendHeight, CurvedSplineMatchesTheNearestSampleInPlan) {
    // A climbing quarter turn; the expected height is that of the curve
    // sample nearest in plan, found by brute force.
    const BezierSegment curve({10, 0, 0}, {10, 5.5, 3}, {5.5, 10, 9}, {0, 10, 12});
    Spline s;
    s.insertKnot(Knot(curve.p0, curve.p0, curve.c0, Knot::Aligned));
    s.insertKnot(Knot(curve.p1, curve.c1, curve.p1, Knot::Aligned));
    s.updateLengths();
    for (const double degrees : {10.0, 30.0, 45.0, 60.0, 80.0}) {
        for (const double radius : {8.0, 11.5}) {
            const Point3d ground = unitAt(degrees) * radius;
            double best = HUGE_VAL, z = 0;
            for (int k = 0; k <= 20000; ++k) {
                const Point3d q = bernsteinPoint(curve, k / 20000.0);
                const double d = std::hypot(q.x - ground.x, q.y - ground.y);
                if (d < best) {
                    best = d;
                    z = q.z;
                }
            }
            Point3d p = ground;
            ASSERT_TRUE(s.blendHeight(p, 4, 8, true, true, false)) << degrees << " " << radius;
            EXPECT_NEAR(p.z, z, 1e-3) << degrees << " " << radius;
        }
    }
}

TEST(SplineBlendHeight, OpenEndsExtendAlongTheirTangents) {
    // Rising 1 in 2 along X from (0, 0, 0) to (100, 0, 50): the end tangent
    // lines continue the slope, the end points themselves stay level.
    Spline ramp = polyline({{0, 0, 0}, {100, 0, 50}});
    expectBlends(ramp, 5, 10, true,
                 {
                     {{104, 0, 0}, false, false, 52.0, "beyond the end, inside"},
                     {{104, 3, 0}, false, false, 52.0, "beyond the end, beside"},
                     {{107.5, 0, 0}, false, false, 26.875, "beyond the end, between"},
                     {{111, 0, 0}, true, true, std::nullopt, "beyond the end, beyond"},
                     {{-4, 0, 0}, false, false, -2.0, "before the start"},
                     {{40, 3, 0}, true, false, 20.0, "inside the spline: no extension"},
                 });
    // Without the extension the end point's height holds. Its frame points
    // along the spline, so the point beyond lies on the line, not left of an
    // arbitrary X axis.
    expectBlends(ramp, 5, 10, false,
                 {
                     {{104, 0, 0}, false, false, 50.0, "beyond the end, inside"},
                     {{107.5, 0, 0}, false, false, 50.0, "beyond the end, on the line"},
                     {{-4, 0, 0}, false, false, 0.0, "before the start"},
                 });
    Spline north = polyline({{0, 0, 0}, {0, 10, 0}});
    expectBlends(north, 5, 10, false, {{{0, 12, 5}, false, true, 0.0, "beyond, not left"}});
}

TEST(SplineBlendHeight, ClosedSplinesHaveNoEndsToExtend) {
    // The same climbing triangle open and closed; beside its first knot the
    // open one follows the first piece's tangent (1, 0, 1) down to -3 at
    // x = -3, the closed one keeps the knot's height.
    const Point3d p(-3, -1, 7);
    Spline open = polyline({{0, 0, 0}, {10, 0, 10}, {5, 10, 0}});
    Spline closed = polyline({{0, 0, 0}, {10, 0, 10}, {5, 10, 0}}, true);
    expectBlends(open, 5, 10, true, {{p, true, true, -3.0, "open"}});
    expectBlends(closed, 5, 10, true, {{p, true, true, 0.0, "closed"}});
}

TEST(SplineBlendHeight, RefusesPromptlyWithoutAUsableSpline) {
    Spline empty;
    Spline one = polyline({{0, 0, 0}});
    Spline tiny = polyline({{0, 0, 0}, {0.0005, 0, 0}});
    Spline stale = polyline({{0, 0, 0}, {10, 0, 0}});
    stale.invalidateLengths();
    Spline road = polyline({{0, 0, 0}, {10, 0, 0}});
    Spline vertical = polyline({{0, 0, 0}, {0, 0, 10}});
    const struct {
        Spline& spline;
        Point3d p;
        double inner, outer;
        const char* what;
    } cases[] = {
        {empty, {0, 0, 5}, 1, 2, "empty"},
        {one, {0, 0, 5}, 1, 2, "one knot"},
        {tiny, {0, 0, 5}, 1, 2, "zero length"},
        {stale, {5, 0, 5}, 1, 2, "stale cache"},
        {road, {kNaN, 0, 5}, 1, 2, "NaN x"},
        {road, {5, kInf, 5}, 1, 2, "infinite y"},
        {road, {5, 0, 5}, kNaN, 2, "NaN inner"},
        {road, {5, 0, 5}, 1, -kInf, "infinite outer"},
        {vertical, {0.5, 0, 5}, 1, 2, "vertical spline"},
    };
    const auto start = std::chrono::steady_clock::now();
    for (const auto& c : cases) {
        for (const bool extend : {false, true}) {
            Point3d p = c.p;
            EXPECT_FALSE(c.spline.blendHeight(p, c.inner, c.outer, true, true, extend)) << c.what;
            EXPECT_EQ(p.z, c.p.z) << c.what;
        }
    }
    EXPECT_FALSE(stale.isLengthValid()) << "not rebuilt here";
    EXPECT_LT(std::chrono::steady_clock::now() - start, std::chrono::seconds(1));
}

}  // namespace
