// Arc fitting over runs of knots and fillets at flagged corners.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/curves/arc_runs.h"
#include "geometry/math/angles.h"
#include "geometry/shape/shape.h"
#include "tests/geometry/d_outline_fixtures.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
using Angle::kPi;
constexpr double kHandleFactor = 0.3512779950446423;

// n knots at the given angles (degrees) on the circle of radius r about c.
std::vector<Point3d> onCircle(const Point3d& c, double r, std::initializer_list<double> degrees) {
    std::vector<Point3d> points;
    for (double d : degrees) {
        const double a = d * kPi / 180.0;
        points.push_back(c + Point3d(r * std::cos(a), r * std::sin(a), 0.0));
    }
    return points;
}

// Knots of the given type at every 45 degrees from `from` to `to` on the
// circle of radius r about c, with handles along the circle.
Spline onCircleKnots(const Point3d& c, double r, int from, int to, int type, bool closed) {
    const double h = kHandleFactor * r * kPi / 4;
    Spline s;
    for (int d = from; d <= to; d += 45) {
        const double a = d * kPi / 180.0;
        const Point3d tangent(-std::sin(a), std::cos(a), 0);
        Knot k =
            smoothKnot(c + Point3d(r * std::cos(a), r * std::sin(a), 0), tangent * -h, tangent * h);
        k.type = type;
        s.insertKnot(k);
    }
    s.Closed = closed;
    s.updateLengths();
    return s;
}

// Every curve point between knots `from` and `to` lies on the circle.
void expectOnCircle(Spline& s, int from, int to, const Point3d& centre, double r) {
    const double t0 = s.knot(from).parameter;
    const double t1 = to < s.count() ? s.knot(to).parameter : 1.0;
    for (int step = 0; step <= 8; ++step) {
        const double t = t0 + (t1 - t0) * step / 8.0;
        EXPECT_NEAR((s.pointAt(t) - centre).length(), r, 0.004 * r) << "t " << t;
    }
}
}  // namespace

TEST(ArcRuns, RingIndicesAndRelativeDifference) {
    struct Row {
        int a, b, n, mid;
    };
    const Row rows[] = {{3, 1, 6, 5}, {0, 3, 6, 2}, {0, 2, 8, 1}, {0, 1, 8, 1},
                        {4, 2, 6, 0}, {5, 5, 6, 5}, {7, 0, 8, 0}, {1, 2, 0, 0}};
    for (const Row& r : rows) {
        EXPECT_EQ(ringMidIndex(r.a, r.b, r.n), r.mid) << r.a << " " << r.b << " " << r.n;
    }
    struct Diff {
        double a, b, expected;
    };
    const Diff diffs[] = {{2, 4, 0.5}, {4, 2, 0.5}, {3, 3, 0}, {0, 0, 0}, {0, 5, 1}, {10, 9, 0.1}};
    for (const Diff& d : diffs) {
        EXPECT_NEAR(relativeDifference(d.a, d.b), d.expected, 1e-15) << d.a << " " << d.b;
    }
}

TEST(ArcRuns, ArcIndicesByKnotAndRange) {
    QVector<Arc3d> arcs(2);
    arcs[0].setKnots(2, 3, 5);
    arcs[1].setKnots(5, 7, 1);  // wraps round a ring of 8
    struct Row {
        int knot, containing, withKnot;
    };
    const Row rows[] = {{2, 0, 0},  {4, 0, -1}, {5, 1, 0},  {7, 1, 1},
                        {0, 1, -1}, {1, -1, 1}, {9, -1, -1}};
    for (const Row& r : rows) {
        EXPECT_EQ(arcIndexContaining(arcs, r.knot, 8), r.containing) << r.knot;
        EXPECT_EQ(arcIndexWithKnot(arcs, r.knot), r.withKnot) << r.knot;
    }
    EXPECT_EQ(arcIndexContaining(arcs, 3, 0), -1);
    EXPECT_EQ(arcIndexWithKnot(QVector<Arc3d>(), 0), -1);
}

