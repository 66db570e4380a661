// Crossings of two splines, and the union, intersection and merge of closed
// outlines built on them.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/math/angles.h"
#include "tests/geometry/outline_boolean_checks.h"
#include "tests/geometry/spline_boolean_checks.h"
#include "tests/geometry/spline_crossing_checks.h"
#include "tests/geometry/spline_fixtures.h"

using namespace boolean_checks;
using namespace crossing_checks;
using namespace spline_test;

TEST(SplineCrossings, OverlappingSquaresGetCommonKnots) {
    crossing_checks::expectOverlappingSquaresCross();
}

TEST(SplineCrossings, FixedSplinesTakeNoKnots) {
    crossing_checks::expectFixedSplinesTakeNoKnots();
}

TEST(SplineCrossings, NearbyCrossingsAreReportedOnce) {
    // An open zigzag crossing the square's right edge at (2, 1) and 0.0005 above.
    const struct {
        // Both crossings lie on x = 2, at y = 1 and y = 1.0005, so they are 0.0005 apart. A
        // tolerance of 0.001 takes them for one crossing, while 0.0001 keeps them as two.
        double tolerance;
        int found;
    } cases[] = {{0.001, 1}, {0.0001, 2}};
    for (const auto& c : cases) {
        // Both splines are built anew for each tolerance, so that nothing one intersect call does
        // to them can change the next count.
        Spline a = lowerSquare();
        Spline zigzag = polyline({{1, 1, 0}, {3, 1, 0}, {1, 1.001, 0}});
        EXPECT_EQ(a.intersect(zigzag, false, c.tolerance).size(), c.found) << c.tolerance;
    }
}

TEST(SplineCrossings, SelfCrossings) {
    crossing_checks::expectSelfCrossings();
}

TEST(SplineCrossings, OtherFrameRoundTrip) {
    crossing_checks::expectOtherFrameRoundTrip();
}

TEST(SplineCrossings, SingularFrameGivesNothing) {
    crossing_checks::expectSingularFrameGivesNothing();
}

TEST(SplineBooleans, OverlappingSquares) {
    // Both expected outlines start at the crossing (2, 1). The union follows the upper square
    // round to (1, 2) and returns along the lower one through (0, 0). The intersection goes
    // through the upper square's corner (1, 1) to (1, 2) and back over the lower square's corner
    // (2, 2).
    boolean_checks::expectOverlappingSquaresCombined(
        [] {
            // The corner (0, 0, 0) is given twice in a row, yet the expected union lists it once:
            // a repeated point must not show up in the result.
            return polyline({{0, 0, 0}, {0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0, 2, 0}}, true);
        },
        {{2, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}},
        {{2, 1, 0}, {1, 1, 0}, {1, 2, 0}, {2, 2, 0}});
}

TEST(SplineBooleans, NestedAndDisjointOutlines) {
    boolean_checks::expectNestedAndDisjointOutlines(true);
}

TEST(SplineBooleans, UnionAcrossFrames) {
    const Matrix3d frame = turnedFrame(0.4, 2.5, {7, -2, 0});
    Spline a = lowerSquare();
    Spline b = inFrame(upperSquare(), frame);
    // Taken before the union, because uniteWith also puts the crossings into b as knots.
    const std::vector<Point3d> before = points(b);
    ASSERT_TRUE(a.uniteWith(b, kSplineCrossingTolerance));
    expectPoints(
        points(a),
        {{2, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}, {1, 2, 0}, {0, 2, 0}, {0, 0, 0}, {2, 0, 0}},
        1e-9);
    // Four corners and two crossings make six knots. One crossing falls between corners 0 and 1,
    // so the old corner 2 is now knot 3. Both are compared in b's own frame, which has to stay as
    // it was.
    ASSERT_EQ(b.count(), 6);
    expectNear(b.knotPoint(0), before[0], 1e-9);
    expectNear(b.knotPoint(3), before[2], 1e-9);

    // Without crossings a copy of the other takes its frame along.
    Spline inner = square(0.5, 0.5, 0.5);
    Spline outer = inFrame(square(0, 0, 4), frame);
    const std::vector<Point3d> outerBefore = points(outer);
    ASSERT_TRUE(inner.uniteWith(outer, kSplineCrossingTolerance));
    EXPECT_EQ(inner.count(), 4);
    for (int i = 0; i < 4; ++i)
        expectNear(inner.knotPoint(i), outerBefore[i], 1e-9);
    // The knots copied into inner are still in outer's local coordinates, so they are only in the
    // right place if the frame came with them.
    EXPECT_EQ(inner.Transform.Row3.x, frame.Row3.x);
}

TEST(SplineBooleans, Refusals) {
    boolean_checks::expectRefusals();
}

