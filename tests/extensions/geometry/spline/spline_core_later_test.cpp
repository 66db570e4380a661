/*
 * Exercises Spline with GoogleTest: copying and assignment, cached lengths, curve parameters, knot
 * lookup and editing, closing, sorting, conversion to a polyline, and XML. Cases build a spline
 * from points or hand-made knots, make a call, then check knots, flags and lengths against values
 * worked out by hand. Knot handles (inVec, outVec) are absolute positions, not offsets from the
 * knot, so a handle equal to its point has no length. Lengths are cached and go stale after edits,
 * while identifiers live in a static registry that outlasts a single spline. That registry is the
 * state the tests share, so the fixture empties it around them.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>
#include <QVector>
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "geometry/shape/pline.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {

// The identifier registry is static, so an entry left by one test could change which identifiers
// the next one sees. Clearing in SetUp as well as TearDown also covers entries made before the
// fixture first ran.
class LaterSplineTest : public ::testing::Test {
  protected:
    void SetUp() override { Spline::clearRegistryForTests(); }
    void TearDown() override { Spline::clearRegistryForTests(); }
};

// The copy constructor rebuilds the knot list instead of duplicating it. Knots at practically the
// same place become one, which keeps the earlier point and takes the later outVec, so the curve
// leaves the merged knot the way it left the second one.
TEST_F(LaterSplineTest, CopyMergesCoincidentKnotsAndDropsRemovedOnes) {
    Spline source;
    for (const double x : {0.0, 1.0, 2.0}) {
        // insertKnotPointer stores knots as given, even coincident or removed ones; addPoint would
        // have merged or ignored them and left the copy nothing to clean up.
        source.insertKnotPointer(std::make_unique<Knot>(Point3d(x, 0, 0), 0.0, 0));
    }
    auto near = std::make_unique<Knot>(Point3d(2 + 1e-11, 0, 0), 0.0, 0);
    near->outVec = Point3d(2.5, 1, 0);
    source.insertKnotPointer(std::move(near));
    source.insertKnotPointer(std::make_unique<Knot>(Point3d(2.5, 0, 0), 0.0, Flag::Removed));
    source.insertKnotPointer(std::make_unique<Knot>(Point3d(3, 0, 0), 0.0, 0));
    ASSERT_EQ(source.count(), 6);

    // Of the six knots, the one at 2 + 1e-11 merges into the knot at 2 and the one flagged Removed
    // is left out: 6 - 1 - 1 = 4.
    const Spline copy(source);
    ASSERT_EQ(copy.count(), 4);
    EXPECT_EQ(copy.knotPoint(2), Point3d(2, 0, 0));
    EXPECT_EQ(copy.knot(2).outVec, Point3d(2.5, 1, 0));
    EXPECT_EQ(copy.knotPoint(3), Point3d(3, 0, 0));
    EXPECT_TRUE(copy.isLengthValid());

    // 1e-9 apart is two knots.
    Spline apart;
    apart.addPoint(Point3d(0, 0, 0));
    apart.addPoint(Point3d(1e-9, 0, 0));
    EXPECT_EQ(apart.count(), 2);
}

TEST_F(LaterSplineTest, CopyTakesStyleNameAndFramesButNoOwnerOrIdentifier) {
    // Declared before the splines so that it is destroyed after them, since source holds plain
    // pointers to it.
    Shape owner;
    Spline source(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}});
    source.Name = QStringLiteral("edge");
    source.thickness = 2.5;
    source.dush = 3.0;
    source.dush_aspect = 0.5;
    source.z_view = 4.0;
    source.Closed = true;
    source.addFlags(Flag::Dashed);
    source.Transform.Row3 = Point3d(10, 0, 0);
    source.shapeTransform.Row3 = Point3d(0, 20, 0);
    source.setOwner(&owner);
    source.firstJunction = &owner;
    // Called for its effect: id() gives out an identifier, while currentId() only reads it.
    // Without this call the -1 expected of the copy would prove nothing.
    source.id();

    const Spline copy(source);
    EXPECT_EQ(copy.Name, QStringLiteral("edge"));
    EXPECT_EQ(copy.thickness, 2.5);
    EXPECT_EQ(copy.dush, 3.0);
    EXPECT_EQ(copy.dush_aspect, 0.5);
    EXPECT_EQ(copy.z_view, 4.0);
    EXPECT_TRUE(copy.Closed);
    EXPECT_TRUE(copy.hasFlag(Flag::Dashed));
    EXPECT_EQ(copy.Transform.Row3, Point3d(10, 0, 0));
    EXPECT_EQ(copy.shapeTransform.Row3, Point3d(0, 20, 0));
    EXPECT_EQ(copy.owner(), nullptr);
    EXPECT_EQ(copy.firstJunction, nullptr);
    EXPECT_EQ(copy.currentId(), -1);
}

// Both copyAttributes and assignment make the target give up its identifier and its registry
// entry, while its own name and transform stay. Assignment also replaces the knots, so the target
// goes from one knot to two.
TEST_F(LaterSplineTest, CopyAttributesAndAssignDropTheIdentifier) {
    Spline source(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}});
    source.Name = QStringLiteral("source");
    Spline target(QVector<Point3d>{{5, 5, 0}});
    target.Name = QStringLiteral("target");
    target.Transform.Row3 = Point3d(1, 2, 3);
    const int id = target.id();

    target.copyAttributes(source);
    EXPECT_EQ(target.currentId(), -1);
    EXPECT_EQ(Spline::findById(id), nullptr);
    EXPECT_EQ(target.Name, QStringLiteral("target"));  // name and transform are not attributes
    EXPECT_EQ(target.Transform.Row3, Point3d(1, 2, 3));

    // The first identifier is gone by now, so a new one is needed to see that assignment drops it
    // too.
    const int again = target.id();
    target = source;
    EXPECT_EQ(target.currentId(), -1);
    EXPECT_EQ(Spline::findById(again), nullptr);
    EXPECT_EQ(target.count(), 2);
    EXPECT_EQ(target.Name, QStringLiteral("target"));
    EXPECT_EQ(target.Transform.Row3, Point3d(1, 2, 3));
    // clear() sets Flag::Removed, so an assignment that empties the target on the way must not
    // leave that flag behind.
    EXPECT_FALSE(target.hasFlag(Flag::Removed));
}

// Assigning to an empty spline must carry over both handles of the first knot, including inVec,
// which no segment of an open spline uses.
TEST_F(LaterSplineTest, AssignKeepsTheFirstKnotsHandles) {
    Spline source;
    source.insertKnotPointer(std::make_unique<Knot>(Point3d(0, 0, 0), Point3d(-1, 0, 0),
                                                    Point3d(0, 1, 0), Knot::Automatic));
    source.insertKnotPointer(std::make_unique<Knot>(Point3d(3, 0, 0), 0.0, 0));
    Spline target;
    target = source;
    ASSERT_EQ(target.count(), 2);
    EXPECT_EQ(target.knot(0).inVec, Point3d(-1, 0, 0));
    EXPECT_EQ(target.knot(0).outVec, Point3d(0, 1, 0));
}

// copyAttributes does nothing when the source is flagged Removed. The exact comparison of flags
// shows that Selected survives and that Removed does not spread to the target.
TEST_F(LaterSplineTest, RemovedSourceGivesNoStyle) {
    Spline source(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}});
    source.thickness = 7.0;
    source.addFlags(Flag::Removed);
    Spline target;
    target.thickness = 2.0;
    target.addFlags(Flag::Selected);
    target.copyAttributes(source);
    EXPECT_EQ(target.thickness, 2.0);
    EXPECT_EQ(target.flags, Flag::Selected);
}

// A cleared spline is more than an empty one: its transform goes back to no shift, it counts as
// Removed, and its cached length is no longer valid.
TEST_F(LaterSplineTest, ClearResetsTheTransform) {
    Spline s(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}});
    s.Transform.Row3 = Point3d(1, 1, 1);
    s.clear();
    EXPECT_EQ(s.count(), 0);
    EXPECT_EQ(s.Transform.Row3, Point3d(0, 0, 0));
    EXPECT_TRUE(s.hasFlag(Flag::Removed));
    EXPECT_FALSE(s.isLengthValid());
}

TEST_F(LaterSplineTest, AddPoint) {
    Spline s;
    s.addPoint(Point3d(0, 0, 0), Flag::Selected);
    s.addPoint(Point3d(1, 0, 0), Flag::Removed | Flag::Selected);  // ignored
    ASSERT_EQ(s.count(), 1);
    s.addPoint(Point3d(2, 0, 0));
    // Only 5e-11 from the last knot, so no knot is added. The repeated point becomes the outVec of
    // the existing knot, and its inVec stays where it was.
    s.addPoint(Point3d(2, 5e-11, 0));  // the last point again
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.knot(1).outVec.y, 5e-11);
    EXPECT_EQ(s.knot(1).inVec.y, 0.0);
    EXPECT_EQ(s.knot(0).flags, Flag::Selected);
    EXPECT_EQ(s.knot(1).type, Knot::Corner);
}

// The unit square's corners, counter-clockwise from the origin.
Spline unitSquare(bool closed) {
    Spline s(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}});
    s.Closed = closed;
    // Measured after Closed is set, because closing adds a fourth side: the total is 4 when closed
    // and 3 when open.
    s.updateLengths();
    return s;
}

// A straight two-knot spline from the origin to (length, 0, 0) whose handles
// lie at the thirds, so the curve parameter is proportional to x.
Spline evenLine(double length) {
    Spline s;
    // With L for length, x(t) = 3(L/3)(1-t)²t + 3(2L/3)(1-t)t² + Lt³, which reduces to Lt. The
    // lengths are left unmeasured for the caller.
    s.insertKnotPointer(std::make_unique<Knot>(Point3d(0, 0, 0), Point3d(0, 0, 0),
                                               Point3d(length / 3, 0, 0), Knot::Aligned));
    s.insertKnotPointer(std::make_unique<Knot>(Point3d(length, 0, 0), Point3d(2 * length / 3, 0, 0),
                                               Point3d(length, 0, 0), Knot::Aligned));
    return s;
}

// No updateLengths call is made here: length() has to notice each edit itself. The 3-4-5 triangle
// gives 5, the next side adds 6 to make 11, and clearing gives 0.
TEST_F(LaterSplineTest, LengthMeasuresAgainAfterEdits) {
    Spline s;
    s.addPoint(Point3d(0, 0, 0));
    s.addPoint(Point3d(3, 4, 0));
    EXPECT_DOUBLE_EQ(s.length(), 5.0);
    s.addPoint(Point3d(3, 10, 0));
    EXPECT_DOUBLE_EQ(s.length(), 11.0);
    s.clear();
    EXPECT_EQ(s.length(), 0.0);
}

// A parameter from 0 to 1 covers the whole spline. Finite values outside that range wrap on a
// closed spline and are clamped on an open one; infinities are clamped even when closed, as they
// have no fractional part.
TEST_F(LaterSplineTest, ClosedParametersGoByWholeTurns) {
    struct Row {
        bool closed;
        double t;
        int from, to;
        double u;
    };
    const double inf = std::numeric_limits<double>::infinity();
    // On the closed square each side takes a quarter. 1.375 wraps to 0.375, and 0.375 * 4 = 1.5 is
    // halfway along the side from knot 1 to 2; -0.125 wraps to 0.875, halfway along the side from
    // 3 to 0. On the open square 1.375 stops at the end of the last side.
    const Row rows[] = {
        {true, 1.375, 1, 2, 0.5},  {true, -0.125, 3, 0, 0.5},  {true, 2.0, 0, 1, 0.0},
        {false, 1.375, 2, 3, 1.0}, {false, -0.125, 0, 1, 0.0}, {true, inf, 3, 0, 1.0},
        {true, -inf, 0, 1, 0.0},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << "closed " << row.closed << " t " << row.t);
        Spline s = unitSquare(row.closed);
        // -2 is not a possible result, so an output that was never written shows up as a failure.
        int from = -2, to = -2;
        EXPECT_NEAR(s.localParameter(row.t, from, to), row.u, 1e-9);
        EXPECT_EQ(from, row.from);
        EXPECT_EQ(to, row.to);
        if (row.closed && std::isfinite(row.t)) {
            EXPECT_TRUE(s.segmentAt(row.t, from, to));
            EXPECT_EQ(from, row.from);
        }
    }
    Spline s = unitSquare(true);
    int from = 0, to = 0;
    // NaN belongs to no segment: the result is 0 and from is set to -1, which callers must check
    // before using it as an index.
    EXPECT_EQ(s.localParameter(std::nan(""), from, to), 0.0);
    EXPECT_EQ(from, -1);
}

// knotAt returns a knot describing a place on the curve without inserting it. At the ends of a
// segment whose knots lack a handle, it makes one from a nearby curve point and turns the type to
// Automatic.
TEST_F(LaterSplineTest, KnotAtSegmentEndsGetsHandlesAlongTheCurve) {
    Spline s(QVector<Point3d>{{0, 0, 0}, {4, 0, 0}});
    const Knot start = s.knotAt(0.0);
    EXPECT_EQ(start.type, Knot::Automatic);
    // The curve point at 0.01 of the segment: on a straight segment the
    // point 0.01 of the way along the chord.
    EXPECT_NEAR(start.outVec.x, 0.04, 1e-15);
    // Nothing comes before the start of an open spline, so the outer handle stays on the point;
    // the same goes for outVec at the end.
    EXPECT_EQ(start.inVec.x, 0.0);
    const Knot end = s.knotAt(1.0);
    EXPECT_EQ(end.type, Knot::Automatic);
    EXPECT_NEAR(end.inVec.x, 3.96, 1e-12);
    EXPECT_EQ(end.outVec.x, 4.0);

    // A knot that has the handle is copied as it is.
    Spline even = evenLine(6);
    even.knot(0).speed = 2;
    even.knot(1).speed = 6;
    even.updateLengths();
    EXPECT_EQ(even.knotAt(0.0).type, Knot::Aligned);
    EXPECT_NEAR(even.knotAt(0.0).outVec.x, 2.0, 1e-12);
    // Between knots the speed is interpolated: 2 + 0.25 * (6 - 2) = 3, at x = 0.25 * 6 = 1.5.
    const Knot middle = even.knotAt(0.25);
    EXPECT_NEAR(middle.point.x, 1.5, 1e-9);
    EXPECT_NEAR(middle.speed, 3.0, 1e-9);
    EXPECT_EQ(middle.parameter, 0.25);
    EXPECT_EQ(middle.type, Knot::Aligned);
}

// insertKnotAt returns the index of the knot now at that place, which may be an existing one. The
// tolerance is a distance, turned into a share of the segment: 1.0 on a length of 10 is 0.1, so
// 0.05 and 0.95 hit the end knots while 0.5 adds a new one.
TEST_F(LaterSplineTest, InsertKnotAtTakesTheToleranceRelativeToTheSegment) {
    Spline s = evenLine(10);  // the cache is stale: insertKnotAt measures first
    EXPECT_EQ(s.insertKnotAt(0.05, 1.0), 0);
    EXPECT_EQ(s.insertKnotAt(0.95, 1.0), 1);
    EXPECT_EQ(s.count(), 2);
    EXPECT_EQ(s.insertKnotAt(0.5, 1.0), 1);
    ASSERT_EQ(s.count(), 3);
    const Knot& straight = s.knot(1);
    EXPECT_NEAR(straight.point.x, 5.0, 1e-9);
    // Splitting a straight segment gives a Corner knot with its handles on the point, even though
    // both neighbours are Aligned, and the total length must not change.
    EXPECT_EQ(straight.type, Knot::Corner);
    EXPECT_EQ(straight.flags, Flag::Selected);
    EXPECT_EQ(straight.inVec.x, straight.point.x);
    EXPECT_NEAR(s.length(), 10.0, 1e-9);

    Spline curved;
    curved.insertKnotPointer(std::make_unique<Knot>(Point3d(0, 0, 0), Point3d(0, 0, 0),
                                                    Point3d(0, 3, 0), Knot::Aligned));
    curved.insertKnotPointer(std::make_unique<Knot>(Point3d(6, 0, 0), Point3d(6, 3, 0),
                                                    Point3d(6, 0, 0), Knot::Aligned));
    curved.knot(0).speed = 4;
    // At the middle of the cubic the weights are 1/8, 3/8, 3/8, 1/8. That gives x = 3/8 * 6 + 1/8
    // * 6 = 3 and y = 3/8 * 3 + 3/8 * 3 = 2.25.
    EXPECT_EQ(curved.insertKnotAt(0.5, 0.001), 1);
    ASSERT_EQ(curved.count(), 3);
    EXPECT_EQ(curved.knot(1).type, Knot::Aligned);
    EXPECT_EQ(curved.knot(1).speed, 4.0);
    EXPECT_NEAR(curved.knot(1).point.x, 3.0, 1e-9);  // symmetric arch: its middle
    EXPECT_NEAR(curved.knot(1).point.y, 2.25, 1e-9);
}

// The starting index must itself be valid, even on a closed spline; only the offset wraps. An open
// spline gives null once the offset leaves the list.
TEST_F(LaterSplineTest, KnotLookupsGiveNullForMissingKnots) {
    struct Row {
        bool closed;
        int i, offset;
        int expected;  // -1 for null
    };
    // With four knots, 1 + 10 = 11 wraps to 3 and 2 - 11 = -9 wraps to 3. INT_MAX leaves a
    // remainder of 3, so from knot 3 it reaches 6, which wraps to 2. Adding INT_MAX to 3 in plain
    // int would overflow, so these rows guard the order of the arithmetic.
    const Row rows[] = {
        {false, 0, -1, -1},      {true, 0, -1, 3},      {false, 3, 1, -1},
        {true, 3, 1, 0},         {true, 1, 10, 3},      {true, 2, -11, 3},
        {true, 0, INT_MAX, 3},   {true, 3, INT_MAX, 2}, {true, 1, INT_MIN, 1},
        {false, 1, INT_MAX, -1}, {true, 4, 0, -1},      {true, -1, 1, -1},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(testing::Message() << row.closed << " " << row.i << " " << row.offset);
        Spline s = unitSquare(row.closed);
        Knot* k = s.knotAtOffset(row.i, row.offset);
        EXPECT_EQ(k, row.expected < 0 ? nullptr : &s.knot(row.expected));
    }
    Spline empty;
    // Closed with no knots is the case where wrapping would take a remainder by zero.
    empty.Closed = true;
    EXPECT_EQ(empty.knotAtOffset(0, 1), nullptr);
    EXPECT_EQ(empty.firstPointOrNull(), nullptr);
    EXPECT_EQ(empty.lastPointOrNull(), nullptr);
    EXPECT_EQ(empty.nextFlaggedKnot(Flag::Selected, 0), nullptr);
    Spline square = unitSquare(false);
    // The pointers lead to the knot's own point, not to a copy, so writing through them would edit
    // the spline.
    EXPECT_EQ(square.firstPointOrNull(), &square.knot(0).point);
    EXPECT_EQ(square.lastPointOrNull(), &square.knot(3).point);
}

// The search starts after the given index and, on a closed spline, looks at the starting knot
// last. From 3 it visits 4, 0 and then 1; from 1 it goes right round and finds knot 1 itself. It
// stops after one turn when nothing matches, and a starting index outside the list gives null.
TEST_F(LaterSplineTest, NextFlaggedKnotWalksOnceRound) {
    Spline s(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    s.knot(1).addFlags(Flag::Selected);
    s.Closed = true;
    EXPECT_EQ(s.nextFlaggedKnot(Flag::Selected, 3), &s.knot(1));
    EXPECT_EQ(s.nextFlaggedKnot(Flag::Selected, 1), &s.knot(1));
    EXPECT_EQ(s.nextFlaggedKnot(Flag::Fixed, 0), nullptr);
    EXPECT_EQ(s.nextFlaggedKnot(Flag::Selected, 5), nullptr);
    EXPECT_EQ(s.nextFlaggedKnot(Flag::Selected, -1), nullptr);
    s.Closed = false;
    EXPECT_EQ(s.nextFlaggedKnot(Flag::Selected, 3), nullptr);
    EXPECT_EQ(s.nextFlaggedKnot(Flag::Selected, 0), &s.knot(1));
}

// close() has two ways to join the ends. If they nearly touch, the last knot is merged into the
// first; otherwise both knots stay and the handles facing the new closing segment are cut down if
// too long for the gap.
TEST_F(LaterSplineTest, CloseMergesNearEndsOrShortensLongEndHandles) {
    // The last knot is 0.0005 from the first, so it goes and three knots remain. The first knot
    // takes over its inVec, because the curve now arrives there along the former last segment.
    Spline near(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0.0005, 0, 0}});
    near.knot(3).inVec = Point3d(0.5, 0.5, 0);
    near.knot(3).type = Knot::Aligned;
    near.close();
    EXPECT_TRUE(near.Closed);
    ASSERT_EQ(near.count(), 3);
    EXPECT_EQ(near.knot(0).inVec, Point3d(0.5, 0.5, 0));
    EXPECT_EQ(near.knot(0).type, Knot::Automatic);  // the types differed
    EXPECT_TRUE(near.isLengthValid());

    Spline far;
    far.insertKnotPointer(std::make_unique<Knot>(Point3d(0, 0, 0), Point3d(-5, 0, 0),
                                                 Point3d(3, 0, 0), Knot::Aligned));
    far.insertKnotPointer(std::make_unique<Knot>(Point3d(5, 5, 0), 0.0, 0));
    far.insertKnotPointer(std::make_unique<Knot>(Point3d(0, 2, 0), Point3d(0, -1, 0),
                                                 Point3d(0, 7, 0), Knot::Aligned));
    far.updateLengths();
    const double open = far.length();
    far.close();
    ASSERT_EQ(far.count(), 3);
    // The gap between the ends is 2 and both outer handles are 5 long, so each is cut to a third
    // of the gap, 2/3, keeping its direction: x = -2/3 at the first knot and y = 2 + 2/3 at the
    // last.
    EXPECT_NEAR(far.knot(0).inVec.x, -2.0 / 3.0, 1e-12);
    EXPECT_NEAR(far.knot(2).outVec.y, 2 + 2.0 / 3.0, 1e-12);
    EXPECT_EQ(far.knot(0).outVec, Point3d(3, 0, 0));  // the inner handles stay
    EXPECT_EQ(far.knot(2).inVec, Point3d(0, -1, 0));
    // The closing segment can't be shorter than the straight gap of 2; the 1e-9 allows for
    // rounding.
    EXPECT_GT(far.length(), open + 2.0 - 1e-9);  // measured with the closing segment

    // With no knot or one there are no two ends to join, so close() just sets the flag.
    for (const int n : {0, 1}) {
        Spline few;
        if (n == 1) {
            few.addPoint(Point3d(1, 2, 3));
        }
        few.close();
        EXPECT_TRUE(few.Closed);
        EXPECT_EQ(few.count(), n);
    }
}

// NaN compares false with everything, which breaks the ordering a sort relies on, so such knots
// need a place of their own at the end. Knots with equal keys keep their order.
TEST_F(LaterSplineTest, SortKnotsIsStableWithNaNLast) {
    const double nan = std::nan("");
    // y tells the knots apart.
    Spline s(QVector<Point3d>{{3, 0, 0}, {nan, 1, 0}, {1, 2, 0}, {1, 3, 0}, {2, 4, 0}});
    s.sortKnots(3);  // no such axis
    EXPECT_EQ(s.knot(0).point.y, 0.0);
    s.sortKnots(0);
    // Sorted by x the keys run 1, 1, 2, 3, NaN. The two knots at x = 1 keep their order (y = 2,
    // then 3), and the NaN knot, y = 1, comes last.
    const double expectedY[] = {2, 3, 4, 0, 1};
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.knot(i).point.y, expectedY[i]) << i;
    }
    s.sortKnots(1);
    for (int i = 0; i < 5; ++i) {
        EXPECT_EQ(s.knot(i).point.y, i);
    }
}

// Source and target are the same list here, so the knots have to be copied before the first
// insertion; otherwise the list would change while being read. Inserting 0, 1 at index 1 of 0, 1
// gives 0, 0, 1, 1, and equal neighbours are not merged.
TEST_F(LaterSplineTest, InsertKnotsFromItselfTakesASnapshot) {
    Spline s(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}});
    s.insertKnots(s, 1);
    ASSERT_EQ(s.count(), 4);
    const double xs[] = {0, 0, 1, 1};
    for (int i = 0; i < 4; ++i) {
        EXPECT_EQ(s.knot(i).point.x, xs[i]) << i;
    }
    Spline other(QVector<Point3d>{{7, 0, 0}});
    s.insertKnots(other, 99);
    // An index outside the list appends, and that holds for a negative one too: both 7s end up at
    // the back.
    s.insertKnots(other, -3);
    ASSERT_EQ(s.count(), 6);
    EXPECT_EQ(s.knot(4).point.x, 7.0);
    EXPECT_EQ(s.knot(5).point.x, 7.0);
}

TEST_F(LaterSplineTest, CopyStyleAndWorldTransform) {
    Spline source;
    source.thickness = 3.0;
    source.dush = 2.0;
    source.flags = Flag::Dashed;
    Spline removed;
    removed.addFlags(Flag::Removed);
    // Here it is the target that is removed: copyStyle leaves it alone, so the thickness stays at
    // its default of 0.
    removed.copyStyle(source);
    EXPECT_EQ(removed.thickness, 0.0);
    Spline plain;
    plain.copyStyle(source);
    EXPECT_EQ(plain.thickness, 3.0);
    EXPECT_EQ(plain.dush, 2.0);
    EXPECT_EQ(plain.flags, Flag::Dashed);

    // The spline's own transform first: (0, 0, 0) moves to (1, 0, 0), which
    // the quarter turn takes to (0, 1, 0) before the shape's shift.
    Spline s;
    s.Transform.Row3 = Point3d(1, 0, 0);
    s.shapeTransform.Row0 = Point3d(0, 1, 0);
    s.shapeTransform.Row1 = Point3d(-1, 0, 0);
    s.shapeTransform.Row3 = Point3d(0, 2, 0);
    // The order of the two transforms matters: applying the shape's first would give (0, 2, 0) and
    // then (1, 2, 0).
    EXPECT_EQ(Point3d(0, 0, 0) * s.worldTransform(), Point3d(0, 3, 0));
}

// A straight side adds only its end point, so the open square gives 4 points and the closed one 5,
// the last repeating the first. The final argument selects local coordinates; false applies the
// transform, which takes (1, 1, 0) to (11, 1, 0).
TEST_F(LaterSplineTest, ToPLineVisitsEverySegmentOnce) {
    for (const bool closed : {false, true}) {
        Spline square = unitSquare(closed);
        square.Transform.Row3 = Point3d(10, 0, 0);
        const PLine local = square.toPLine(kPolylineAngle, true);
        ASSERT_EQ(local.size(), closed ? 5 : 4);
        EXPECT_EQ(local.last(), closed ? Point3d(0, 0, 0) : Point3d(0, 1, 0));
        const PLine world = square.toPLine(kPolylineAngle, false);
        ASSERT_EQ(world.size(), local.size());
        EXPECT_EQ(world[2], Point3d(11, 1, 0));
    }
    Spline one(QVector<Point3d>{{1, 2, 3}});
    one.Transform.Row3 = Point3d(10, 0, 0);
    PLine line;
    // This overload appends to the line without clearing it, so two calls on a one-knot spline
    // leave two points, first the moved one and then the local one.
    one.toPLine(line, kPolylineAngle, false);
    one.toPLine(line, kPolylineAngle, true);
    ASSERT_EQ(line.size(), 2);
    EXPECT_EQ(line[0], Point3d(11, 2, 3));
    EXPECT_EQ(line[1], Point3d(1, 2, 3));
    EXPECT_TRUE(Spline().toPLine(kPolylineAngle, false).isEmpty());
}

TEST_F(LaterSplineTest, ToPLinePointsLieOnTheCurve) {
    // An arch: every sampled point must lie on the cubic, checked against a
    // dense evaluation of the Bernstein form written out here.
    const Point3d p0(0, 0, 0), c0(0, 4, 0), c1(6, 4, 0), p1(6, 0, 0);
    Spline s;
    s.insertKnotPointer(std::make_unique<Knot>(p0, p0, c0, Knot::Aligned));
    s.insertKnotPointer(std::make_unique<Knot>(p1, c1, p1, Knot::Aligned));
    const PLine line = s.toPLine(kPolylineAngle, true);
    ASSERT_GT(line.size(), 4);
    EXPECT_EQ(line.first(), p0);
    EXPECT_EQ(line.last(), p1);
    const int samples = 20000;
    for (const Point3d& p : line) {
        double best = 1e300;
        for (int i = 0; i <= samples; ++i) {
            const double t = double(i) / samples, u = 1 - t;
            const Point3d q =
                p0 * (u * u * u) + c0 * (3 * u * u * t) + c1 * (3 * u * t * t) + p1 * (t * t * t);
            best = std::min(best, (q - p).length());
        }
        // The limit must allow for the spacing of the samples. The curve's derivative is at most 3
        // * 6 = 18, so the nearest sample to a point on the curve is within 18 / 40000 = 0.00045.
        EXPECT_LT(best, 1e-3);
    }
    // No chord leaves the curve by much: the turn per piece stays small.
    for (int i = 1; i + 1 < line.size(); ++i) {
        const Point3d a = line[i] - line[i - 1], b = line[i + 1] - line[i];
        // Rounding can push the cosine of nearly parallel pieces just above 1, where acos would
        // return NaN; min prevents that.
        const double turn =
            std::acos(std::min(1.0, (a.x * b.x + a.y * b.y) / (a.length() * b.length())));
        EXPECT_LT(turn, 4 * kPolylineAngle) << i;
    }
}

// The "Spline" element `s` writes, or a null element when it writes none.
QDomElement written(const Spline& s, QDomDocument& document) {
    QDomElement root = document.createElement(QStringLiteral("Shape"));
    document.appendChild(root);
    s.writeXml(document, root);
    return root.firstChildElement(QStringLiteral("Spline"));
}

QDomElement parsed(const QString& text, QDomDocument& document) {
    // EXPECT rather than ASSERT, because a fatal assertion returns without a value and can't be
    // used in a function that returns an element.
    EXPECT_TRUE(document.setContent(text));
    return document.documentElement();
}

TEST_F(LaterSplineTest, XmlRoundTripsDashIdentifierAndCoordinatesExactly) {
    // The values sit on both sides of the writer's cutoff: 1e-5 must survive exactly, while 9e-6
    // and -9.99e-6 are written as 0. 0.1 + 0.2 and -2/3 come back unchanged only if enough digits
    // are written.
    const QVector<Point3d> points = {
        {1e-5, 0.1 + 0.2, 0}, {123456.78901234567, -2.0 / 3.0, 0}, {9e-6, -9.99e-6, 0}};
    Spline s(points);
    s.dush = 2.5;
    s.dush_aspect = 1.0 / 3.0;
    s.Name = QStringLiteral("dashes");
    QDomDocument document;
    QDomElement element = written(s, document);
    ASSERT_FALSE(element.isNull());
    EXPECT_FALSE(element.hasAttribute(QStringLiteral("id")));  // none given out
    EXPECT_EQ(s.knotPoint(2).x, 9e-6);                         // written as 0, the point unchanged

    // Added by hand, since writing a spline does not give it an identifier. The reader must take
    // the 7 over and register the new spline under it.
    element.setAttribute(QStringLiteral("id"), 7);
    const Spline back(element);
    EXPECT_EQ(back.currentId(), 7);
    EXPECT_EQ(Spline::findById(7), &back);
    EXPECT_EQ(back.dush, 2.5);
    EXPECT_EQ(back.dush_aspect, 1.0 / 3.0);
    EXPECT_EQ(back.Name, QStringLiteral("dashes"));
    ASSERT_EQ(back.count(), 3);
    for (int i = 0; i < 2; ++i) {
        EXPECT_EQ(back.knotPoint(i).x, points[i].x) << i;  // bit for bit
        EXPECT_EQ(back.knotPoint(i).y, points[i].y) << i;
    }
    EXPECT_EQ(back.knotPoint(2).x, 0.0);
    EXPECT_EQ(back.knotPoint(2).y, 0.0);

    QDomDocument again;
    const QDomElement rewritten = written(back, again);
    EXPECT_EQ(rewritten.attribute(QStringLiteral("id")), QStringLiteral("7"));
}

TEST_F(LaterSplineTest, XmlIdentifierRows) {
    struct Row {
        const char* id;
        int expected;
        bool registered;
    };
    // Text that is not a whole number, is below -1 or does not fit an int leaves the spline
    // without an identifier. The text -1 is registered under that key although currentId() then
    // reads the same as for none, hence the separate registered column.
    const Row rows[] = {{"abc", -1, false},
                        {"-5", -1, false},
                        {"-1", -1, true},
                        {"12", 12, true},
                        {"2147483647", INT_MAX, true},
                        {"2147483648", -1, false},
                        {"1.5", -1, false}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.id);
        // Several rows look up the same key, -1, so each must start with an empty registry.
        Spline::clearRegistryForTests();
        QDomDocument document;
        const Spline s(parsed(QStringLiteral("<Spline Name='s' id='%1'><Knot type='0'><Point "
                                             "x='0' y='0' z='0'/></Knot></Spline>")
                                  .arg(QLatin1String(row.id)),
                              document));
        EXPECT_EQ(s.currentId(), row.expected);
        EXPECT_EQ(Spline::findById(row.expected), row.registered ? &s : nullptr);
    }
    // After the largest identifier there is none to give out.
    QDomDocument document;
    const Spline last(parsed(QStringLiteral("<Spline id='2147483647'/>"), document));
    ASSERT_EQ(Spline::findById(INT_MAX), &last);
    Spline next;
    EXPECT_EQ(next.id(), -1);
    // A failed id() must not leave an entry under -1.
    EXPECT_EQ(Spline::findById(-1), nullptr);
}

TEST_F(LaterSplineTest, TwoSplinesReadWithOneIdentifierLeaveTheLaterRegistered) {
    QDomDocument document;
    const QDomElement element =
        parsed(QStringLiteral("<Spline id='3'><Knot type='0'><Point x='1' y='0' z='0'/></Knot>"
                              "</Spline>"),
               document);
    // Held by pointer so that it can be destroyed while the later spline is still alive; as plain
    // locals they would go in the reverse order. A destructor may remove a registry entry only if
    // that entry still names the spline being destroyed.
    auto earlier = std::make_unique<Spline>(element);
    const Spline later(element);
    EXPECT_EQ(Spline::findById(3), &later);
    earlier.reset();  // no longer named by the entry: it stays
    EXPECT_EQ(Spline::findById(3), &later);
}

TEST_F(LaterSplineTest, XmlReaderRows) {
    QDomDocument document;
    // A first builds' element: no dash pattern, selection kept, knots 0.0005
    // apart kept, open ends made automatic with their outer handles on the
    // points.
    const Spline old(
        parsed(QStringLiteral("<Spline Name='old' Closed='0' thickness='2' flags='65544'>"
                              "<Transform/>"
                              "<Knot type='1' speed='0' flags='0'><Point x='0' y='0' z='0'/>"
                              "<inVec x='-1' y='0' z='0'/><outVec x='1' y='0' z='0'/></Knot>"
                              "<Knot type='0'><Point x='0.0005' y='0' z='0'/></Knot>"
                              "<Knot type='1'><Point x='3' y='0' z='0'/>"
                              "<inVec x='2' y='0' z='0'/><outVec x='4' y='0' z='0'/></Knot>"
                              "</Spline>"),
               document));
    EXPECT_EQ(old.dush, 0.0);
    EXPECT_EQ(old.dush_aspect, 0.0);
    EXPECT_TRUE(old.hasFlag(Flag::Selected));
    EXPECT_TRUE(old.hasFlag(Flag::Dashed));
    // The reader keeps knots 0.0005 apart, a gap that close() would merge, so loading does not
    // change the knot count here.
    ASSERT_EQ(old.count(), 3);
    EXPECT_EQ(old.knot(0).type, Knot::Automatic);
    EXPECT_EQ(old.knot(0).inVec.x, 0.0);
    EXPECT_EQ(old.knot(0).outVec.x, 1.0);
    EXPECT_EQ(old.knot(2).type, Knot::Automatic);
    EXPECT_EQ(old.knot(2).outVec.x, 3.0);
    EXPECT_EQ(old.knot(2).inVec.x, 2.0);
    EXPECT_TRUE(old.isLengthValid());

    // An element with no children reads as a removed spline. A Transform alone is enough to avoid
    // that, even with no knots, and a missing Closed attribute reads as open.
    const Spline childless(parsed(QStringLiteral("<Spline Name='x' thickness='1'/>"), document));
    EXPECT_TRUE(childless.hasFlag(Flag::Removed));
    const Spline frameOnly(parsed(QStringLiteral("<Spline><Transform/></Spline>"), document));
    EXPECT_FALSE(frameOnly.hasFlag(Flag::Removed));
    EXPECT_EQ(frameOnly.count(), 0);
    EXPECT_FALSE(frameOnly.Closed);

    // Not written: no knots, or removed.
    QDomDocument out;
    EXPECT_TRUE(written(Spline(), out).isNull());
    Spline removed(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}});
    removed.addFlags(Flag::Removed);
    QDomDocument out2;
    EXPECT_TRUE(written(removed, out2).isNull());
}

}  // namespace
