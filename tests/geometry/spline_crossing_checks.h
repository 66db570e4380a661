// Checks the crossing tests of both spline generations run: where two
// overlapping squares cross, which splines take knots there, a spline
// crossing itself, and splines in other frames.
#pragma once

#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/curves/intersection_list.h"
#include "tests/geometry/spline_fixtures.h"

namespace crossing_checks {

// The crossing tolerance the crossing and boolean checks pass to the splines.
constexpr double kSplineCrossingTolerance = 0.001;

inline Spline square(double x0, double y0, double size) {
    return spline_test::polyline(
        {{x0, y0, 0}, {x0 + size, y0, 0}, {x0 + size, y0 + size, 0}, {x0, y0 + size, 0}}, true);
}
// The two overlapping squares: this one (0,0)-(2,2), the other (1,1)-(3,3).
inline Spline lowerSquare() {
    return square(0, 0, 2);
}
inline Spline upperSquare() {
    return square(1, 1, 2);
}

inline std::vector<Point3d> points(const Spline& s) {
    std::vector<Point3d> result;
    for (int i = 0; i < s.count(); ++i)
        result.push_back(s.knotPoint(i));
    return result;
}

// Knot points through the spline's Transform.
inline std::vector<Point3d> worldPoints(const Spline& s) {
    std::vector<Point3d> result;
    for (int i = 0; i < s.count(); ++i)
        result.push_back(s.knotPoint(i) * s.Transform);
    return result;
}

inline void expectPoints(const std::vector<Point3d>& actual, const std::vector<Point3d>& expected,
                         double tolerance) {
    ASSERT_EQ(actual.size(), expected.size()) << "knot count";
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(i);
        spline_test::expectNear(actual[i], expected[i], tolerance);
    }
}

inline Matrix3d turnedFrame(double angle, double scale, const Point3d& origin) {
    const double c = std::cos(angle) * scale, s = std::sin(angle) * scale;
    return Matrix3d({c, s, 0}, {-s, c, 0}, {0, 0, scale}, origin);
}

// The spline re-framed into `frame` without moving it in the world.
inline Spline inFrame(Spline s, const Matrix3d& frame) {
    s.setTransform(frame);
    s.updateLengths();
    return s;
}

// The squares cross at (2, 1), 3/8 along this one and 1/8 along the other,
// and at (1, 2), 5/8 and 7/8 along: records by t1, each crossing a knot
// in both when inserting.
inline void expectOverlappingSquaresCross() {
    Spline a = lowerSquare();
    Spline b = upperSquare();
    const IntersectionList found = a.intersect(b, false, kSplineCrossingTolerance);
    ASSERT_EQ(found.size(), 2);
    spline_test::expectNear(found[0].point, {2, 1, 0}, 1e-12);
    spline_test::expectNear(found[1].point, {1, 2, 0}, 1e-12);
    EXPECT_NEAR(found[0].t1, 3.0 / 8, 1e-12);
    EXPECT_NEAR(found[0].t2, 1.0 / 8, 1e-12);
    EXPECT_NEAR(found[1].t1, 5.0 / 8, 1e-12);
    EXPECT_NEAR(found[1].t2, 7.0 / 8, 1e-12);
    EXPECT_EQ(found[0].knot1, -1);
    EXPECT_EQ(found[0].knot2, -1);
    EXPECT_EQ(a.count(), 4) << "no knots without the insert flag";

    // The other way round the records still come by t1.
    const IntersectionList reversed = b.intersect(a, false, kSplineCrossingTolerance);
    ASSERT_EQ(reversed.size(), 2);
    EXPECT_LT(reversed[0].t1, reversed[1].t1);
    spline_test::expectNear(reversed[0].point, {2, 1, 0}, 1e-12);

    const IntersectionList crossings = a.intersect(b, true, kSplineCrossingTolerance);
    ASSERT_EQ(crossings.size(), 2);
    expectPoints(points(a), {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {2, 2, 0}, {1, 2, 0}, {0, 2, 0}},
                 0.0);
    expectPoints(points(b), {{1, 1, 0}, {2, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}, {1, 2, 0}},
                 0.0);
    EXPECT_EQ(crossings[0].knot1, 2);
    EXPECT_EQ(crossings[0].knot2, 1);
    EXPECT_EQ(crossings[1].knot1, 4);
    EXPECT_EQ(crossings[1].knot2, 5);
    EXPECT_EQ(crossings[1].t1, a.knot(4).parameter);
    EXPECT_EQ(crossings[1].t2, b.knot(5).parameter);
}

// A Fixed spline takes no knots at the crossings, the other still does.
inline void expectFixedSplinesTakeNoKnots() {
    const struct {
        int flagsA, flagsB;
        int countA, countB;
        bool knot1, knot2;
    } cases[] = {
        {0, Flag::Fixed, 6, 4, true, false},
        {Flag::Fixed, 0, 4, 6, false, true},
        {Flag::Fixed, Flag::Fixed, 4, 4, false, false},
    };
    for (const auto& c : cases) {
        Spline a = lowerSquare();
        Spline b = upperSquare();
        a.flags = c.flagsA;
        b.flags = c.flagsB;
        const IntersectionList crossings = a.intersect(b, true, kSplineCrossingTolerance);
        ASSERT_EQ(crossings.size(), 2);
        EXPECT_EQ(a.count(), c.countA);
        EXPECT_EQ(b.count(), c.countB);
        for (const Intersection& hit : crossings) {
            EXPECT_EQ(hit.knot1 >= 0, c.knot1);
            EXPECT_EQ(hit.knot2 >= 0, c.knot2);
        }
    }
}

