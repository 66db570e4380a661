// The spline record: construction, copying, assignment and the knot list.
#include <gtest/gtest.h>

#include <climits>
#include <cmath>

#include "geometry/shape/shape.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {

// A spline without knots whose name, colours, closed state and flags differ from those of a plain
// one, so that an attribute lost in copying shows up in the comparison.
Spline styled() {
    Spline s(QStringLiteral("edge"), 2.5, QColor(10, 20, 30, 40), QColor(50, 60, 70, 80));
    s.Closed = true;
    s.filled = true;
    s.z_view = 7.0;
    s.flags = Flag::Fixed | Flag::NameShown;
    s.Transform.setTranslation({100, 200, 0});
    return s;
}

// Compares exactly, since attributes are copied and not computed. Of the transform only the
// translation row is looked at.
void expectSameAttributes(const Spline& a, const Spline& b) {
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.thickness, b.thickness);
    EXPECT_EQ(a.line_color, b.line_color);
    EXPECT_EQ(a.fill_color, b.fill_color);
    EXPECT_EQ(a.Closed, b.Closed);
    EXPECT_EQ(a.filled, b.filled);
    EXPECT_EQ(a.z_view, b.z_view);
    EXPECT_EQ(a.flags, b.flags);
    expectSame(a.Transform.Row3, b.Transform.Row3);
}

}  // namespace

TEST(SplineModel, ConstructorsGiveTheirDefaults) {
    const Spline plain;
    EXPECT_EQ(plain.count(), 0);
    EXPECT_EQ(plain.flags, 0);
    EXPECT_FALSE(plain.Closed);
    EXPECT_FALSE(plain.line_color.isValid());
    EXPECT_TRUE(plain.Name.isEmpty());
    EXPECT_FALSE(plain.isLengthValid());

    const Spline fromPoints(QVector<Point3d>{{0, 0, 0}, {3, 4, 0}, {3, 4, 12}});
    EXPECT_EQ(fromPoints.Name, QStringLiteral("Spline"));
    EXPECT_EQ(fromPoints.thickness, 1.0);
    EXPECT_EQ(fromPoints.line_color, QColor(Qt::black));
    EXPECT_EQ(fromPoints.fill_color, QColor(Qt::black));
    ASSERT_EQ(fromPoints.count(), 3);
    for (int i = 0; i < 3; ++i) {
        const Knot& k = fromPoints.knot(i);
        EXPECT_EQ(k.type, Knot::Corner);
        expectSame(k.inVec, k.point);
        expectSame(k.outVec, k.point);
    }
    // Building from points measures the spline at once, unlike the plain constructor above: 5 for
    // the 3-4-5 step and 12 along z make 17.
    EXPECT_TRUE(fromPoints.isLengthValid());
    EXPECT_DOUBLE_EQ(fromPoints.length(), 17.0);
}

TEST(SplineModel, CopyDropsRemovedKnotsAndMergesCoincidentOnes) {
    Spline source = styled();
    source.addPoint(0, 0, 0);
    Knot removed(Point3d(5, 5, 0), 0.0, Flag::Removed);
    source.insertKnotPointer(std::make_unique<Knot>(removed));
    source.addPoint(10, 0, 0);
    // Coincides with the knot before within 1e-6 on every axis.
    source.insertKnotPointer(
        std::make_unique<Knot>(smoothKnot({10, 5e-7, 0}, {0, 0, 0}, {0, 3, 0})));
    source.addPoint(10, 10, 0);
    source.updateLengths();

    const Spline copy(source);
    // Five knots went in: the removed one is dropped and the fourth is merged into the third,
    // which leaves three.
    ASSERT_EQ(copy.count(), 3);
    expectSame(copy.knotPoint(1), {10, 0, 0});
    // The merged knot keeps the earlier point but takes the later knot's out handle, so the curve
    // leaves as it did before. The handle is 3 above the later point, hence y = 5e-7 + 3. It lies
    // on the line to (10, 10, 0), so that segment is still 10 long.
    expectSame(copy.knot(1).outVec, {10, 3 + 5e-7, 0});
    expectSameAttributes(copy, source);
    EXPECT_TRUE(copy.isLengthValid());
    EXPECT_NEAR(copy.length(), 20.0 + std::sqrt(200.0), 1e-9);  // Closed: the diagonal back too
}

TEST(SplineModel, CopiesAndAssignmentsCarryNoPlacement) {
    Shape shapeA, shapeB, junction1, junction2;
    Spline source = polyline({{0, 0, 0}, {10, 0, 0}});
    source.setOwner(&shapeA);
    source.firstJunction = &junction1;
    source.lastJunction = &junction2;

    const Spline copy(source);
    EXPECT_EQ(copy.owner(), nullptr);
    EXPECT_EQ(copy.firstJunction, nullptr);
    EXPECT_EQ(copy.lastJunction, nullptr);
    EXPECT_EQ(source.subSplineByKnots(0, 1, true).owner(), nullptr);
    EXPECT_EQ(source.polylineCopy()->firstJunction, nullptr);

    Spline target = polyline({{5, 5, 5}});
    target.setOwner(&shapeB);
    target.firstJunction = &junction2;
    target = source;
    EXPECT_EQ(target.owner(), &shapeB);  // it is still held where it was
    // Unlike the owner, the junctions are neither kept nor taken from the source: assignment
    // clears them.
    EXPECT_EQ(target.firstJunction, nullptr);
    EXPECT_EQ(target.lastJunction, nullptr);
    ASSERT_EQ(target.count(), 2);
    expectSame(target.lastPoint(), {10, 0, 0});
}

