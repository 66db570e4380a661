// The later builds' outlines: handles for every knot, handles turned onto the
// chords and sideways offsets.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <vector>

#include "geometry/shape/shape.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {

// Distance from p to the segment a-b, by projection onto the line.
double distanceToSegment(const Point3d& p, const Point3d& a, const Point3d& b) {
    const Point3d ab = b - a;
    const double t = std::clamp((p - a).dot(ab) / ab.dot(ab), 0.0, 1.0);
    return (p - (a + ab * t)).length();
}

// Distance from p to the nearest edge of the polygon through `corners`.
double distanceToPolygon(const Point3d& p, const std::vector<Point3d>& corners, bool closed) {
    double nearest = INFINITY;
    const size_t edges = closed ? corners.size() : corners.size() - 1;
    for (size_t i = 0; i < edges; ++i) {
        nearest =
            std::min(nearest, distanceToSegment(p, corners[i], corners[(i + 1) % corners.size()]));
    }
    return nearest;
}

// Corner knots at the points, coincident ones kept apart.
Spline cornersKeepingDuplicates(const std::vector<Point3d>& points, bool closed) {
    Spline s;
    for (const Point3d& p : points) {
        s.insertKnotPointer(std::make_unique<Knot>(p, 0.0, 0));
    }
    s.Closed = closed;
    s.updateLengths();
    return s;
}

void expectOnCurveEverywhere(Spline& outline, const std::vector<Point3d>& source, bool closed,
                             double distance) {
    for (int k = 0; k <= 200; ++k) {
        const double t = k / 200.0;
        EXPECT_NEAR(distanceToPolygon(outline.pointAt(t), source, closed), distance, 1e-9)
            << "at t = " << t;
    }
}

const std::vector<Point3d> kSquare = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};

}  // namespace

