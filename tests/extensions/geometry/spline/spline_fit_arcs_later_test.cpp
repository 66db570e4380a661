#include <gtest/gtest.h>

#include <cmath>

#include "geometry/math/angles.h"
#include "geometry/spline/spline.h"
#include "tests/geometry/d_outline_fixtures.h"

namespace {

using Angle::kPi;
// Cubic pieces with handles 4/3 tan(sweep/4) r leave their circle by less
// than this share of the radius over a quarter turn.
constexpr double kArcDeviation = 2.8e-4;

// n smooth knots in order on the circle about `centre` of radius r in the
// XY plane, handles exact for the arcs between them; Closed.
Spline knotsOnCircle(int n, const Point3d& centre, double r, int type = Knot::Aligned) {
    Spline s;
    const double step = 2.0 * kPi / n;
    const double h = type == Knot::Corner ? 0.0 : 4.0 / 3.0 * std::tan(step / 4.0) * r;
    for (int i = 0; i < n; ++i) {
        const double a = i * step;
        const Point3d p = centre + Point3d(std::cos(a), std::sin(a), 0) * r;
        const Point3d t(-std::sin(a) * h, std::cos(a) * h, 0);
        s.insertKnotPointer(std::make_unique<Knot>(p, p - t, p + t, type));
    }
    s.setClosed(true);
    s.updateLengths();
    return s;
}

// The largest |distance of world points to the centre - r| / r over 40
// samples of every segment.
double worldCircleMiss(const Spline& s, const Point3d& centre, double r) {
    double worst = 0.0;
    const int segments = s.Closed ? s.count() : s.count() - 1;
    for (int i = 0; i < segments; ++i)
        for (int k = 0; k <= 40; ++k)
            worst = std::max(
                worst, std::abs((s.segment(i, false).pointAt(k / 40.0) - centre).length() - r) / r);
    return worst;
}

bool fit(Spline& s, bool allowCorners = false, bool limitRadius = false, double maxRadius = 0.0) {
    return s.fitArcs(2, 0.01, false, false, allowCorners, limitRadius, maxRadius, false, 0.0);
}

TEST(SplineFitArcsLater, CollinearKnotsLeaveTheRunEndsMarked) {
    Spline s(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    s.removeCollinearKnots(0);
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.firstPoint(), Point3d(0, 0, 0));
    EXPECT_EQ(s.lastPoint(), Point3d(4, 0, 0));
    EXPECT_TRUE(s.knot(0).hasFlag(0x200000));
    EXPECT_TRUE(s.knot(1).hasFlag(0x400000));
    EXPECT_EQ(s.knot(0).outVec, s.firstPoint());
    EXPECT_EQ(s.knot(1).inVec, s.lastPoint());

    // A bend keeps its knot and no mark.
    Spline bent(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}});
    bent.removeCollinearKnots(0);
    EXPECT_EQ(bent.count(), 3);
    EXPECT_FALSE(bent.knot(0).hasFlag(0x200000));
}

TEST(SplineFitArcsLater, KnotsOnACircleBecomeAFourKnotCircle) {
    struct Case {
        const char* name;
        Matrix3d transform;
    };
    Matrix3d turned;
    turned.rotateZ(0.7);
    turned.rotateX(0.3);
    turned.Row3 = Point3d(100, -50, 7);
    const Case cases[] = {{"identity", Matrix3d()}, {"turned and moved", turned}};
    const Point3d centre(3, 4, 1);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Spline s = knotsOnCircle(8, centre, 2.0);
        s.Transform = c.transform;
        ASSERT_TRUE(fit(s));
        EXPECT_EQ(s.count(), 4);
        EXPECT_TRUE(s.Closed);
        EXPECT_EQ(s.Transform.Row3, c.transform.Row3);
        EXPECT_LT(worldCircleMiss(s, centre * c.transform, 2.0), kArcDeviation);
        for (int i = 0; i < 4; ++i)
            EXPECT_NEAR((s.knotPoint(i) - centre).length(), 2.0, 1e-9);
    }
}

TEST(SplineFitArcsLater, CheckedKnotsMustFollowTheCircle) {
    Spline round = knotsOnCircle(8, Point3d(1, 1, 0), 3.0);
    ASSERT_TRUE(round.fitArcs(2, 0.01, false, true, false, false, 0.0, false, 0.0));
    EXPECT_EQ(round.count(), 4);
    EXPECT_LT(worldCircleMiss(round, Point3d(1, 1, 0), 3.0), kArcDeviation);

    // One knot pulled 0.3 off the circle fails the knot test: no arc spans
    // it, so at most the arcs beside it are fitted and the spline is no
    // circle.
    Spline dented = knotsOnCircle(8, Point3d(1, 1, 0), 3.0);
    dented.knot(2).point = dented.knot(2).point * 0.9 + Point3d(1, 1, 0) * 0.1;
    dented.knot(2).inVec = dented.knot(2).point;
    dented.knot(2).outVec = dented.knot(2).point;
    dented.fitArcs(2, 0.01, false, true, true, false, 0.0, false, 0.0);
    EXPECT_GT(worldCircleMiss(dented, Point3d(1, 1, 0), 3.0), 0.05);

    // Knots on the circle with handles three times too long: the knots pass,
    // the curve between them does not, so only the unchecked fit is made:
    // one arc through every knot, the segment closing the ring kept as it
    // was, as it is no part of the circle.
    for (bool checkKnots : {false, true}) {
        SCOPED_TRACE(checkKnots ? "checked" : "unchecked");
        Spline bulging = knotsOnCircle(8, Point3d(1, 1, 0), 3.0);
        for (int i = 0; i < bulging.count(); ++i) {
            Knot& k = bulging.knot(i);
            k.inVec = k.point + (k.inVec - k.point) * 3.0;
            k.outVec = k.point + (k.outVec - k.point) * 3.0;
        }
        bulging.updateLengths();
        const Spline original = bulging;
        EXPECT_EQ(bulging.fitArcs(2, 0.01, false, checkKnots, false, false, 0.0, false, 0.0),
                  !checkKnots);
        if (!checkKnots) {
            ASSERT_EQ(bulging.count(), 5);  // 315 degrees in four pieces
            Spline arc = bulging;
            arc.Closed = false;
            EXPECT_LT(worldCircleMiss(arc, Point3d(1, 1, 0), 3.0), kArcDeviation);
            EXPECT_EQ(bulging.knot(4).outVec, original.knot(7).outVec);
            EXPECT_EQ(bulging.knot(0).inVec, original.knot(0).inVec);
            continue;
        }
        ASSERT_EQ(bulging.count(), 8);
        for (int i = 0; i < 8; ++i) {
            EXPECT_EQ(bulging.knot(i).point, original.knot(i).point) << i;
            EXPECT_EQ(bulging.knot(i).outVec, original.knot(i).outVec) << i;
        }
    }
}

