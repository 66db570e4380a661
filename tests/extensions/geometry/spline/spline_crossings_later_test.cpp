// The later builds' crossings of two splines, and the union, intersection
// and merge of closed outlines built on them.
#include <gtest/gtest.h>

#include <QVector>
#include <cmath>
#include <memory>
#include <vector>

#include "geometry/curves/intersection_list.h"
#include "geometry/shape/shape.h"
#include "tests/geometry/outline_boolean_checks.h"
#include "tests/geometry/spline_boolean_checks.h"
#include "tests/geometry/spline_crossing_checks.h"
#include "tests/geometry/spline_fixtures.h"

using namespace boolean_checks;
using namespace crossing_checks;
using namespace spline_test;

namespace {
// The spline placed in the world by `frame` (knots kept as they are).
Spline placed(Spline s, const Matrix3d& frame) {
    s.Transform = frame;
    return s;
}

// The curve sampled densely by the Bernstein form, in world coordinates.
QVector<Point3d> dense(const Spline& s) {
    QVector<Point3d> result;
    for (int i = 0; i < segmentsOf(s); ++i) {
        for (int k = 0; k <= 1000; ++k)
            result.append(curve_fixtures::bernsteinPoint(s.segment(i, false), k / 1000.0));
    }
    return result;
}

// Where two dense polylines cross in the XY plane, by testing every pair of
// pieces; crossings closer than `merge` to one already found are dropped
// (neighbouring pieces meet at a shared sample point).
std::vector<Point3d> bruteCrossings(const QVector<Point3d>& a, const QVector<Point3d>& b,
                                    double merge) {
    std::vector<Point3d> found;
    for (int i = 0; i + 1 < a.size(); ++i) {
        const Point3d p = a[i], r = a[i + 1] - a[i];
        for (int j = 0; j + 1 < b.size(); ++j) {
            const Point3d q = b[j], s = b[j + 1] - b[j];
            const double d = r.x * s.y - r.y * s.x;
            if (d == 0)
                continue;
            const double u = ((q.x - p.x) * s.y - (q.y - p.y) * s.x) / d;
            const double v = ((q.x - p.x) * r.y - (q.y - p.y) * r.x) / d;
            if (u < 0 || u > 1 || v < 0 || v > 1)
                continue;
            const Point3d hit = p + r * u;
            bool known = false;
            for (const Point3d& f : found)
                known = known || (f - hit).length() < merge;
            if (!known)
                found.push_back(hit);
        }
    }
    return found;
}
}  // namespace

TEST(SplineCrossingsLater, OverlappingSquaresGetCommonKnots) {
    crossing_checks::expectOverlappingSquaresCross();
}

TEST(SplineCrossingsLater, CurvedCrossingsMatchDenseSampling) {
    // The angle bounds the turn of each flattened piece (a segment is halved
    // at most four times): a crossing lies within a few chord heights
    // r (1 - cos(turn / 2)) of the curves' own, which the dense sampling
    // finds.
    const double fiveDegrees = 0.08726646259971647;
    const double thirtyDegrees = 0.5235987755982988;
    const struct {
        const char* what;
        Spline a, b;
        double angle, near;
    } cases[] = {
        {"circles, 5 degrees", ellipse({0, 0, 0}, 5, 5), ellipse({6, 1, 0}, 4, 4), fiveDegrees,
         0.02},
        {"circles, 30 degrees", ellipse({0, 0, 0}, 5, 5), ellipse({6, 1, 0}, 4, 4), thirtyDegrees,
         0.3},
        {"ellipse and arc, other frame", ellipse({0, 0, 0}, 6, 3),
         placed(curvedOpen(), turnedFrame(0.3, 0.5, {0, -1.5, 0})), fiveDegrees, 0.02},
        {"ellipse and circle, four crossings", ellipse({0, 0, 0}, 6, 2), ellipse({0, 0, 0}, 4, 4),
         fiveDegrees, 0.02},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spline a = c.a;
        Spline b = c.b;
        const std::vector<Point3d> expected = bruteCrossings(dense(a), dense(b), 0.01);
        ASSERT_FALSE(expected.empty());
        const IntersectionList found = a.intersect(b, true, kSplineCrossingTolerance, c.angle);
        ASSERT_EQ(found.size(), static_cast<int>(expected.size()));
        for (int i = 0; i < found.size(); ++i) {
            SCOPED_TRACE(i);
            if (i > 0) {
                EXPECT_LE(found[i - 1].t1, found[i].t1);
            }
            const Point3d world = found[i].point * a.Transform;
            double nearest = 1e9;
            for (const Point3d& e : expected)
                nearest = std::min(nearest, (e - world).length());
            EXPECT_LT(nearest, c.near);
            // Both inserted knots lie on the crossing point.
            expectNear(a.knotPoint(found[i].knot1) * a.Transform, world, 1e-9);
            expectNear(b.knotPoint(found[i].knot2) * b.Transform, world, 1e-9);
            EXPECT_EQ(found[i].t1, a.knot(found[i].knot1).parameter);
        }
    }
}

