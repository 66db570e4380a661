// Editing the knot list and making new splines from parts of one.
#include <gtest/gtest.h>

#include <QStringList>
#include <QtGlobal>
#include <cmath>
#include <limits>
#include <vector>

#include "geometry/shape/shape.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Five knots on the x axis at x = 0 ... 4, each with its index as its in
// handle's y and minus its index as its out handle's y, to tell them apart.
Spline marked(bool closed) {
    Spline s;
    for (int i = 0; i < 5; ++i) {
        // smoothKnot takes handles as offsets from the point, but a knot stores them as positions:
        // knot 2 ends up with its in handle at (2, 2, 0) and its out handle at (2, -2, 0).
        s.insertKnot(smoothKnot({double(i), 0, 0}, {0, double(i), 0}, {0, -double(i), 0}));
    }
    s.Closed = closed;
    // Comes after Closed is set, so that the cached lengths include the closing segment when there
    // is one.
    s.updateLengths();
    return s;
}
}  // namespace

TEST(SplineEdit, InsertKnotMergesWithTheLastKnot) {
    struct Row {
        const char* name;
        Point3d offset;
        int index;
        int count;
    } rows[] = {
        {"coincident", {5e-7, 5e-7, 5e-7}, -1, 3},
        {"coincident, inserting in front", {0, 0, 0}, 1, 3},
        {"apart on one axis", {0, 0, 2e-6}, -1, 4},
        {"at an index", {1, 1, 0}, 1, 4},
        {"past the end", {1, 1, 0}, 9, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Spline s = polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
        // The offset is from the last knot, at (2, 0, 0). Half a millionth on each axis still
        // counts as the same place; two millionths on a single axis do not.
        const Point3d p = Point3d(2, 0, 0) + r.offset;
        s.insertKnot(smoothKnot(p, {0, 0, 0}, {0, 7, 0}), r.index);
        ASSERT_EQ(s.count(), r.count);
        // Three knots mean the new one was merged: the last knot keeps its place and takes over
        // only the new out handle. This holds even for the row that asks for index 1.
        if (r.count == 3) {
            expectSame(s.knot(2).outVec, p + Point3d(0, 7, 0));
            expectSame(s.knotPoint(2), {2, 0, 0});
        } else {
            // An index outside the list, such as -1 or 9, appends, so the knot is then expected at
            // 3.
            const int at = r.index >= 0 && r.index < 3 ? r.index : 3;
            expectSame(s.knotPoint(at), p);
        }
    }
    Spline s = polyline({{0, 0, 0}});
    // A knot already flagged Removed is not taken in at all.
    s.insertKnot(Knot({5, 5, 5}, 0.0, Flag::Removed));
    EXPECT_EQ(s.count(), 1);
}

TEST(SplineEdit, InsertKnotPointerTakesOwnership) {
    Spline s = polyline({{0, 0, 0}, {1, 0, 0}});
    // A null pointer adds nothing. After that 9 is appended, since 7 is past the end, 5 goes to
    // the front and 1 to the end, which gives 5, 0, 1, 9, 1.
    s.insertKnotPointer(nullptr, 0);
    s.insertKnotPointer(std::make_unique<Knot>(Point3d(9, 0, 0), 0.0, 0), 7);
    s.insertKnotPointer(std::make_unique<Knot>(Point3d(5, 0, 0), 0.0, 0), 0);
    s.insertKnotPointer(std::make_unique<Knot>(Point3d(1, 0, 0), 0.0, 0), -1);  // no merge
    EXPECT_EQ(xs(s), (std::vector<double>{5, 0, 1, 9, 1}));
    // Valid indices are 0 to 4, so these two calls just miss the list on either side and must
    // change nothing.
    s.removeKnot(-1);
    s.removeKnot(5);
    EXPECT_EQ(s.count(), 5);
    s.knot(1).flags = Flag::Removed;
    // Flagging alone leaves the knot in the list until removeDeletedKnots runs. A second flag next
    // to Removed must not save it, so both 0 and 9 go.
    s.knot(3).flags = Flag::Removed | Flag::Selected;
    s.removeDeletedKnots();
    EXPECT_EQ(xs(s), (std::vector<double>{5, 1, 1}));
}

TEST(SplineEdit, InsertKnotAtSplitsASegment) {
    Spline s = polyline({{0, 0, 0}, {10, 0, 0}});
    s.knot(0).speed = 3.0;
    EXPECT_EQ(s.insertKnotAt(0.5, 0.001), 1);
    ASSERT_EQ(s.count(), 3);
    const Knot& k = s.knot(1);
    expectNear(k.point, {5, 0, 0}, 1e-12);
    EXPECT_EQ(k.flags, Flag::Selected);
    EXPECT_EQ(k.type, Knot::Aligned);
    // The new knot takes the speed of the knot that starts the split segment.
    EXPECT_EQ(k.speed, 3.0);
    EXPECT_DOUBLE_EQ(s.length(), 10.0);
    EXPECT_DOUBLE_EQ(k.parameter, 0.5);

    // Within tolerance / length of a segment end: that end, nothing inserted.
    EXPECT_EQ(s.insertKnotAt(0.5 + 0.0004 / 10, 0.01), 1);
    // The tolerance is a length: 0.1 on a spline 10 long is 0.01 in parameter, and 0.999 is only
    // 0.001 from the end, so the last knot's index comes back.
    EXPECT_EQ(s.insertKnotAt(0.999, 0.1), 2);
    EXPECT_EQ(s.count(), 3);

    // A curved segment keeps its shape around the new knot.
    Spline curved = curvedOpen();
    // Read before the insertion, which changes the spline it is measured on.
    const Point3d before = curved.pointAt(0.2);
    const double length = curved.length();
    const int index = curved.insertKnotAt(0.2, 0.001);
    EXPECT_EQ(index, 1);
    expectNear(curved.knotPoint(1), before, 1e-12);
    EXPECT_NEAR(curved.length(), length, length * 1e-4);  // other chord pieces
    expectNear(curved.pointAt(0.1), Spline(curvedOpen()).pointAt(0.1), 1e-3);

    // The closing segment's knot goes at the end.
    Spline square = unitSquare();
    // The perimeter is 4, so 0.875 is 3.5 along it, halfway down the side from (0, 1) to (0, 0).
    // That side ends at knot 0, but the new knot has to follow knot 3.
    EXPECT_EQ(square.insertKnotAt(0.875, 0.001), 4);
    expectNear(square.knotPoint(4), {0, 0.5, 0}, 1e-12);

    // Without a segment to split, or with a parameter that is not a number, the result is -1.
    EXPECT_EQ(Spline().insertKnotAt(0.5, 0.001), -1);
    EXPECT_EQ(polyline({{1, 1, 1}}).insertKnotAt(0.5, 0.001), -1);
    EXPECT_EQ(s.insertKnotAt(kNaN, 0.001), -1);
}

TEST(SplineEdit, InsertKnotAtRebuildsAStaleCacheFirst) {
    Spline s;
    s.addPoint(0, 0, 0);
    s.addPoint(10, 0, 0);
    // addPoint leaves the cached length at 0. A parameter of 0.3 means x = 3 only once the real
    // length of 10 is known, so insertKnotAt has to rebuild the cache before it looks for the
    // segment.
    ASSERT_FALSE(s.isLengthValid());
    ASSERT_EQ(s.length(), 0.0);
    EXPECT_EQ(s.insertKnotAt(0.3, 0.001), 1);
    ASSERT_EQ(s.count(), 3);
    expectNear(s.knotPoint(1), {3, 0, 0}, 1e-12);
}

TEST(SplineEdit, AppendJoinsSmoothly) {
    Spline path = polyline({{0, 0, 0}, {10, 0, 0}});
    Spline next;
    next.insertKnot(smoothKnot({10, 0, 0}, {0, 0, 0}, {2, 1, 0}));
    next.insertKnot(smoothKnot({20, 5, 0}, {-1, 0, 0}, {0, 0, 0}));
    next.insertKnot(smoothKnot({30, 5, 0}, {0, 0, 0}, {0, 0, 0}));
    next.knot(0).speed = 8.0;
    // Starting at 1 skips the other's first knot, which lies on the path's last one. The two knots
    // after it make four, and the join takes that first knot's out handle and speed.
    const double length = path.append(next, 1);
    ASSERT_EQ(path.count(), 4);
    const Knot& join = path.knot(1);
    expectSame(join.outVec, {12, 1, 0});  // the other's first out handle
    EXPECT_EQ(join.type, Knot::Automatic);
    EXPECT_EQ(join.speed, 8.0);
    EXPECT_TRUE(path.isLengthValid());
    EXPECT_DOUBLE_EQ(length, path.length());

    // Corner meets corners: a corner stays a corner.
    Spline corners = polyline({{0, 0, 0}, {10, 0, 0}});
    corners.append(polyline({{10, 0, 0}, {10, 10, 0}, {0, 10, 0}}), 1);
    EXPECT_EQ(xs(corners), (std::vector<double>{0, 10, 10, 0}));
    expectSame(corners.knot(1).outVec, {10, 0, 0});

    // An aligned join knot takes a third of the chord.
    Spline aligned;
    aligned.insertKnot(smoothKnot({0, 0, 0}, {0, 0, 0}, {1, 0, 0}));
    aligned.insertKnot(smoothKnot({10, 0, 0}, {-1, 0, 0}, {1, 0, 0}));
    aligned.append(polyline({{10, 0, 0}, {10, 9, 0}}), 1);
    // The chord from (10, 0) to (10, 9) is 9 long, so the handle lies 3 along it and replaces the
    // one that pointed to (11, 0).
    expectNear(aligned.knot(1).outVec, {10, 3, 0}, 1e-12);

    // A spline appended to itself from 0 doubles its knots.
    Spline twice = polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    // The source grows while it is being read, so the number of knots to copy has to be fixed
    // before the first one is added.
    twice.append(twice, 0);
    EXPECT_EQ(xs(twice), (std::vector<double>{0, 1, 2, 0, 1, 2}));
    // A negative start copies from the first knot on: 6 + 1 = 7.
    twice.append(polyline({{3, 0, 0}}), -4);
    EXPECT_EQ(twice.count(), 7);
}

TEST(SplineEdit, ReverseTwiceRestoresTheSpline) {
    Shape a, b;
    Spline s = curvedOpen();
    s.firstJunction = &a;
    s.lastJunction = &b;
    // A separate copy to compare with, since reverse works in place.
    const Spline original(s);
    s.reverse();
    expectSame(s.firstPoint(), original.lastPoint());
    // Walking the other way swaps each knot's handles. Knot 1 is the middle one, so it keeps its
    // index.
    expectSame(s.knot(1).inVec, original.knot(1).outVec);
    EXPECT_EQ(s.firstJunction, &b);
    // The names go with the ends and not with the shapes, so reversing has to rename both
    // junctions.
    EXPECT_EQ(b.Name, QStringLiteral("First Junction"));
    EXPECT_EQ(a.Name, QStringLiteral("Last Junction"));
    EXPECT_NEAR(s.length(), original.length(), 1e-9);
    s.reverse();
    for (int i = 0; i < s.count(); ++i) {
        expectSame(s.knotPoint(i), original.knotPoint(i));
        expectSame(s.knot(i).inVec, original.knot(i).inVec);
        expectSame(s.knot(i).outVec, original.knot(i).outVec);
    }
    EXPECT_EQ(a.Name, QStringLiteral("First Junction"));
}

TEST(SplineEdit, SubSplineByKnotsWalksAndWraps) {
    const Spline closed = marked(true);
    const Spline open = marked(false);
    struct Row {
        const char* name;
        const Spline* spline;
        int a, b;
        bool forward;
        std::vector<double> knots;
    } rows[] = {
        {"forward over the start", &closed, 3, 1, true, {3, 4, 0, 1}},
        {"forward on an open spline", &open, 3, 1, true, {}},
        {"backward", &closed, 3, 1, false, {3, 2, 1}},
        {"backward over the start", &open, 1, 3, false, {1, 0, 4, 3}},
        {"same knot", &closed, 2, 2, true, {}},
        {"end index not a knot", &closed, 3, 9, true, {3, 4, 0, 1, 2}},
        {"start index not a knot", &closed, -1, 2, true, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // An end index that is no knot stops the walk after one full turn, so 3 to 9 gives 3, 4,
        // 0, 1, 2 without repeating 3.
        const Spline piece = r.spline->subSplineByKnots(r.a, r.b, r.forward);
        EXPECT_EQ(xs(piece), r.knots);
        // A piece is open even when it was cut from a closed spline.
        EXPECT_FALSE(piece.Closed);
    }
    // Walking backwards swaps the handles; the ends become automatic (an
    // aligned knot keeps its handles).
    const Spline back = closed.subSplineByKnots(3, 1, false);
    // Knot 1 of the piece is knot 2 of the source, whose in handle was at (2, 2, 0) and out handle
    // at (2, -2, 0).
    expectSame(back.knot(1).inVec, {2, -2, 0});
    expectSame(back.knot(1).outVec, {2, 2, 0});
    EXPECT_EQ(back.knot(0).type, Knot::Automatic);
    expectSame(back.knot(0).outVec, {3, 3, 0});
    EXPECT_TRUE(back.isLengthValid());
}

TEST(SplineEdit, SubSplineByParamsCopiesAnInterval) {
    Spline open = polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
    const Spline piece = open.subSplineByParams(0.2, 0.8);
    ASSERT_EQ(xs(piece).size(), 4u);
    // The length is 30, so 0.2 and 0.8 are x = 6 and x = 24. The knots at 10 and 20 between them
    // make up the four.
    expectNear(piece.firstPoint(), {6, 0, 0}, 1e-9);
    expectNear(piece.lastPoint(), {24, 0, 0}, 1e-9);
    EXPECT_NEAR(piece.length(), 18.0, 1e-9);
    // An open spline cannot wrap, so a start after the end gives an empty spline, as does a NaN
    // parameter.
    EXPECT_EQ(open.subSplineByParams(0.8, 0.2).count(), 0);
    EXPECT_EQ(open.subSplineByParams(kNaN, 0.2).count(), 0);

    // A knot 0.5 after its predecessor on a 1 km spline is kept.
    Spline long_ = polyline({{0, 0, 0}, {400, 0, 0}, {400.5, 0, 0}, {1000, 0, 0}});
    // The two close knots are only 0.0005 apart in parameter here, so a check for duplicates that
    // used a coarse parameter tolerance would lose one.
    EXPECT_EQ(xs(long_.subSplineByParams(0.1, 0.9)), (std::vector<double>{100, 400, 400.5, 900}));

    // Closed: the interval wraps past the start when t0 >= t1.
    Spline square = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    // The perimeter is 40. 0.8 is 32 along it, at (0, 8) on the closing side, and 0.3 is 12, at
    // (10, 2). The corners (0, 0) and (10, 0) come between them.
    EXPECT_EQ(xs(square.subSplineByParams(0.8, 0.3)), (std::vector<double>{0, 0, 10, 10}));
    const Spline wrapped = square.subSplineByParams(0.8, 0.3);
    expectNear(wrapped.firstPoint(), {0, 8, 0}, 1e-9);
    expectNear(wrapped.lastPoint(), {10, 2, 0}, 1e-9);
    // Both ends on the closing segment, without wrapping.
    const Spline closing = square.subSplineByParams(0.8, 0.9);
    ASSERT_EQ(closing.count(), 2);
    expectNear(closing.lastPoint(), {0, 4, 0}, 1e-9);
    // The whole turn from one point back to it.
    EXPECT_EQ(square.subSplineByParams(0.5, 0.5).count(), 5);
}

TEST(SplineEdit, SetClosedMergesCoincidentEnds) {
    Spline s = polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 0, 0}});
    s.knot(3).inVec = {1, 1, 0};
    s.setClosed(true);
    EXPECT_EQ(s.count(), 3);
    // The last knot is dropped, but the segment that ended there now ends at knot 0, which
    // therefore needs its in handle.
    expectSame(s.knot(0).inVec, {1, 1, 0});
    EXPECT_TRUE(s.Closed);
    // The rebuilt cache counts the closing segment.
    EXPECT_NEAR(s.length(), 20 + std::sqrt(200.0), 1e-9);
    // At 0.99 a hundredth of the length is left on the diagonal back to (0, 0). Dividing by the
    // root of 2 gives its share on each axis, about 0.24.
    const double back = 0.01 * s.length() / std::sqrt(2.0);
    expectNear(s.pointAt(0.99), {back, back, 0}, 1e-9);

    Spline apart = polyline({{0, 0, 0}, {10, 0, 0}});
    apart.setClosed(true);
    EXPECT_EQ(apart.count(), 2);
    // The closing segment runs back over the same 10, so the whole turn is 20.
    EXPECT_NEAR(apart.lengthAt(1.0), 20.0, 1e-9);

    Spline openAgain = polyline({{0, 0, 0}, {10, 0, 0}, {0, 0, 0}});
    openAgain.setClosed(false);
    // Opening a spline also drops a last knot that coincides with the first. In a single knot's
    // case first and last are the same, so nothing remains.
    EXPECT_EQ(openAgain.count(), 2);
    Spline single = polyline({{1, 1, 1}});
    single.setClosed(false);
    EXPECT_EQ(single.count(), 0);
    Spline().setClosed(true);
}