TEST(SplineFitArcs, EightKnotsOnACircleBecomeOneCircle) {
    const Point3d centre(3, -2, 1);
    for (bool checkShape : {false, true}) {
        SCOPED_TRACE(checkShape ? "shape checked" : "knots only");
        Shape owner;
        owner.addSpline(
            std::make_unique<Spline>(onCircleKnots(centre, 10, 0, 315, Knot::Automatic, true)));
        Spline& s = *owner.spline(0);
        s.Name = QStringLiteral("ring");
        ASSERT_TRUE(s.fitArcs(2, 0.05, false, checkShape, false, false, 0, false, 0));
        ASSERT_EQ(s.count(), 4);
        EXPECT_TRUE(s.Closed);
        EXPECT_EQ(s.owner(), &owner);
        EXPECT_EQ(s.Name, QStringLiteral("ring"));
        expectNear(s.boxCenter(), centre, 1e-9);
        expectOnCircle(s, 0, 4, centre, 10);
        EXPECT_NEAR(s.length(), 2 * kPi * 10, 0.01);
    }
}

// Knots on a circle whose handles are three times too long: every knot test
// passes, but the curve between the knots bulges far off the circle. The
// shape check sees it and refuses the fit, leaving the knots; without it one
// arc runs through every knot, but the segment closing the ring is no part
// of the circle, so it stays as it was and the spline is no circle.
TEST(SplineFitArcs, TheShapeCheckRefusesACurveOffTheCircleThroughItsKnots) {
    const Point3d centre(3, -2, 1);
    for (bool checkShape : {false, true}) {
        SCOPED_TRACE(checkShape ? "shape checked" : "knots only");
        Spline s = onCircleKnots(centre, 10, 0, 315, Knot::Aligned, true);
        for (int i = 0; i < s.count(); ++i) {
            Knot& k = s.knot(i);
            k.inVec = k.point + (k.inVec - k.point) * 3.0;
            k.outVec = k.point + (k.outVec - k.point) * 3.0;
        }
        s.updateLengths();
        const Spline original = s;
        EXPECT_EQ(s.fitArcs(2, 0.05, false, checkShape, false, false, 0, false, 0), !checkShape);
        if (!checkShape) {
            ASSERT_EQ(s.count(), 3);
            for (int i = 0; i < 3; ++i) {
                EXPECT_NEAR((s.knotPoint(i) - centre).length(), 10, 1e-9);
            }
            expectSame(s.knot(2).outVec, original.knot(7).outVec);
            expectSame(s.knot(0).inVec, original.knot(0).inVec);
            continue;
        }
        ASSERT_EQ(s.count(), original.count());
        for (int i = 0; i < s.count(); ++i) {
            expectSame(s.knotPoint(i), original.knotPoint(i));
            expectSame(s.knot(i).inVec, original.knot(i).inVec);
            expectSame(s.knot(i).outVec, original.knot(i).outVec);
        }
    }
}

TEST(SplineFitArcs, ACircleTooSmallToBuildIsLeftWhereItIs) {
    const Point3d centre(3, -2, 1);
    Spline s = onCircleKnots(centre, 0.0005, 0, 315, Knot::Automatic, true);
    const Spline original = s;
    EXPECT_FALSE(s.fitArcs(2, 0.05, false, false, false, false, 0, false, 0));
    ASSERT_EQ(s.count(), original.count());
    for (int i = 0; i < s.count(); ++i) {
        expectNear(s.knotPoint(i), original.knotPoint(i), 1e-12);
    }
}

TEST(SplineFitArcs, CornerKnotsGiveNoArcUnlessKnotChecksAreSkipped) {
    const auto hexagon = onCircle({0, 0, 0}, 5, {0, 60, 120, 180, 240, 300});
    for (bool skip : {false, true}) {
        SCOPED_TRACE(skip ? "checks skipped" : "checked");
        Spline s;
        for (const Point3d& p : hexagon) {
            s.addPoint(p);
        }
        s.Closed = true;
        s.updateLengths();
        EXPECT_EQ(s.fitArcs(2, 0.05, false, false, skip, false, 0, false, 0), skip);
        // Skipping the checks, an arc runs through every knot; the chord
        // closing the ring is no part of the circle and stays.
        EXPECT_EQ(s.count(), skip ? 3 : 6);
        EXPECT_TRUE(s.segment(s.count() - 1).isStraight());
    }
}

TEST(SplineFitArcs, PreparationRunsOnlyForAtLeastOneSegmentPerArc) {
    struct Row {
        int segments;
        int knotsAfter;
    };
    for (const Row& r : {Row{0, 4}, Row{-1, 4}, Row{1, 3}}) {
        Spline s = polyline({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}});
        EXPECT_FALSE(s.fitArcs(r.segments, 0.05, false, false, false, false, 0, false, 0));
        EXPECT_EQ(s.count(), r.knotsAfter) << r.segments;
    }
}

