// Arcs, circles and rectangles generated into splines.
#include <gtest/gtest.h>

#include <cmath>

#include "geometry/curves/arc3d.h"
#include "geometry/math/angles.h"
#include "geometry/shape/shape.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
using Angle::kPi;

// An arc of radius r about `centre` in the XY plane, from angle `from`
// (radians from +X) sweeping `sweep` counter-clockwise.
Arc3d flatArc(const Point3d& centre, double r, double from, double sweep) {
    const Point3d x(std::cos(from), std::sin(from), 0);
    return Arc3d(Matrix3d(x, Point3d(-x.y, x.x, 0), Point3d(0, 0, 1), centre), r, sweep);
}

Point3d onCircle(const Point3d& centre, double r, double angle) {
    return centre + Point3d(std::cos(angle), std::sin(angle), 0) * r;
}

// Knot k lies on the circle at `angle` with both handles along the tangent,
// `handle` long, pointing the way of growing angles.
void expectArcKnot(const Knot& k, const Point3d& centre, double r, double angle, double handle) {
    const double tolerance = 1e-12 * r;
    const Point3d tangent(-std::sin(angle), std::cos(angle), 0);
    expectNear(k.point, onCircle(centre, r, angle), tolerance);
    expectNear(k.outVec, k.point + tangent * handle, tolerance);
    expectNear(k.inVec, k.point - tangent * handle, tolerance);
}
}  // namespace