TEST(SplineEdit, StartKnotSortingAndMoving) {
    Spline s = marked(true);
    // The knots are rotated and not reordered, which needs a closed outline. On the open spline
    // below the call does nothing.
    s.setStartKnot(3);
    EXPECT_EQ(xs(s), (std::vector<double>{3, 4, 0, 1, 2}));
    Spline open = marked(false);
    open.setStartKnot(3);
    EXPECT_EQ(xs(open), (std::vector<double>{0, 1, 2, 3, 4}));

    Spline unsorted = polyline({{3, 0, 0}, {1, 5, 0}, {2, 0, 0}});
    unsorted.sortKnotsByX();
    EXPECT_EQ(xs(unsorted), (std::vector<double>{1, 2, 3}));
    // Sorting by x put (1, 5) before (2, 0), so by y they are the other way round. Their z values
    // are equal, and a strict comparison must answer false for equals.
    EXPECT_TRUE(knotLessY(unsorted.knot(1), unsorted.knot(0)));
    EXPECT_FALSE(knotLessZ(unsorted.knot(0), unsorted.knot(1)));
    // NaN compares false with everything, which breaks the ordering a sort relies on. No order is
    // expected here, only that no knot is lost.
    Spline withNaN = polyline({{3, 0, 0}, {kNaN, 0, 0}, {1, 0, 0}, {kNaN, 0, 0}, {2, 0, 0}});
    withNaN.sortKnotsByX();
    EXPECT_EQ(withNaN.count(), 5);

    Spline moved = curvedOpen();
    moved.translate({1, 2, 3});
    // Handles are stored as positions, so they have to move with their points.
    expectSame(moved.knot(0).outVec, curvedOpen().knot(0).outVec + Point3d(1, 2, 3));
}