TEST(SplineFitArcs, LimitsAndFlagsRestrictTheArcs) {
    struct Row {
        const char* name;
        bool limitRadius;
        double maxRadius;
        bool flaggedOnly;
        int flaggedKnots;
        bool fitted;
    };
    const Row rows[] = {
        {"radius under the limit", true, 11, false, 0, true},
        {"radius over the limit", true, 9, false, 0, false},
        {"all knots flagged", false, 0, true, 8, true},
        {"no knot flagged", false, 0, true, 0, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Spline s = onCircleKnots({0, 0, 0}, 10, 0, 315, Knot::Automatic, true);
        for (int i = 0; i < r.flaggedKnots; ++i) {
            s.knot(i).addFlags(Flag::Selected);
        }
        EXPECT_EQ(
            s.fitArcs(2, 0.05, r.flaggedOnly, false, false, r.limitRadius, r.maxRadius, false, 0),
            r.fitted);
    }
}

// Knots on 315 degrees of a circle, the first a corner that no arc may start
// from: the arc found over the others must not wrap round to the first knot.
TEST(SplineFitArcs, NoArcBridgesTheEndsOfAnOpenSpline) {
    const double r = 10;
    Spline s = onCircleKnots({0, 0, 0}, r, 0, 315, Knot::Aligned, false);
    const auto points = onCircle({0, 0, 0}, r, {0, 315});
    s.knot(0).type = Knot::Corner;
    s.knot(0).resetHandles();
    s.updateLengths();
    Shape owner;
    owner.addSpline(std::make_unique<Spline>(s));
    Spline& fitted = *owner.spline(0);
    ASSERT_TRUE(fitted.fitArcs(3, 0.05, false, false, false, false, 0, false, 0));
    EXPECT_FALSE(fitted.Closed);
    EXPECT_EQ(fitted.owner(), &owner);
    expectNear(fitted.firstPoint(), points.front(), 1e-9);
    expectNear(fitted.lastPoint(), points.back(), 1e-6);
    // The first segment as it was, from the corner to the knot at 45 degrees
    // whose handle stays, then 270 degrees of arc in three quarter pieces
    // with handles kHandleFactor * r * sweep long; a bridge would add the
    // whole run again.
    const double a = kPi / 4;
    const Point3d p45(r * std::cos(a), r * std::sin(a), 0), t45(-std::sin(a), std::cos(a), 0);
    const double hq = kHandleFactor * r * kPi / 2;
    const double expected =
        curve_fixtures::bernsteinLength(
            {{r, 0, 0}, {r, 0, 0}, p45 - t45 * (kHandleFactor * r * a), p45}) +
        3 * curve_fixtures::bernsteinLength({{r, 0, 0}, {r, hq, 0}, {hq, r, 0}, {0, r, 0}});
    EXPECT_NEAR(fitted.length(), expected, 1e-4 * expected);
}

// A closed D: knots on the circle at 0, 45 and 90 degrees and at 225, 270 and
// 315, a straight chord from 90 to 225. Two arcs are found, the second ending
// where the first begins, and the chord is kept between them.
TEST(SplineFitArcs, ArcsAndTheRunBetweenThemOnAClosedSpline) {
    const double r = 10;
    Spline s = onCircleKnots({0, 0, 0}, r, 0, 90, Knot::Aligned, false);
    const Spline back = onCircleKnots({0, 0, 0}, r, 225, 315, Knot::Aligned, false);
    for (int i = 0; i < back.count(); ++i) {
        s.insertKnot(back.knot(i));
    }
    s.knot(2).outVec = s.knotPoint(2);
    s.knot(3).inVec = s.knotPoint(3);
    s.Closed = true;
    s.updateLengths();
    ASSERT_TRUE(s.fitArcs(2, 0.05, false, false, false, false, 0, false, 0));
    EXPECT_TRUE(s.Closed);
    ASSERT_EQ(s.count(), 5);
    expectNear(s.firstPoint(), {r, 0, 0}, 1e-9);
    for (int i = 0; i < s.count(); ++i) {
        EXPECT_NEAR(s.knotPoint(i).length(), r, 1e-9) << i;
    }
    const double chord = 2 * r * std::sin(67.5 * kPi / 180);
    // The join at 90 degrees becomes an Automatic knot whose out handle points
    // a third of the way to the knot at 225, so the piece between the arcs
    // bows out of the chord: 1.3e-3 over the chord and the arcs.
    EXPECT_NEAR(s.length(), chord + r * 1.25 * kPi, 2.5e-3 * s.length());
    expectOnCircle(s, 0, 2, {0, 0, 0}, r);
    expectOnCircle(s, 3, 5, {0, 0, 0}, r);
}

TEST(SplineCornerFillets, QuarterCircleBetweenAFlaggedKnotAndItsSuccessor) {
    // F = G = 5: a knot is inserted on the flagged one, then the fillet.
    Spline s = polyline({{0, 0, 0}, {5, 0, 0}, {10, 5, 0}, {10, 10, 0}});
    s.knot(1).addFlags(Flag::Selected);
    s.smoothFlaggedCorners(Flag::Selected);
    const double h = kHandleFactor * 5 * kPi / 4;
    ASSERT_EQ(s.count(), 6);
    const Point3d points[] = {{0, 0, 0},  {5, 0, 0},
                              {5, 0, 0},  {8.535533905932738, 1.4644660940672627, 0},
                              {10, 5, 0}, {10, 10, 0}};
    for (int i = 0; i < 6; ++i) {
        expectNear(s.knotPoint(i), points[i], 1e-12);
        EXPECT_EQ(s.knot(i).flags, 0) << i;
    }
    expectSame(s.knot(1).outVec, {5, 0, 0});
    expectNear(s.knot(2).outVec, {5 + h, 0, 0}, 1e-12);
    expectNear(s.knot(3).inVec - s.knotPoint(3), {-0.9754293817089502, -0.9754293817089502, 0},
               1e-12);
    expectNear(s.knot(3).outVec - s.knotPoint(3), {0.9754293817089502, 0.9754293817089502, 0},
               1e-12);
    expectNear(s.knot(4).inVec, {10, 5 - h, 0}, 1e-12);
    EXPECT_EQ(s.knot(2).type, Knot::Aligned);
    EXPECT_EQ(s.knot(4).type, Knot::Aligned);
    expectOnCircle(s, 2, 4, {5, 5, 0}, 5);
}

TEST(SplineCornerFillets, TheNearerKnotIsMatchedOnTheOtherSide) {
    struct Row {
        const char* name;
        Point3d second, third;       // the knots around the corner (10, 0)
        std::vector<Point3d> knots;  // afterwards
        int filletStart;
    };
    const Point3d m(7 + 3 * std::sqrt(0.5), 3 - 3 * std::sqrt(0.5), 0);
    const Row rows[] = {
        {"flagged knot farther",
         {5, 0, 0},
         {10, 3, 0},
         {{0, 0, 0}, {5, 0, 0}, {7, 0, 0}, m, {10, 3, 0}, {10, 10, 0}},
         2},
        {"successor farther",
         {7, 0, 0},
         {10, 5, 0},
         {{0, 0, 0}, {7, 0, 0}, m, {10, 3, 0}, {10, 5, 0}, {10, 10, 0}},
         1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Spline s = polyline({{0, 0, 0}, r.second, r.third, {10, 10, 0}});
        s.knot(1).addFlags(Flag::Selected);
        s.smoothFlaggedCorners(Flag::Selected);
        ASSERT_EQ(s.count(), static_cast<int>(r.knots.size()));
        for (int i = 0; i < s.count(); ++i) {
            expectNear(s.knotPoint(i), r.knots[i], 1e-12);
        }
        expectOnCircle(s, r.filletStart, r.filletStart + 2, {7, 3, 0}, 3);
        EXPECT_NEAR(s.length(), 7 + 1.5 * kPi + 7, 0.03);
    }
}

// Knots 1, 2 and 3 flagged: 1 and 3 get fillets; knot 2 has no corner left
// once knot 1's fillet ends tangent to its next segment, so it stays.
TEST(SplineCornerFillets, ConsecutiveFlaggedCornersAreEachRounded) {
    Spline s = polyline({{0, 0, 0}, {5, 0, 0}, {10, 5, 0}, {10, 15, 0}, {15, 20, 0}, {25, 20, 0}});
    for (int i : {1, 2, 3}) {
        s.knot(i).addFlags(Flag::Selected);
    }
    s.smoothFlaggedCorners(Flag::Selected);
    const Point3d points[] = {{0, 0, 0},   {5, 0, 0},
                              {5, 0, 0},   {5 + 5 * std::sqrt(0.5), 5 - 5 * std::sqrt(0.5), 0},
                              {10, 5, 0},  {10, 15, 0},
                              {10, 15, 0}, {15 - 5 * std::sqrt(0.5), 15 + 5 * std::sqrt(0.5), 0},
                              {15, 20, 0}, {25, 20, 0}};
    ASSERT_EQ(s.count(), 10);
    for (int i = 0; i < 10; ++i) {
        expectNear(s.knotPoint(i), points[i], 1e-12);
        EXPECT_FALSE(s.knot(i).hasFlag(Flag::Selected)) << i;
    }
    expectOnCircle(s, 2, 4, {5, 5, 0}, 5);
    expectOnCircle(s, 6, 8, {15, 15, 0}, 5);
    EXPECT_NEAR(s.length(), 5 + 2.5 * kPi + 10 + 2.5 * kPi + 10, 0.05);
}

// The chamfer from the last knot of a Closed spline to its first, and from
// its first knot on: the new knots go between the two.
TEST(SplineCornerFillets, ClosedSplinesWrapRound) {
    struct Row {
        const char* name;
        std::initializer_list<Point3d> points;
        int flagged;
        int filletStart;
    };
    const Row rows[] = {
        {"first knot", {{5, 0, 0}, {10, 5, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}}, 0, 1},
        {"last knot", {{10, 5, 0}, {10, 10, 0}, {0, 10, 0}, {0, 0, 0}, {5, 0, 0}}, 4, 5},
    };
    const Point3d m(5 + 5 * std::sqrt(0.5), 5 - 5 * std::sqrt(0.5), 0);
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Spline s = polyline(r.points, true);
        s.knot(r.flagged).addFlags(Flag::Selected);
        s.smoothFlaggedCorners(Flag::Selected);
        ASSERT_EQ(s.count(), 7);
        expectNear(s.knotPoint(r.filletStart), {5, 0, 0}, 1e-12);
        expectNear(s.knotPoint(r.filletStart + 1), m, 1e-12);
        expectNear(s.knotPoint((r.filletStart + 2) % 7), {10, 5, 0}, 1e-12);
        EXPECT_NEAR(s.length(), 2.5 * kPi + 5 + 10 + 10 + 5, 0.05);
    }
}

TEST(SplineCornerFillets, TheMaskChoosesTheKnotsAndSelectedIsAlwaysCleared) {
    Spline s = polyline({{0, 0, 0}, {5, 0, 0}, {10, 5, 0}, {10, 10, 0}, {20, 10, 0}});
    s.knot(1).addFlags(Flag::Selected | Flag::Fixed);
    s.knot(2).addFlags(Flag::Selected);
    s.knot(4).addFlags(Flag::Fixed | Flag::Selected);  // an open spline's last knot
    s.smoothFlaggedCorners(Flag::Fixed);
    ASSERT_EQ(s.count(), 7);
    EXPECT_EQ(s.knot(1).flags, Flag::Fixed);
    EXPECT_TRUE(s.knot(4).hasFlag(Flag::Selected));  // (10, 5), not in the mask
    EXPECT_EQ(s.knot(6).flags, Flag::Fixed);
    expectSame(s.lastPoint(), {20, 10, 0});
}

TEST(SplineCornerFillets, NoCornerLeavesTheKnotsAsTheyAre) {
    // Parallel tangent lines, and a knot already on the corner point.
    for (const Spline& original : {polyline({{0, 0, 0}, {5, 0, 0}, {5, 5, 0}, {0, 5, 0}}),
                                   polyline({{0, 0, 0}, {10, 0, 0}, {10, 5, 0}, {10, 10, 0}})}) {
        Spline s = original;
        s.knot(1).addFlags(Flag::Selected);
        s.smoothFlaggedCorners(Flag::Selected);
        ASSERT_EQ(s.count(), original.count());
        for (int i = 0; i < s.count(); ++i) {
            expectSame(s.knotPoint(i), original.knotPoint(i));
            expectSame(s.knot(i).outVec, original.knot(i).outVec);
        }
        EXPECT_FALSE(s.knot(1).hasFlag(Flag::Selected));
    }
}

TEST(SplineFitArcs, TheStraightEdgeOfADStaysStraight) {
    // Whichever knot starts the ring and whichever way it runs, with the
    // curve checks on or off: the half circle becomes arcs and the edge
    // stays straight; nothing becomes a whole circle.
    for (int start = 0; start < 5; ++start) {
        for (bool clockwise : {false, true}) {
            for (bool checkShape : {false, true}) {
                SCOPED_TRACE(testing::Message()
                             << "start " << start << (clockwise ? ", clockwise" : "")
                             << (checkShape ? ", shape checked" : ""));
                Spline s = d_outline_test::dOutline(start, clockwise);
                EXPECT_TRUE(s.fitArcs(4, 0.05, false, checkShape, false, false, 0, false, 0));
                d_outline_test::expectFollowsD(s);
            }
        }
    }
}