TEST(SplineCrossingsLater, FixedSplinesTakeNoKnots) {
    crossing_checks::expectFixedSplinesTakeNoKnots();
}

TEST(SplineCrossingsLater, NearbyCrossingsByDistance) {
    // A diagonal crossed twice, 0.0008 apart in x and in y (0.00113 in the
    // plane): one record per tolerance disc, not per tolerance square.
    const struct {
        double tolerance;
        int found;
    } cases[] = {{0.001, 2}, {0.0012, 1}};
    for (const auto& c : cases) {
        Spline diagonal = polyline({{0, 0, 0}, {10, 10, 0}});
        Spline zigzag = polyline({{4, 6, 0}, {6, 4, 0}, {4.0016, 6.0016, 0}});
        EXPECT_EQ(diagonal.intersect(zigzag, false, c.tolerance).size(), c.found) << c.tolerance;
    }
}

TEST(SplineCrossingsLater, SharedEndGivesOneRecord) {
    // The open spline starts on the square's corner, where two of the
    // square's segments meet: one record, on the knots already there.
    Spline a = lowerSquare();
    Spline b = polyline({{0, 0, 0}, {-1, -2, 0}, {-3, -2, 0}});
    const IntersectionList crossings = a.intersect(b, true, kSplineCrossingTolerance);
    ASSERT_EQ(crossings.size(), 1);
    expectNear(crossings[0].point, {0, 0, 0}, 0.0);
    EXPECT_EQ(crossings[0].knot1, 0);
    EXPECT_EQ(crossings[0].knot2, 0);
    EXPECT_EQ(a.count(), 4);
    EXPECT_EQ(b.count(), 3);

    // Two open splines meeting end to end.
    Spline c = polyline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    Spline d = polyline({{2, 0, 0}, {3, 1, 0}, {4, 0, 0}});
    const IntersectionList ends = c.intersect(d, false, kSplineCrossingTolerance);
    ASSERT_EQ(ends.size(), 1);
    EXPECT_DOUBLE_EQ(ends[0].t1, 1.0);
    EXPECT_DOUBLE_EQ(ends[0].t2, 0.0);
}

TEST(SplineCrossingsLater, SelfCrossings) {
    crossing_checks::expectSelfCrossings();
}

TEST(SplineCrossingsLater, OtherFrameRoundTrip) {
    crossing_checks::expectOtherFrameRoundTrip();
}

TEST(SplineCrossingsLater, SingularFrameGivesNothing) {
    crossing_checks::expectSingularFrameGivesNothing();
}

TEST(SplineBooleansLater, OverlappingSquares) {
    // Knot by knot: polyline would merge the doubled one.
    const auto doubled = [] {
        Spline s;
        for (const Point3d& p : {Point3d(0, 0, 0), Point3d(0, 0, 0), Point3d(2, 0, 0),
                                 Point3d(2, 2, 0), Point3d(0, 2, 0)})
            s.insertKnotPointer(std::make_unique<Knot>(p, 0.0, 0));
        s.Closed = true;
        s.updateLengths();
        return s;
    };
    boolean_checks::expectOverlappingSquaresCombined(
        doubled,
        {{1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}},
        {{2, 1, 0}, {2, 2, 0}, {1, 2, 0}, {1, 1, 0}});
}

TEST(SplineBooleansLater, RebuiltSplineStaysWithItsShape) {
    for (int operation = 0; operation < 3; ++operation) {
        Shape shape;
        auto owned = std::make_unique<Spline>(lowerSquare());
        Spline* const a = owned.get();
        ASSERT_TRUE(shape.addSpline(owned));
        Spline b = upperSquare();
        ASSERT_TRUE(operation == 2 ? a->merge(b, kSplineCrossingTolerance)
                                   : a->combine(b, operation == 1, kSplineCrossingTolerance));
        EXPECT_EQ(a->owner(), &shape);
        EXPECT_EQ(shape.spline(0), a);
    }
}