TEST(SplineModel, AssignTakesKnotsAndAttributesAndSmoothsTheFirstKnot) {
    Spline source = styled();
    Knot first = smoothKnot({0, 0, 0}, {0, 0, 0}, {0, 0, 0});
    first.type = Knot::Automatic;
    source.insertKnot(first);
    source.insertKnot(smoothKnot({9, 0, 0}, {-3, 0, 0}, {3, 0, 0}));
    source.updateLengths();

    Spline target = polyline({{1, 1, 1}, {2, 2, 2}, {3, 3, 3}});
    target.assign(source);
    expectSameAttributes(target, source);
    ASSERT_EQ(target.count(), 2);
    // Automatic: a third of the way towards the next knot's in handle (6, 0, 0).
    expectNear(target.knot(0).outVec, {2, 0, 0}, 1e-12);

    // Assigning a spline to itself must not empty the knot list before reading from it.
    Spline& self = target;
    target = self;
    EXPECT_EQ(target.count(), 2);
}

TEST(SplineModel, ClearKeepsTheLookAndResetUnmarks) {
    Shape owner;
    Spline s = styled();
    s.addPoint(0, 0, 0);
    s.addPoint(4, 0, 0);
    s.updateLengths();
    s.setOwner(&owner);
    s.clear();
    // Clearing drops the knots, the cached length and the owner and marks the spline as removed,
    // but leaves name, colours and the rest.
    EXPECT_EQ(s.count(), 0);
    EXPECT_TRUE(s.hasFlag(Flag::Removed));
    EXPECT_FALSE(s.isLengthValid());
    EXPECT_EQ(s.owner(), nullptr);
    // Flags are compared as a whole, so the expected spline needs the Removed mark that clearing
    // added.
    expectSameAttributes(s, [] {
        Spline expected = styled();
        expected.flags |= Flag::Removed;
        return expected;
    }());
    s.reset();
    EXPECT_FALSE(s.hasFlag(Flag::Removed));
}

TEST(SplineModel, CopyAttributesTakesTheOthersCacheAsItIs) {
    Spline source = polyline({{0, 0, 0}, {10, 0, 0}});
    Spline target = polyline({{0, 0, 0}, {1, 0, 0}});
    target.copyAttributes(source);
    // The target's own knots are only 1 apart, yet it now reports the source's 10 as valid.
    // Whoever copies attributes onto other knots has to call updateLengths afterwards.
    EXPECT_EQ(target.length(), 10.0);
    EXPECT_TRUE(target.isLengthValid());
    EXPECT_EQ(target.count(), 2);
}

TEST(SplineModel, KnotAtIndexWrapsOnlyOnClosedSplines) {
    const Spline open = polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    const Spline closed = polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}}, true);
    // On a closed spline the index is taken modulo the 5 knots and brought into 0 ... 4: 7 gives 2
    // and -6 gives 4. INT_MIN leaves a remainder of -3, so 2; it has no positive counterpart in an
    // int, so the wrapping must not negate the index.
    struct Row {
        int index;
        int onOpen;    // -1: null
        int onClosed;  // -1: null
    } rows[] = {
        {0, 0, 0}, {4, 4, 4}, {-1, -1, 4}, {7, -1, 2}, {5, -1, 0}, {-6, -1, 4}, {INT_MIN, -1, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.index);
        const Knot* a = open.knotAtIndex(r.index);
        const Knot* b = closed.knotAtIndex(r.index);
        // Addresses are compared, so the result has to be the spline's own knot and not a copy.
        EXPECT_EQ(a, r.onOpen < 0 ? nullptr : &open.knot(r.onOpen));
        EXPECT_EQ(b, r.onClosed < 0 ? nullptr : &closed.knot(r.onClosed));
    }
    EXPECT_EQ(Spline().knotAtIndex(0), nullptr);
}

TEST(SplineModel, SpeedsAndKnotFlags) {
    Spline s = polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // Without knots the mean is 0 and not the result of a division by zero.
    EXPECT_EQ(Spline().meanSpeed(), 0.0);
    s.setSpeed(4.0);
    s.knot(2).speed = 10.0;
    // One knot was changed after setSpeed, so the mean is (4 + 4 + 10) / 3 = 6.
    EXPECT_DOUBLE_EQ(s.meanSpeed(), 6.0);

    s.knot(1).flags = Flag::Fixed;
    s.setKnotFlags(Flag::Selected | Flag::Removed, true);
    // Passing true adds the given flags and keeps those already there, so Fixed survives; passing
    // false below takes off only the flags named.
    EXPECT_EQ(s.knot(1).flags, Flag::Fixed | Flag::Selected | Flag::Removed);
    s.setKnotFlags(Flag::Removed, false);
    s.clearKnotFlags(Flag::Fixed);
    EXPECT_EQ(s.knot(1).flags, Flag::Selected);
    s.zeroKnotFlags();
    EXPECT_EQ(s.knot(0).flags, 0);
}