TEST(SplineEdit, SetTransformKeepsWorldPositions) {
    Spline s = curvedOpen();
    s.Transform.setTranslation({5, 0, 0});
    Matrix3d frame;
    frame.rotateZ(0.7, false);
    frame.setTranslation({-3, 8, 1});
    // A position in the world is the local one times Transform. A handle is used because it has to
    // be converted just as the point is.
    const Point3d world = s.knot(1).outVec * s.Transform;
    s.setTransform(frame);
    expectSame(s.Transform.Row3, frame.Row3);
    expectNear(s.knot(1).outVec * s.Transform, world, 1e-12);
}

TEST(SplineEdit, AlignToMinBoxFramesTheSplineInPlace) {
    // A rectangle turned by 30 degrees and moved: the frame takes the turn.
    Spline rect = polyline({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {0, 2, 0}}, true);
    Matrix3d turn;
    turn.rotateZ(0.5235987755982988, false);
    turn.setTranslation({10, 20, 0});
    rect.transform(turn);
    std::vector<Point3d> world;
    for (int i = 0; i < rect.count(); ++i) {
        world.push_back(rect.knotPoint(i));
    }
    rect.alignToMinBox();
    for (int i = 0; i < rect.count(); ++i) {
        // Only the split between knots and frame may change: local position times the new
        // Transform has to give the old place.
        expectNear(rect.knotPoint(i) * rect.Transform, world[size_t(i)], 1e-9);
    }
    expectNear(rect.Transform.Row2, {0, 0, 1}, 1e-12);
    // Along the long side the local knots run on a line.
    Point3d min = rect.firstPoint(), max = min;
    rect.extendBox(min, max, true);
    const Point3d size = max - min;
    // Which local axis gets the long side is left open, so the larger and the smaller extent are
    // compared.
    EXPECT_NEAR(std::max(std::abs(size.x), std::abs(size.y)), 4.0, 1e-9);
    EXPECT_NEAR(std::min(std::abs(size.x), std::abs(size.y)), 2.0, 1e-9);

    Spline line = polyline({{1, 1, 0}, {1, 5, 0}});
    line.alignToMinBox();
    // The origin is the middle of the line and the X axis runs along it. The line is 4 long, so
    // its first point is at -2.
    expectNear(line.Transform.Row3, {1, 3, 0}, 1e-12);
    expectNear(line.Transform.Row0, {0, 1, 0}, 1e-12);
    expectNear(line.firstPoint(), {-2, 0, 0}, 1e-12);

    // Coinciding points give no direction: the X axis is taken.
    Spline dot = polyline({{2, 3, 4}, {2, 3, 4}});
    dot.alignToMinBox();
    expectSame(dot.Transform.Row0, {1, 0, 0});
    expectNear(dot.firstPoint(), {0, 0, 0}, 1e-12);

    Spline empty;
    empty.alignToMinBox();
    expectSame(empty.Transform.Row3, {0, 0, 0});
}