inline void expectSelfCrossings() {
    // Both passes insert into the one spline, and every index must still name
    // a knot at its crossing: in the open line with two loops the second
    // pass inserts before the first loop's knot1 of the second crossing.
    const struct {
        const char* what;
        Spline spline;
        std::vector<Point3d> crossings;
    } cases[] = {
        {"closed figure eight",
         spline_test::polyline({{0, 0, 0}, {2, 2, 0}, {2, 0, 0}, {0, 2, 0}}, true),
         {{1, 1, 0}}},
        {"two loops",
         spline_test::polyline(
             {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}, {1, -1, 0}, {4, -1, 0}, {4, 0.5, 0}, {3, -2, 0}}),
         {{1.5, 0, 0}, {3.4, -1, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spline s = c.spline;
        const IntersectionList crossings = s.intersect(s, true, kSplineCrossingTolerance);
        ASSERT_EQ(crossings.size(), static_cast<int>(c.crossings.size()));
        EXPECT_EQ(s.count(), c.spline.count() + 2 * crossings.size());
        for (int i = 0; i < crossings.size(); ++i) {
            spline_test::expectNear(crossings[i].point, c.crossings[i], 1e-9);
            spline_test::expectNear(s.knotPoint(crossings[i].knot1), c.crossings[i], 1e-9);
            spline_test::expectNear(s.knotPoint(crossings[i].knot2), c.crossings[i], 1e-9);
            EXPECT_NE(crossings[i].knot1, crossings[i].knot2);
        }
    }

    // Neighbouring segments meet at a knot, the closing and the first too:
    // a plain outline does not cross itself.
    Spline plain = lowerSquare();
    EXPECT_TRUE(plain.intersect(plain, true, kSplineCrossingTolerance).isEmpty());
    EXPECT_EQ(plain.count(), 4);
}

// The other spline is taken into this one's frame for the search and given
// back where it was, with the crossing knots in its own frame.
inline void expectOtherFrameRoundTrip() {
    const struct {
        Matrix3d frameA, frameB;
        double tolerance;
    } cases[] = {
        {Matrix3d(), turnedFrame(0.5, 2.0, {5, -3, 1}), 1e-9},
        {turnedFrame(-1.2, 0.5, {1, 2, 0}), turnedFrame(0.3, 3.0, {-4, 0, 0}), 1e-9},
        // Equal frames are not moved at all.
        {turnedFrame(0.7, 1.5, {2, 2, 0}), turnedFrame(0.7, 1.5, {2, 2, 0}), 0.0},
    };
    for (const auto& c : cases) {
        Spline a = inFrame(lowerSquare(), c.frameA);
        Spline b = inFrame(upperSquare(), c.frameB);
        const std::vector<Point3d> before = points(b);
        EXPECT_EQ(a.intersect(b, false, kSplineCrossingTolerance).size(), 2);
        expectPoints(points(b), before, c.tolerance);

        const IntersectionList crossings = a.intersect(b, true, kSplineCrossingTolerance);
        ASSERT_EQ(crossings.size(), 2);
        ASSERT_EQ(b.count(), 6);
        for (int i : {0, 2, 3, 4})
            spline_test::expectNear(b.knotPoint(i), before[i - (i > 1 ? 1 : 0)], c.tolerance);
        // The records' points are in this spline's frame, the inserted knots in
        // the other's.
        spline_test::expectNear(crossings[0].point * c.frameA, Point3d(2, 1, 0), 1e-9);
        spline_test::expectNear(b.knotPoint(crossings[0].knot2) * c.frameB, Point3d(2, 1, 0), 1e-9);
    }
}

// The overlapping squares with the singular frame `flat` on this one, then
// on the other, handed to `operation`: neither spline may move.
template <typename Operation>
void expectSingularFrameMovesNothing(const Matrix3d& flat, const Operation& operation) {
    for (bool onThis : {true, false}) {
        SCOPED_TRACE(onThis ? "on this spline" : "on the other");
        Spline a = lowerSquare();
        Spline b = upperSquare();
        (onThis ? a : b).Transform = flat;
        operation(a, b);
        EXPECT_EQ(points(a), points(lowerSquare()));
        EXPECT_EQ(points(b), points(upperSquare()));
    }
}

// A frame that cannot be inverted on either spline: no crossings.
inline void expectSingularFrameGivesNothing() {
    Matrix3d flat;
    flat.Row1 = Point3d();
    expectSingularFrameMovesNothing(flat, [](Spline& a, Spline& b) {
        EXPECT_TRUE(a.intersect(b, true, kSplineCrossingTolerance).isEmpty());
    });
}

}  // namespace crossing_checks
