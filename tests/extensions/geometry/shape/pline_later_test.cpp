/*
 * Checks PLine against values worked out by hand: building one from a Spline, source indices,
 * centroid, parameters along the length, and corner offsets. The parameter and offset tests are
 * tables of rows run through one loop, and each row's text is printed on failure to show which
 * case broke. Values such as -7 and -5 are planted in output variables beforehand, so that a call
 * which writes nothing can be told from one which writes a result. Each test builds its own lines,
 * so the tests share no state.
 */
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/math/matrix3d.h"
#include "geometry/shape/pline.h"
#include "geometry/spline/spline.h"

namespace {

// A tolerance of 0.0 demands equal coordinates; the callers pass it where the arithmetic is exact.
void expectPointNear(const Point3d& a, const Point3d& b, double tolerance, const char* what) {
    EXPECT_NEAR(a.x, b.x, tolerance) << what;
    EXPECT_NEAR(a.y, b.y, tolerance) << what;
    EXPECT_NEAR(a.z, b.z, tolerance) << what;
}

TEST(PLineLater, FromASplineWithItsKnotIndices) {
    Spline spline(QVector<Point3d>{{0, 0, 0}, {3, 0, 0}, {3, 4, 0}});
    spline.Transform.setTranslation({10, 0, 1});
    const PLine line(spline);
    ASSERT_EQ(line.size(), 3);
    // Knot (3, 4, 0) plus the shift (10, 0, 1) gives (13, 4, 1).
    expectPointNear(line[2], {13, 4, 1}, 0.0, "through the spline's transform");
    EXPECT_EQ(line.sourceIndex, (QVector<int>{0, 1, 2}));
    EXPECT_EQ(line.flags, 0);
    EXPECT_EQ(line.length(), 7.0);

    // Copies keep the indices; a cyclic shift moves them along.
    PLine copy = line;
    EXPECT_EQ(copy.sourceIndex, line.sourceIndex);
    copy.rotate(1, true);
    EXPECT_EQ(copy.sourceIndex, (QVector<int>{1, 2, 0}));
    expectPointNear(copy[0], line[1], 0.0, "points shift with them");
    // With false the shift runs the other way and wraps at the size: 4 steps on 3 points equal 1,
    // which undoes the rotate above.
    copy.rotate(4, false);
    EXPECT_EQ(copy.sourceIndex, (QVector<int>{0, 1, 2}));

    // Indices that do not match the points are left alone.
    PLine grown = line;
    // Now 4 points stand against 3 indices, so rotate moves the points only, until fillSourceIndex
    // numbers them afresh.
    grown.append({0, 0, 0});
    grown.rotate(1, true);
    EXPECT_EQ(grown.sourceIndex, (QVector<int>{0, 1, 2}));
    grown.fillSourceIndex();
    EXPECT_EQ(grown.sourceIndex, (QVector<int>{0, 1, 2, 3}));

    PLine empty;
    empty.fillSourceIndex();
    EXPECT_TRUE(empty.sourceIndex.isEmpty());
    EXPECT_TRUE(PLine(Spline()).isEmpty());
}

TEST(PLineLater, Centroid) {
    expectPointNear(PLine().centroid(), {}, 0.0, "empty");
    expectPointNear(PLine({{0, 0, 0}, {4, 0, 2}, {2, 6, 1}}).centroid(), {2, 2, 1}, 1e-15, "mean");
}

// One point with the answers of both lookups. They differ by design: nearestParameter ignores
// height when measuring distance, while parameterOf also needs the point to lie on the line in z.
struct ParameterCase {
    const char* what;
    Point3d p;
    double distance;     // nearestParameter
    double nearest;      // its parameter
    bool on;             // parameterOf
    double parameterOf;  // its parameter (-7: untouched)
};

// An L of total length 10, whose second leg climbs: (0,0,0) -> (5,0,0) -> (5,3,4).
TEST(PLineLater, ParametersAlongThePolyline) {
    // Both legs are 5 long in space, so (5, 1.5, 2), halfway up the second, has parameter (5 +
    // 2.5) / 10 = 0.75. The point (5, 1.5, 0) below it gets the same nearest parameter at distance
    // 0, yet is not on the line.
    const PLine line({{0, 0, 0}, {5, 0, 0}, {5, 3, 4}});
    const double tol = 0.01;
    const ParameterCase cases[] = {
        {"first point", {0, 0, 0}, 0, 0, true, 0},
        {"last point", {5, 3, 4}, 0, 1, true, 1},
        {"middle of the first leg", {3, 0, 0}, 0, 0.3, true, 0.3},
        {"on the climbing leg, at its height", {5, 1.5, 2}, 0, 0.75, true, 0.75},
        {"below the climbing leg", {5, 1.5, 0}, 0, 0.75, false, -7},
        {"beside the first leg", {2, 1, 0}, 1, 0.2, false, -7},
        {"close beside it, within the tolerance", {2, 0.005, 0}, 0.005, 0.2, true, 0.2},
        {"nearer to the second leg", {4, 1.5, 2}, 1, 0.75, false, -7},
        {"beyond every segment", {-1, -1, 0}, 10000000, -1, false, -7},
        // Its direction from the start passes as collinear; the distance is
        // still measured to the line.
        {"collinear just off the line", {4, 0.003, 0}, 0.003, 0.4, true, 0.4},
    };
    for (const ParameterCase& c : cases) {
        // Parameters on the line run from 0 to 1, and -1 reports that no segment was found, so -5
        // can only mean nothing was written.
        double nearest = -5;
        EXPECT_NEAR(line.nearestParameter(c.p, nearest, tol), c.distance, 1e-12) << c.what;
        EXPECT_NEAR(nearest, c.nearest, 1e-12) << c.what;
        double parameter = -7;
        EXPECT_EQ(line.parameterOf(c.p, parameter, tol), c.on) << c.what;
        EXPECT_NEAR(parameter, c.parameterOf, 1e-12) << c.what;
    }
}

// A line of zero length has no fraction to compute: a point on it gets parameter 0, and one
// elsewhere gets the same 10000000 and -1 as a point beyond every segment.
TEST(PLineLater, ParametersOfAPointLine) {
    const PLine point({{2, 2, 0}, {2, 2, 0}});
    double parameter = -7;
    EXPECT_TRUE(point.parameterOf({2, 2, 0}, parameter, 0.01));
    EXPECT_EQ(parameter, 0.0);
    EXPECT_EQ(point.nearestParameter({2, 2, 0}, parameter, 0.01), 0.0);
    EXPECT_EQ(parameter, 0.0);
    EXPECT_FALSE(point.parameterOf({3, 2, 0}, parameter, 0.01));
    EXPECT_EQ(point.nearestParameter({3, 2, 0}, parameter, 0.01), 10000000.0);
    EXPECT_EQ(parameter, -1.0);
    EXPECT_FALSE(PLine().parameterOf({0, 0, 0}, parameter, 0.01));
}

struct OffsetCase {
    const char* what;
    QVector<Point3d> points;
    double distance;
    bool closed;
    QVector<Point3d> expected;
};

// A corner moves by distance / sin(half its angle): 0.5 / sin 30 = 1 for the 60 degree corner,
// landing on (sqrt(3) / 2, 0.5). A positive distance moves into the corner's inner side whichever
// way the path turns; the square turns left, the 60 degree corner right.
TEST(PLineLater, OffsetMovesCornersAlongTheirBisectors) {
    const QVector<Point3d> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    const OffsetCase cases[] = {
        {"closed square inwards",
         square,
         0.1,
         true,
         {{0.1, 0.1, 0}, {0.9, 0.1, 0}, {0.9, 0.9, 0}, {0.1, 0.9, 0}}},
        {"closed square outwards",
         square,
         -0.1,
         true,
         {{-0.1, -0.1, 0}, {1.1, -0.1, 0}, {1.1, 1.1, 0}, {-0.1, 1.1, 0}}},
        {"open: the ends stay",
         square,
         0.1,
         false,
         {{0, 0, 0}, {0.9, 0.1, 0}, {0.9, 0.9, 0}, {0, 1, 0}}},
        {"a straight run stays",
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}},
         0.5,
         false,
         {{0, 0, 0}, {1, 0, 0}, {2, 0, 0}}},
        {"a 60 degree corner moves twice as far",
         {{2, 0, 0}, {0, 0, 0}, {1, std::sqrt(3.0), 0}},
         0.5,
         false,
         {{2, 0, 0}, {std::sqrt(3.0) / 2, 0.5, 0}, {1, std::sqrt(3.0), 0}}},
        {"a spike back onto itself stays",
         {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}},
         0.5,
         false,
         {{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}},
        {"a single point", {{4, 5, 6}}, 1, true, {{4, 5, 6}}},
        {"no points", {}, 1, true, {}},
    };
    for (const OffsetCase& c : cases) {
        PLine line(c.points);
        // Flags and indices are set first so that the checks below prove offset drops them, rather
        // than finding them unset from the start.
        line.addFlags(Flag::Selected);
        line.fillSourceIndex();
        const PLine moved = line.offset(c.distance, c.closed);
        ASSERT_EQ(moved.size(), c.expected.size()) << c.what;
        for (int i = 0; i < moved.size(); ++i)
            expectPointNear(moved[i], c.expected[i], 1e-12, c.what);
        EXPECT_EQ(moved.flags, 0) << c.what;
        EXPECT_TRUE(moved.sourceIndex.isEmpty()) << c.what;
    }
}

}  // namespace