TEST(SplineBooleans, ToleranceRefusals) {
    boolean_checks::expectToleranceRefusals();
}

TEST(SplineBooleans, CrossingsAtKnotsAndSeveralParts) {
    boolean_checks::expectGeosAreas();
}

TEST(SplineBooleans, CrossingsWithoutKnotsAreRefusedIntact) {
    boolean_checks::expectCrossingsWithoutKnotsRefusedIntact();
}

TEST(SplineBooleans, MergeTakesTheOthersInsideStretch) {
    boolean_checks::expectMergeTakesTheOthersInsideStretch();

    // Without crossings there is no stretch to take.
    Spline far = square(10, 10, 1);
    Spline e = lowerSquare();
    EXPECT_FALSE(e.merge(far, kSplineCrossingTolerance));
    // Compared without a tolerance: a refused merge must leave the knots exactly as they were.
    EXPECT_EQ(points(e), points(lowerSquare()));
}

namespace {
// The area common to (or covered by) an axis-aligned ellipse about the origin
// and a circle, by vertical strips.
double scanlineArea(double rx, double ry, const Point3d& centre, double r, bool unite) {
    // The range spans both shapes, so it serves the union as well as the overlap. For the 6 by 3
    // ellipse and the circle of radius 4 at x = 3 it runs from -6 to 7.
    const double x0 = std::min(-rx, centre.x - r), x1 = std::max(rx, centre.x + r);
    const int strips = 400000;
    const double h = (x1 - x0) / strips;
    double sum = 0;
    for (int i = 0; i < strips; ++i) {
        const double x = x0 + (i + 0.5) * h;
        // Half the ellipse's height at x, or -1 where the strip misses it. The test also keeps the
        // square root's argument positive.
        const double e = std::abs(x) < rx ? ry * std::sqrt(1 - x * x / (rx * rx)) : -1;
        const double dx = x - centre.x;
        const double c = std::abs(dx) < r ? std::sqrt(r * r - dx * dx) : -1;
        // Each shape covers one interval of y in a strip, so the overlap is the lower top minus
        // the higher bottom. At x = 0 the 6 by 3 ellipse spans -3 to 3 and the circle at (3, 2)
        // about -0.65 to 4.65, which share about 3.65.
        const double both =
            e < 0 || c < 0 ? 0.0
                           : std::max(0.0, std::min(e, centre.y + c) - std::max(-e, centre.y - c));
        // The clamps turn the -1 of a missed shape into no height. The overlap is in both heights,
        // so the union takes it off once.
        sum += unite ? std::max(e, 0.0) * 2 + std::max(c, 0.0) * 2 - both : both;
    }
    return sum * h;
}
}  // namespace

TEST(SplineBooleans, CurvedOutlines) {
    // The distance is that between centres (0, 0) and (6, 1), the root of 36 + 1. The case ten
    // times larger has its centres at (0, 0) and (60, 10), so its area is 100 times this lens.
    const double lens = lensArea(5, 4, std::sqrt(37.0));
    std::vector<boolean_checks::CurvedCase> cases = boolean_checks::crossingCircles();
    cases.insert(cases.end(),
                 {
                     {"ten times larger", ellipse({0, 0, 0}, 50, 50), ellipse({60, 10, 0}, 40, 40),
                      false, 100 * lens},
                     {"two circles r 5, 3 apart, union", ellipse({0, 0, 0}, 5, 5),
                      ellipse({3, 0, 0}, 5, 5), true, 50 * Angle::kPi - lensArea(5, 5, 3)},
                     {"ellipse and circle, intersection", ellipse({0, 0, 0}, 6, 3),
                      ellipse({3, 2, 0}, 4, 4), false, scanlineArea(6, 3, {3, 2, 0}, 4, false)},
                     {"ellipse and circle, union", ellipse({0, 0, 0}, 6, 3),
                      ellipse({3, 2, 0}, 4, 4), true, scanlineArea(6, 3, {3, 2, 0}, 4, true)},
                 });
    boolean_checks::expectCurvedOutlines(cases);
}

TEST(SplineBooleans, TouchingSharedAndCoincidingOutlines) {
    outline_checks::expectTouchingOutlines(kSplineCrossingTolerance);
}

TEST(SplineBooleans, NoAreaResultGivesBothBackExactlyAcrossFrames) {
    outline_checks::expectNoAreaUndoneAcrossFrames(kSplineCrossingTolerance);
}

TEST(SplineBooleans, CoincidingCurvedOutlines) {
    outline_checks::expectCoincidingCurvedOutlines(kSplineCrossingTolerance,
                                                   kSplineCrossingTolerance);
}

TEST(SplineBooleans, ResultsLieOnTheirInputs) {
    boolean_checks::expectFineResultsOnInputs();
}