TEST(SplineFigures, RectanglesAreClosedCornerKnots) {
    struct Row {
        const char* name;
        bool bySize;
        Point3d a, b;  // size (w, h) or the two corners
        Point3d corners[4];
        double length;
    } rows[] = {
        {"size", true, {4, 2, 0}, {}, {{-2, -1, 0}, {2, -1, 0}, {2, 1, 0}, {-2, 1, 0}}, 12},
        {"corners", false, {1, 2, 3}, {4, 6, 5}, {{1, 2, 3}, {4, 2, 5}, {4, 6, 5}, {1, 6, 3}}, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Shape holder;
        holder.addSpline(
            std::make_unique<Spline>(QVector<Point3d>{{9, 9, 9}, {8, 8, 8}, {7, 7, 7}}));
        Spline& s = *holder.spline(0);
        s.addFlags(Flag::Removed);
        const double length = r.bySize ? s.makeRectangle(r.a.x, r.a.y) : s.makeRectangle(r.a, r.b);
        ASSERT_EQ(s.count(), 4);
        for (int i = 0; i < 4; ++i) {
            expectSame(s.knotPoint(i), r.corners[i]);
            expectSame(s.knot(i).inVec, r.corners[i]);
            EXPECT_EQ(s.knot(i).type, Knot::Corner);
            EXPECT_EQ(s.knot(i).flags, 0);
        }
        if (r.bySize) {
            EXPECT_EQ(length, r.length);
        }
        EXPECT_EQ(length, s.length());
        EXPECT_TRUE(s.Closed);
        EXPECT_FALSE(s.hasFlag(Flag::Removed));
        EXPECT_EQ(s.Name, QStringLiteral("Rectangle"));
        EXPECT_EQ(s.owner(), &holder);
    }
}

TEST(SplineFigures, CircleOfFourQuarterKnots) {
    const double r = 2.0;
    Shape holder;
    holder.addSpline(std::make_unique<Spline>(QVector<Point3d>{{5, 5, 0}, {6, 5, 0}}));
    Spline& s = *holder.spline(0);
    const double length = s.makeCircle(r);
    ASSERT_EQ(s.count(), 4);
    const double handle = kArcHandleFactor * r * kPi / 2;
    EXPECT_NEAR(handle, 0.5517862 * r, 1e-7);
    for (int i = 0; i < 4; ++i) {
        SCOPED_TRACE(i);
        expectArcKnot(s.knot(i), {0, 0, 0}, r, -kPi / 2 + i * kPi / 2, handle);
        EXPECT_EQ(s.knot(i).type, Knot::Aligned);
        EXPECT_EQ(s.knot(i).hasFlag(Flag::HandlesComputed), i > 0);
    }
    EXPECT_TRUE(s.Closed);
    EXPECT_EQ(s.owner(), &holder);
    EXPECT_EQ(length, s.length());

    // A radius too small for a tangent arc leaves the spline as it was.
    Spline line = polyline({{0, 0, 0}, {1, 0, 0}});
    EXPECT_EQ(line.makeCircle(-0.0005), 0.0005);
    EXPECT_EQ(line.count(), 2);
    EXPECT_FALSE(line.Closed);
}

TEST(SplineFigures, AddArcPlacesKnotsAlongTheArc) {
    const Point3d centre(1, 2, 0);
    const double r = 3.0;
    for (bool clear : {false, true}) {
        SCOPED_TRACE(clear ? "cleared" : "appended to an empty spline");
        Spline s;
        const double length = s.addArc(flatArc(centre, r, 0.0, kPi), 2, clear);
        ASSERT_EQ(s.count(), 3);
        for (int i = 0; i < 3; ++i) {
            expectArcKnot(s.knot(i), centre, r, i * kPi / 2, kArcHandleFactor * r * kPi / 2);
            EXPECT_TRUE(s.knot(i).hasFlag(Flag::HandlesComputed));
            EXPECT_EQ(s.knot(i).type, i == 0 && !clear ? Knot::Automatic : Knot::Aligned);
        }
        EXPECT_EQ(length, s.length());
    }
}

// A quarter piece made with the handle factor is 2.5e-6 longer than its arc
// (wider pieces drift fast: a third of a turn is 2e-3 too long, 135 degrees
// 2% short). Spline lengths are chord sums that fall short of a curve by an
// amount growing with its curvature (4e-4 at radius 2), so the figures are
// measured at radii where that stays far below the 1e-5 checked.
TEST(SplineFigures, QuarterPiecesMeasureTheArc) {
    for (double r : {200.0, 1000.0}) {
        SCOPED_TRACE(r);
        Spline circle;
        const double round = circle.makeCircle(r);
        EXPECT_NEAR(round, 2 * kPi * r, 1e-5 * 2 * kPi * r);
        Spline half;
        const double arc = half.addArc(flatArc({0, 0, 0}, r, 1.0, kPi), 2, true);
        EXPECT_NEAR(arc, kPi * r, 1e-5 * kPi * r);
        Spline turn;
        const double tangent = turn.extendWithArc(-kPi / 2, r, 1, true);
        EXPECT_NEAR(tangent, kPi / 2 * r, 1e-5 * kPi / 2 * r);
        expectNear(turn.lastPoint(), Point3d(-r, r, 0), 1e-12 * r);
    }
}

TEST(SplineFigures, ArcPiecesAboveHalfATurnAreHalved) {
    const double r = 2.0;
    Spline s;
    s.addArc(flatArc({0, 0, 0}, r, 0.0, 1.5 * kPi), 1, false);
    ASSERT_EQ(s.count(), 3);
    const double handle = kArcHandleFactor * r * 0.75 * kPi;
    for (int i = 0; i < 3; ++i) {
        expectArcKnot(s.knot(i), {0, 0, 0}, r, i * 0.75 * kPi, handle);
    }
}

TEST(SplineFigures, ArcJoinsASplineEndingAtItsStart) {
    const double r = 1.0;
    Spline s = polyline({{-5, 0, 0}, {1, 0, 0}});
    s.addArc(flatArc({0, 0, 0}, r, 0.0, kPi), 2, false);
    ASSERT_EQ(s.count(), 4);  // the arc's first point is the spline's last knot
    EXPECT_EQ(s.knot(1).type, Knot::Corner);
    expectSame(s.knot(1).inVec, {1, 0, 0});
    expectNear(s.knot(1).outVec, Point3d(1, kArcHandleFactor * r * kPi / 2, 0), 1e-12);
    expectNear(s.lastPoint(), {-1, 0, 0}, 1e-12);
}

TEST(SplineFigures, ArcRequestsThatMakeNoArcChangeNothing) {
    Spline s = polyline({{0, 0, 0}, {1, 0, 0}});
    const double length = s.length();
    EXPECT_EQ(s.addArc(flatArc({0, 0, 0}, 1, 0, kPi), 0, true), length);
    EXPECT_EQ(s.addArc(Arc3d(), 2, true), length);
    EXPECT_EQ(s.extendWithArc(kPi, 1, 0, true), length);
    EXPECT_EQ(s.extendWithArc(0.0005, 1, 2, true), 0.0005);
    EXPECT_EQ(s.extendWithArc(-1, -0.0002, 2, true), 0.0002);
    EXPECT_EQ(s.addArcThrough({0, 0, 0}, {1, 1, 0}, {2, 2, 0}, 2, true), 0.0);
    EXPECT_EQ(s.addArcThrough({0, 0, 0}, {1, 1, 0}, {2, 0, 0}, 0, true), 0.0);
    ASSERT_EQ(s.count(), 2);
    expectSame(s.lastPoint(), {1, 0, 0});
}

TEST(SplineFigures, ArcThroughThreePoints) {
    Spline s;
    EXPECT_NEAR(s.addArcThrough({2, 0, 0}, {0, 2, 0}, {-2, 0, 0}, 2, true), 2.0, 1e-12);
    ASSERT_EQ(s.count(), 3);
    for (int i = 0; i < 3; ++i) {
        expectArcKnot(s.knot(i), {0, 0, 0}, 2, i * kPi / 2, kArcHandleFactor * 2 * kPi / 2);
    }
}

TEST(SplineFigures, TangentArcContinuesTheLastKnot) {
    // A straight spline heading +X, ending at (10, 0); a positive angle turns
    // left, about the centre (10, 5).
    const double r = 5.0;
    Spline s = polyline({{0, 0, 0}, {10, 0, 0}});
    s.knot(1).inVec = {9, 0, 0};
    s.knot(1).outVec = {11, 0, 0};
    const double length = s.extendWithArc(kPi / 2, r, 2, false);
    ASSERT_EQ(s.count(), 4);
    const Point3d centre(10, 5, 0);
    const double handle = kArcHandleFactor * r * kPi / 4;
    for (int i = 1; i < 4; ++i) {
        SCOPED_TRACE(i);
        const double angle = -kPi / 2 + (i - 1) * kPi / 4;
        expectNear(s.knotPoint(i), onCircle(centre, r, angle), 1e-12 * r);
        expectNear(s.knot(i).outVec - s.knotPoint(i),
                   Point3d(-std::sin(angle), std::cos(angle), 0) * handle, 1e-12 * r);
    }
    // The join keeps the way it was reached; the new knots keep their handles.
    EXPECT_EQ(s.knot(1).type, Knot::Automatic);
    expectSame(s.knot(1).inVec, {9, 0, 0});
    EXPECT_FALSE(s.knot(1).hasFlag(Flag::HandlesComputed));
    EXPECT_TRUE(s.knot(2).hasFlag(Flag::HandlesComputed));
    EXPECT_TRUE(s.knot(3).hasFlag(Flag::HandlesComputed));
    EXPECT_EQ(length, s.length());

    // With clear the arc starts at the origin heading +X; a negative radius
    // puts the centre on the right.
    Shape holder;
    holder.addSpline(std::make_unique<Spline>(polyline({{3, 3, 3}, {4, 4, 4}})));
    Spline& fresh = *holder.spline(0);
    fresh.extendWithArc(kPi / 2, -r, 1, true);
    ASSERT_EQ(fresh.count(), 2);
    expectSame(fresh.firstPoint(), {0, 0, 0});
    EXPECT_EQ(fresh.knot(0).type, Knot::Aligned);
    EXPECT_EQ(fresh.owner(), &holder);
    expectNear(fresh.lastPoint(), Point3d(-r, -r, 0), 1e-12 * r);
}

TEST(SplineFigures, ArcSplineConstructor) {
    Spline s(flatArc({0, 0, 0}, 1, 0, kPi / 2));
    EXPECT_EQ(s.Name, QStringLiteral("Spline_Arc"));
    EXPECT_EQ(s.thickness, 1.0);
    EXPECT_EQ(s.line_color, QColor(Qt::black));
    EXPECT_EQ(s.fill_color, QColor(Qt::black));
    EXPECT_EQ(s.flags, 0);
    EXPECT_FALSE(s.Closed);
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.knot(0).type, Knot::Automatic);
    EXPECT_TRUE(s.isLengthValid());
}