TEST(SplineEdit, PolylineCopyIsStraightAndInWorldCoordinates) {
    EXPECT_EQ(polyline({{1, 1, 1}}).polylineCopy(), nullptr);
    Spline curved = curvedOpen();
    curved.Name = QStringLiteral("curve");
    curved.Transform.setTranslation({0, 0, 7});
    const auto copy = curved.polylineCopy();
    ASSERT_NE(copy, nullptr);
    EXPECT_EQ(copy->Name, QStringLiteral("curve"));
    expectSame(copy->Transform.Row3, {0, 0, 0});
    // The frame's shift of 7 in z is worked into the points, so the copy needs no frame of its
    // own.
    expectSame(copy->firstPoint(), {10, 0, 7});
    expectSame(copy->lastPoint(), {-10, 10, 7});
    EXPECT_GT(copy->count(), 10);
    for (int i = 0; i < copy->count(); ++i) {
        EXPECT_EQ(copy->knot(i).type, Knot::Corner);
    }
    // Its cache is its own.
    EXPECT_TRUE(copy->isLengthValid());
    const double cached = copy->length();
    // Compared exactly: a length carried over from the curve would differ from the sum of the
    // copy's straight pieces.
    EXPECT_EQ(cached, copy->updateLengths());
    EXPECT_NEAR(copy->length(), curved.length(), curved.length() * 1e-3);

    const auto square = unitSquare().polylineCopy();
    EXPECT_TRUE(square->Closed);
    // Four corners give five knots, since the first is repeated at the end although Closed stays
    // set.
    EXPECT_EQ(square->count(), 5);
    expectSame(square->lastPoint(), square->firstPoint());
}