TEST(SplineFitArcsLater, RefusedFitsChangeNoKnots) {
    Spline two(QVector<Point3d>{{0, 0, 0}, {1, 1, 0}});
    EXPECT_FALSE(fit(two));

    Spline large = knotsOnCircle(8, Point3d(), 2.0);
    EXPECT_FALSE(fit(large, false, true, 1.0)) << "radius above the limit";
    EXPECT_EQ(large.count(), 8);
    EXPECT_TRUE(fit(large, false, true, 2.5));

    Spline corners = knotsOnCircle(8, Point3d(), 2.0, Knot::Corner);
    EXPECT_FALSE(fit(corners)) << "corners without allowCorners";
    EXPECT_EQ(corners.count(), 8);
    // With corners allowed, one arc through every knot; the chord closing
    // the ring is no part of the circle and stays.
    EXPECT_TRUE(fit(corners, true));
    EXPECT_EQ(corners.count(), 5);
    EXPECT_TRUE(corners.segment(4).isStraight());
}

TEST(SplineFitArcsLater, OpenRunOnACircleBetweenStraightEnds) {
    // Straight from (-3, 0) to (0, 0), then a quarter circle about (0, 2)
    // in four steps to (2, 2), then straight up to (2, 5).
    QVector<Point3d> points{{-3, 0, 0}};
    for (int i = 0; i <= 4; ++i) {
        const double a = -kPi / 2.0 + i * kPi / 8.0;
        points.append(Point3d(0, 2, 0) + Point3d(std::cos(a), std::sin(a), 0) * 2.0);
    }
    points.append(Point3d(2, 5, 0));
    Spline s(points);
    s.updateAllTangents();
    ASSERT_TRUE(s.fitArcs(2, 0.05, false, false, true, false, 0.0, false, 0.0));
    EXPECT_FALSE(s.Closed);
    EXPECT_EQ(s.firstPoint(), Point3d(-3, 0, 0));
    EXPECT_EQ(s.lastPoint(), Point3d(2, 5, 0));
    // The arc's knots lie on the circle.
    int onCircle = 0;
    for (int i = 0; i < s.count(); ++i)
        if (std::abs((s.knotPoint(i) - Point3d(0, 2, 0)).length() - 2.0) < 1e-9)
            ++onCircle;
    EXPECT_GE(onCircle, 3);
}

TEST(SplineFitArcsLater, ShortSegmentsCanJoinAnOpenSplinesEnds) {
    const QVector<Point3d> points{{0, 0, 0}, {2, 0, 0}, {2, 2, 0}, {0.0005, 0, 0}};
    Spline joined(points);
    joined.knot(3).inVec = Point3d(0.0005, 1, 0);
    EXPECT_EQ(joined.removeShortSegments(0.001, true), 0);
    EXPECT_EQ(joined.lastPoint(), Point3d(0, 0, 0));
    EXPECT_EQ(joined.knot(3).inVec, Point3d(0, 1, 0));
    EXPECT_FALSE(joined.Closed);

    Spline apart(points);
    apart.removeShortSegments(0.0001, true);
    EXPECT_EQ(apart.lastPoint(), Point3d(0.0005, 0, 0));
    Spline kept(points);
    kept.removeShortSegments(0.001, false);
    EXPECT_EQ(kept.lastPoint(), Point3d(0.0005, 0, 0));
}

}  // namespace

TEST(SplineFitArcsLater, TheStraightEdgeOfADStaysStraight) {
    // Whichever knot starts the ring and whichever way it runs: the half
    // circle becomes arcs and the edge stays straight; nothing becomes a
    // whole circle. Without the knot checks only the knots decide, so an arc
    // may run on across a straight edge between two of them; with the edge
    // closing the ring, it is kept as it was.
    for (int start = 0; start < 5; ++start) {
        for (bool clockwise : {false, true}) {
            for (bool checkKnots : {false, true}) {
                if (start > 0 && !checkKnots) {
                    continue;
                }
                SCOPED_TRACE(testing::Message()
                             << "start " << start << (clockwise ? ", clockwise" : "")
                             << (checkKnots ? ", knots checked" : ""));
                Spline s = d_outline_test::dOutline(start, clockwise);
                EXPECT_TRUE(s.fitArcs(4, 0.05, false, checkKnots, false, false, 0, false, 0));
                d_outline_test::expectFollowsD(s);
            }
        }
    }
}