TEST(SplineBooleansLater, CrossingBars) {
    // Four crossings: the walk passes both bars twice.
    const struct {
        bool unite;
        std::vector<Point3d> expected;
    } cases[] = {
        {true,
         {{1, -1, 0},
          {3, -1, 0},
          {3, 1, 0},
          {1, 1, 0},
          {1, 3, 0},
          {-1, 3, 0},
          {-1, 1, 0},
          {-3, 1, 0},
          {-3, -1, 0},
          {-1, -1, 0},
          {-1, -3, 0},
          {1, -3, 0}}},
        {false, {{-1, -1, 0}, {1, -1, 0}, {1, 1, 0}, {-1, 1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.unite);
        Spline across = polyline({{-3, -1, 0}, {3, -1, 0}, {3, 1, 0}, {-3, 1, 0}}, true);
        Spline upright = polyline({{-1, -3, 0}, {1, -3, 0}, {1, 3, 0}, {-1, 3, 0}}, true);
        ASSERT_TRUE(across.combine(upright, c.unite, kSplineCrossingTolerance));
        expectPoints(points(across), c.expected, 0.0);
        EXPECT_NEAR(std::abs(sampledArea(across)), c.unite ? 20.0 : 4.0, 1e-9);
    }
}

TEST(SplineBooleansLater, NestedAndDisjointOutlines) {
    // The copy takes the other's outline and style, not its name.
    boolean_checks::expectNestedAndDisjointOutlines(false);
}

TEST(SplineBooleansLater, OutlinesInDifferentFrames) {
    const Matrix3d frameA = turnedFrame(-0.6, 0.8, {3, 1, 0});
    const Matrix3d frameB = turnedFrame(0.4, 2.5, {7, -2, 0});
    // The union keeps this spline's frame; the other is given back.
    Spline a = inFrame(lowerSquare(), frameA);
    Spline b = inFrame(upperSquare(), frameB);
    const std::vector<Point3d> before = points(b);
    ASSERT_TRUE(a.uniteWith(b, kSplineCrossingTolerance));
    EXPECT_EQ(a.Transform.Row3.x, frameA.Row3.x);
    EXPECT_EQ(a.Transform.Row0.y, frameA.Row0.y);
    expectPoints(
        worldPoints(a),
        {{1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}},
        1e-9);
    ASSERT_EQ(b.count(), 6);
    expectNear(b.knotPoint(0), before[0], 1e-9);
    expectNear(b.knotPoint(3), before[2], 1e-9);

    // Without crossings the other's outline is copied where it lies in the
    // world, in this spline's frame.
    Spline inner = inFrame(square(0.5, 0.5, 0.5), frameA);
    Spline outer = inFrame(square(0, 0, 4), frameB);
    const std::vector<Point3d> outerBefore = points(outer);
    ASSERT_TRUE(inner.uniteWith(outer, kSplineCrossingTolerance));
    EXPECT_EQ(inner.Transform.Row3.x, frameA.Row3.x);
    expectPoints(worldPoints(inner), worldPoints(square(0, 0, 4)), 1e-9);
    EXPECT_EQ(points(outer), outerBefore);
}

TEST(SplineBooleansLater, CurvedOutlines) {
    boolean_checks::expectCurvedOutlines(boolean_checks::crossingCircles());
}

TEST(SplineBooleansLater, Refusals) {
    boolean_checks::expectRefusals();
}

TEST(SplineBooleansLater, ToleranceRefusals) {
    boolean_checks::expectToleranceRefusals();
}

TEST(SplineBooleansLater, CrossingsAtKnotsAndSeveralParts) {
    boolean_checks::expectGeosAreas();
}

TEST(SplineBooleansLater, FixedCrossingsAreRefusedIntact) {
    boolean_checks::expectCrossingsWithoutKnotsRefusedIntact();
}

TEST(SplineBooleansLater, MergeTakesTheOthersInsideStretch) {
    boolean_checks::expectMergeTakesTheOthersInsideStretch();
}

TEST(SplineBooleansLater, TouchingSharedAndCoincidingOutlines) {
    outline_checks::expectTouchingOutlines(kSplineCrossingTolerance);
}

TEST(SplineBooleansLater, NoAreaResultGivesBothBackExactlyAcrossFrames) {
    outline_checks::expectNoAreaUndoneAcrossFrames(kSplineCrossingTolerance);
}

TEST(SplineBooleansLater, CoincidingCurvedOutlines) {
    outline_checks::expectCoincidingCurvedOutlines(kSplineCrossingTolerance,
                                                   kSplineCrossingTolerance);
}

TEST(SplineBooleansLater, ResultsLieOnTheirInputs) {
    // The crossings come from 5-degree chords; moved onto both curves they
    // meet the fine tolerance.
    boolean_checks::expectFineResultsOnInputs();
}