TEST(SplineEdit, LimitedHandlesEndOnTheirPointOrAtAThird) {
    Spline before;
    before.insertKnot(smoothKnot({0, 0, 0}, {-3, 0, 0}, {8, 1, 0}));
    before.insertKnot(smoothKnot({10, 0, 0}, {-1, 0, 0}, {2, 0, 0}));
    before.insertKnot(smoothKnot({10, 4, 0}, {0, -3, 0}, {0, 3, 0}));
    before.insertKnot(smoothKnot({0, 10, 0}, {9, 0, 0}, {-9, 0, 0}));
    for (int i = 0; i < before.count(); ++i) {
        // Knot 2 is left unflagged to show that the mask is respected.
        before.knot(i).flags = i == 2 ? 0 : Flag::Selected;
    }
    for (const bool in : {true, false}) {
        Spline s(before);
        in ? s.limitInHandles(Flag::Selected) : s.limitOutHandles(Flag::Selected);
        for (int i = 0; i < s.count(); ++i) {
            // Odd numbers are in handles and even ones out handles; half the number, rounded down,
            // is the knot.
            SCOPED_TRACE(i * 2 + in);
            const Point3d handle = in ? s.knot(i).inVec : s.knot(i).outVec;
            const Point3d old = in ? before.knot(i).inVec : before.knot(i).outVec;
            const Point3d& p = s.knotPoint(i);
            if (i == 2) {
                expectSame(handle, old);  // not masked
            } else if (in ? i == 0 : i == 3) {
                expectSame(handle, p);  // an open spline's end has no segment there
            } else {
                // Each handle is measured against its segment as it was, since
                // a handle changes only its own segment.
                const double h =
                    (in ? before.segmentBetween(i - 1, i) : before.segmentBetween(i, i + 1))
                        .length();
                const double g = (old - p).length();
                // A handle longer than half its segment is cut to a third of it, and a shorter one
                // collapses onto its point. Knot 0's out handle is about 8.06 long on a segment a
                // little over 10, so it is cut to about 3.4. Knot 1's in handle, 1 long on that
                // same segment, goes to 0.
                EXPECT_NEAR((handle - p).length(), h / 2.0 < g ? h / 3.0 : 0.0, 1e-9);
                // A collapsed handle has no direction left to compare.
                if (h / 2.0 < g) {
                    expectNear((handle - p).normalized(), (old - p).normalized(), 1e-12);
                }
            }
        }
    }
}

TEST(SplineEdit, DumpPrintsEachKnotOnce) {
    // The message handler is a plain function pointer, so the lambda can't capture anything and
    // has to reach the list as a static. It is cleared because it outlives a single run of the
    // test.
    static QStringList lines;
    lines.clear();
    const QtMessageHandler previous = qInstallMessageHandler(
        [](QtMsgType, const QMessageLogContext&, const QString& text) { lines << text; });
    Spline s = polyline({{1.5, -2, 0}, {1.5, -2, 0}, {3, 4, 5}});
    // insertKnotPointer is used because insertKnot turns away a knot flagged Removed.
    s.insertKnotPointer(std::make_unique<Knot>(Point3d(9, 9, 9), 0.0, Flag::Removed));
    s.dump();
    // Restored before the assertions, since a failing ASSERT_EQ returns at once and would leave
    // the handler installed for later tests.
    qInstallMessageHandler(previous);
    ASSERT_EQ(lines.size(), 2);
    EXPECT_EQ(lines[0], QStringLiteral("[1.5, -2, 0]"));
    EXPECT_EQ(lines[1], QStringLiteral("[3, 4, 5]"));
}