TEST(SplineOffsetLater, SquareOffsetByOne) {
    Spline square = polyline({kSquare[0], kSquare[1], kSquare[2], kSquare[3]}, true);
    square.Name = QStringLiteral("sq");
    square.addFlags(Flag::Selected | Flag::Fixed | Flag::Dashed);
    square.Transform = Matrix3d(Point3d(100, 0, 0));
    const struct {
        double distance;
        std::vector<Point3d> corners;  // by hand: mitres d along both edge normals
    } cases[] = {
        {1, {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}}},
        {-1, {{-1, -1, 0}, {11, -1, 0}, {11, 11, 0}, {-1, 11, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.distance);
        Spline target;
        target.addFlags(Flag::Removed);
        ASSERT_TRUE(square.offset(c.distance, target, false, 0.0));
        EXPECT_EQ(target.Name, QStringLiteral("sq_outl"));
        EXPECT_TRUE(target.Closed);
        EXPECT_EQ(target.flags, Flag::Dashed);
        EXPECT_EQ(target.Transform.Row3, Point3d(100, 0, 0));
        EXPECT_TRUE(target.isLengthValid());
        ASSERT_EQ(target.count(), 4);
        for (int i = 0; i < 4; ++i) {
            SCOPED_TRACE(i);
            const Knot& k = target.knot(i);
            expectNear(k.point, c.corners[static_cast<size_t>(i)], 1e-12);
            EXPECT_EQ(k.type, Knot::Corner);
            EXPECT_EQ(k.outVec, k.point);
            // The in handle is the end handle of the offset edge arriving:
            // short, and pointing back along it.
            const Point3d back = c.corners[(i + 3) % 4u] - c.corners[static_cast<size_t>(i)];
            const Point3d in = k.inVec - k.point;
            EXPECT_GT(in.length(), 0.0);
            EXPECT_LT(in.length(), 0.1);
            EXPECT_NEAR(in.normalized().dot(back.normalized()), 1.0, 1e-12);
        }
        if (c.distance > 0) {
            expectOnCurveEverywhere(target, kSquare, true, 1.0);
        }
    }
}

TEST(SplineOffsetLater, CoincidentKnotsAreOffsetAsOne) {
    const struct {
        const char* what;
        std::vector<Point3d> points;
        bool closed;
        std::vector<Point3d> expected;
    } cases[] = {
        {"duplicate knot on a line",
         {{0, 0, 0}, {5, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}},
         false,
         {{0, 1, 0}, {5, 1, 0}, {9, 1, 0}, {9, 10, 0}}},
        {"duplicate corner",
         {{0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {10, 10, 0}},
         false,
         {{0, 1, 0}, {9, 1, 0}, {9, 10, 0}}},
        {"closed square ending on its first knot",
         {kSquare[0], kSquare[1], kSquare[2], kSquare[3], kSquare[0]},
         true,
         {{1, 1, 0}, {9, 1, 0}, {9, 9, 0}, {1, 9, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spline source = cornersKeepingDuplicates(c.points, c.closed);
        ASSERT_EQ(source.count(), static_cast<int>(c.points.size()));
        Spline target;
        ASSERT_TRUE(source.offset(1, target, false, 0.0));
        ASSERT_EQ(target.count(), static_cast<int>(c.expected.size()));
        for (int i = 0; i < target.count(); ++i) {
            expectNear(target.knotPoint(i), c.expected[static_cast<size_t>(i)], 1e-12);
        }
        expectOnCurveEverywhere(target, c.points, c.closed, 1.0);
    }
}

TEST(SplineOffsetLater, TargetIsRefilledInPlace) {
    Spline square = polyline({kSquare[0], kSquare[1], kSquare[2], kSquare[3]}, true);
    square.Name = QStringLiteral("sq");

    // A target held by a Shape stays there, without junctions.
    Shape owner;
    Shape junction(Shape::Holding::Borrows);
    owner.addSpline(std::make_unique<Spline>(polyline({{0, 0, 0}, {1, 0, 0}})));
    Spline& held = *owner.spline(0);
    held.firstJunction = &junction;
    ASSERT_TRUE(square.offset(1, held, false, 0.0));
    EXPECT_EQ(held.owner(), &owner);
    EXPECT_EQ(held.firstJunction, nullptr);
    EXPECT_EQ(held.count(), 4);

    // The spline may be its own target.
    ASSERT_TRUE(square.offset(1, square, false, 0.0));
    EXPECT_EQ(square.Name, QStringLiteral("sq_outl"));
    ASSERT_EQ(square.count(), 4);
    expectNear(square.knotPoint(2), {9, 9, 0}, 1e-12);

    // A stale cache is not rebuilt: nothing happens.
    Spline stale = polyline({{0, 0, 0}, {10, 0, 0}});
    stale.addPoint(20, 0, 0);
    Spline untouched = polyline({{0, 0, 0}, {1, 0, 0}});
    untouched.Name = QStringLiteral("kept");
    EXPECT_FALSE(stale.offset(1, untouched, false, 0.0));
    EXPECT_EQ(untouched.Name, QStringLiteral("kept"));
    EXPECT_EQ(untouched.count(), 2);
}

TEST(SplineOffsetLater, CircleStaysRound) {
    Spline circle;
    circle.makeCircle(5);
    Spline target;
    ASSERT_TRUE(circle.offset(1, target, false, 0.0));
    ASSERT_EQ(target.count(), 4);
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(target.knot(i).type, circle.knot(i).type);
    }
    for (int k = 0; k < 100; ++k) {
        EXPECT_NEAR(target.pointAt(k / 100.0).length(), 4.0, 0.02) << "at " << k;
    }
}

TEST(SplineOffsetLater, HandlesForEveryKnot) {
    // Corner knots of an open L: each handle goes onto its own segment, the
    // ends 1 unit beyond them.
    Spline l = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    l.ensureHandles(false);
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(l.knot(i).type, Knot::Automatic);
    }
    expectNear(l.knot(0).inVec, {-1, 0, 0}, 1e-12);
    expectNear(l.knot(2).outVec, {10, 11, 0}, 1e-12);
    const struct {
        Point3d handle, from, to;
    } onSegment[] = {
        {l.knot(0).outVec, {0, 0, 0}, {0.1, 0, 0}},
        {l.knot(1).inVec, {9.9, 0, 0}, {10, 0, 0}},
        {l.knot(1).outVec, {10, 0, 0}, {10, 0.1, 0}},
        {l.knot(2).inVec, {10, 9.9, 0}, {10, 10, 0}},
    };
    for (const auto& h : onSegment) {
        EXPECT_NEAR(distanceToSegment(h.handle, h.from, h.to), 0.0, 1e-12);
        EXPECT_GT((h.handle - h.from).length() * (h.handle - h.to).length(), 0.0)
            << "strictly inside";
    }

    // A Closed spline's first knot takes its in handle from the closing
    // segment.
    Spline square = polyline({kSquare[0], kSquare[1], kSquare[2], kSquare[3]}, true);
    square.ensureHandles(false);
    EXPECT_EQ(square.knot(0).inVec.x, 0.0);
    EXPECT_GT(square.knot(0).inVec.y, 0.0);
    EXPECT_LT(square.knot(0).inVec.y, 0.1);
}

TEST(SplineOffsetLater, HandleTypesLengthsAndRefusals) {
    const struct {
        int type;
        int expected;
    } types[] = {
        {Knot::Corner, Knot::Automatic},
        {Knot::Aligned, Knot::Aligned},
        {Knot::Automatic, Knot::Automatic},
        {Knot::Fitted, Knot::Aligned},
    };
    for (const auto& t : types) {
        SCOPED_TRACE(t.type);
        Spline s;
        s.insertKnot(smoothKnot({0, 0, 0}, {-1, 1, 0}, {1, 1, 0}));
        s.insertKnot(smoothKnot({10, 0, 0}, {-1, 1, 0}, {1, 1, 0}));
        s.knot(0).type = t.type;
        s.updateLengths();
        s.ensureHandles(false);
        EXPECT_EQ(s.knot(0).type, t.expected);
        // A handle with length stays.
        expectSame(s.knot(0).outVec, {1, 1, 0});
    }

    // A handle off its point in z only has no length in x and y.
    for (const bool flag2D : {false, true}) {
        SCOPED_TRACE(flag2D);
        Spline s = polyline({{0, 0, 0}, {10, 0, 0}});
        s.knot(0).outVec = Point3d(0, 0, 1);
        s.ensureHandles(flag2D);
        EXPECT_EQ(s.knot(0).outVec == Point3d(0, 0, 1), !flag2D);
    }

    // Nothing while the cache is stale, nothing for a knot alone (left by
    // a removal, which keeps the cache flagged valid).
    Spline stale = polyline({{0, 0, 0}, {10, 0, 0}});
    stale.addPoint(20, 0, 0);
    Spline single = polyline({{0, 0, 0}, {10, 0, 0}});
    single.removeKnot(1);
    ASSERT_TRUE(single.isLengthValid());
    for (Spline* s : {&stale, &single}) {
        const Spline before = *s;
        s->ensureHandles(false);
        for (int i = 0; i < s->count(); ++i) {
            EXPECT_EQ(s->knot(i).type, before.knot(i).type);
            expectSame(s->knot(i).inVec, before.knot(i).inVec);
            expectSame(s->knot(i).outVec, before.knot(i).outVec);
        }
    }
}

TEST(SplineOffsetLater, HandlesTurnOntoTheChords) {
    // Knot 0's handles stand upright; the turn in space lays them along the
    // chord, which a turn about the Z axis never could.
    Spline s;
    s.insertKnot(smoothKnot({0, 0, 0}, {0, 0, -1}, {0, 0, 2}));
    s.insertKnot(smoothKnot({10, 0, 0}, {0, 3, 0}, {0, -3, 0}));
    s.insertKnot(smoothKnot({10, 10, 0}, {0, -1, 0}, {0, 1, 0}));
    s.knot(0).addFlags(Flag::Selected);
    s.alignHandlesToChords(Flag::Selected);
    expectNear(s.knot(0).outVec, {2, 0, 0}, 1e-12);
    expectNear(s.knot(0).inVec, {-1, 0, 0}, 1e-12);
    expectNear(s.knot(1).inVec, {7, 0, 0}, 1e-12);
    expectNear(s.knot(1).outVec, {13, 0, 0}, 1e-12);  // turned with the in handle
    expectSame(s.knot(2).inVec, {10, 9, 0});

    // On a Closed spline the last knot's chord runs to knot 0.
    s.Closed = true;
    s.knot(0).clearFlags(Flag::Selected);
    s.knot(2).addFlags(Flag::Selected);
    s.alignHandlesToChords(Flag::Selected);
    const Point3d chord = Point3d(-10, -10, 0).normalized();
    expectNear(s.knot(2).outVec, Point3d(10, 10, 0) + chord, 1e-12);
    expectNear(s.knot(0).inVec, -chord, 1e-12);

    // A handle or chord without direction leaves its knot as it is.
    Spline still;
    still.insertKnot(smoothKnot({0, 0, 0}, {0, 1, 0}, {0, 0, 0}));
    // Kept apart: insertKnot would merge the coincident knots.
    still.insertKnotPointer(std::make_unique<Knot>(smoothKnot({5, 0, 0}, {0, 1, 0}, {0, -1, 0})));
    still.insertKnotPointer(std::make_unique<Knot>(smoothKnot({5, 0, 0}, {0, 2, 0}, {0, -2, 0})));
    still.knot(0).addFlags(Flag::Selected);
    still.knot(1).addFlags(Flag::Selected);
    still.alignHandlesToChords(Flag::Selected);
    expectSame(still.knot(0).inVec, {0, 1, 0});
    expectSame(still.knot(0).outVec, {0, 0, 0});
    expectNear(still.knot(1).inVec, {4, 0, 0}, 1e-12);  // the next knot still turns
    expectSame(still.knot(2).inVec, {5, 2, 0});
    expectSame(still.knot(2).outVec, {5, -2, 0});
}
