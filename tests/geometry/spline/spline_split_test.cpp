// Cutting splines into pieces, subdividing them and walking flagged knots.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <vector>

#include "geometry/shape/shape.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
const double kNaN = std::numeric_limits<double>::quiet_NaN();

// Compares x alone, so y and z go unchecked. The count must match first because expected[i] is
// read for each knot of s. ASSERT_EQ returns from this helper only, so a calling test carries on
// after a wrong count.
void expectXsNear(const Spline& s, const std::vector<double>& expected) {
    ASSERT_EQ(s.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < s.count(); ++i) {
        EXPECT_NEAR(s.knotPoint(i).x, expected[i], 1e-9) << "knot " << i;
    }
}

// Knots on the x axis at the given positions, each with handles a quarter
// unit off its point in y so that handle changes show.
Spline handled(std::initializer_list<double> at, bool closed = false) {
    Spline s;
    for (double x : at) {
        // smoothKnot takes the handles as offsets from the point, while the stored knot holds
        // positions: the knot at x = 2 ends up with inVec (2, 0.25, 0) and outVec (2, -0.25, 0),
        // which the split tests compare against.
        s.insertKnot(smoothKnot({x, 0, 0}, {0, 0.25, 0}, {0, -0.25, 0}));
    }
    s.Closed = closed;
    // Runs after Closed is set, so that the lengths are computed for the outline as it finally
    // stands, closing segment included.
    s.updateLengths();
    return s;
}

// Knot i lies at x = i, so a position also tells the index. The flagged indices must be below
// count, since they go straight to knot().
Spline flaggedAt(std::initializer_list<int> flagged, int count, bool closed) {
    Spline s;
    for (int i = 0; i < count; ++i) {
        s.addPoint(Point3d(i, 0, 0));
    }
    for (int i : flagged) {
        s.knot(i).addFlags(Flag::Selected);
    }
    s.Closed = closed;
    s.updateLengths();
    return s;
}
}  // namespace

TEST(SplineSplit, SplitSegmentsGivesOnePiecePerSegment) {
    for (bool closed : {false, true}) {
        SCOPED_TRACE(closed ? "closed" : "open");
        Shape owner;
        // The owner is moved off the origin so that the Row3 check below can tell a copied
        // transform from a default one.
        owner.Transform.translate({5, 0, 0}, false);
        owner.addSpline(std::make_unique<Spline>(handled({0, 1, 2, 3}, closed)));
        Spline& s = *owner.spline(0);
        s.Name = QStringLiteral("road");
        s.addFlags(Flag::Selected | Flag::Fixed);
        const auto pieces = s.splitSegments();
        ASSERT_EQ(pieces->count(), closed ? 4 : 3);
        EXPECT_TRUE(pieces->ownsSplines());
        expectSame(pieces->Transform.Row3, {5, 0, 0});
        for (int i = 0; i < pieces->count(); ++i) {
            const Spline& p = *pieces->spline(i);
            ASSERT_EQ(p.count(), 2);
            EXPECT_EQ(p.knotPoint(0).x, i);
            // The modulo matters only for the closing piece: with i = 3 it runs from x = 3 back to
            // x = 0. The open spline stops at i = 2, where i + 1 is still 3.
            EXPECT_EQ(p.knotPoint(1).x, (i + 1) % 4);
            // The outer handles of a piece have no neighbouring segment left, so they collapse
            // exactly onto their knots.
            expectSame(p.knot(0).inVec, p.knotPoint(0));
            expectSame(p.knot(1).outVec, p.knotPoint(1));
            expectSame(p.knot(0).outVec, s.knot(i).outVec);  // inner handles kept
            EXPECT_FALSE(p.Closed);
            // The style flag Fixed passes to the pieces but Selected does not, although the source
            // had both.
            EXPECT_FALSE(p.hasFlag(Flag::Selected));
            EXPECT_TRUE(p.hasFlag(Flag::Fixed));
            EXPECT_EQ(p.Name, QStringLiteral("road"));
            EXPECT_EQ(p.owner(), pieces.get());
        }
    }
    // Knots that merge leave no piece.
    EXPECT_EQ(polyline({{0, 0, 0}, {0, 0, 0}, {1, 0, 0}}).splitSegments()->count(), 1);
    EXPECT_EQ(Spline().splitSegments()->count(), 0);
}

TEST(SplineSplit, SubdivideCutsSegmentsIntoEqualLengths) {
    Spline line = polyline({{0, 0, 0}, {9, 0, 0}});
    line.subdivide(3);
    expectXsNear(line, {0, 3, 6, 9});

    Spline square = unitSquare();
    square.subdivide(2);
    // Four sides cut in two give four corners and four midpoints. Knot 7 is the last midpoint, the
    // one between corner (0, 1) and the first knot.
    ASSERT_EQ(square.count(), 8);
    expectNear(square.knotPoint(7), {0, 0.5, 0}, 1e-9);  // the closing segment too
    EXPECT_NEAR(square.length(), 4.0, 1e-12);

    // A closed spline too short to cut: nothing goes in and the walk ends.
    Spline tiny = polyline({{0, 0, 0}, {1e-4, 0, 0}, {1e-4, 1e-4, 0}}, true);
    tiny.subdivide(5);
    EXPECT_EQ(tiny.count(), 3);

    Spline open = polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}});
    EXPECT_EQ(open.subdivideSegment(2, 4), 0);  // the last knot starts no segment
    EXPECT_EQ(open.subdivideSegment(3, 4), -1);
    // The result counts the pieces, not the new knots: four pieces need three knots, at 0.25, 0.5
    // and 0.75. The two calls before must have inserted nothing, or the list below would be
    // longer.
    EXPECT_EQ(open.subdivideSegment(0, 4), 4);
    expectXsNear(open, {0, 0.25, 0.5, 0.75, 1, 2});
}

TEST(SplineSplit, KnotsEveryStep) {
    struct Row {
        const char* name;
        std::initializer_list<Point3d> points;
        // Distance along the spline between new knots. A position less than one step before the
        // spline's end gets no knot: with step 2, 8 is missing on the length of 9 and 12 on the
        // length of 13.5. Steps of zero, below zero or NaN insert nothing.
        double step;
        // When true, a segment shorter than the step stays whole and measuring starts again at
        // each existing knot, so after 4.5 come 6.5, 8.5 and 10.5. When false, distances run on
        // from the spline's start across the knots, giving 4, 6, 8 and 10.
        bool skipShort;
        std::vector<double> xs;
    } rows[] = {
        {"every 2 of 9", {{0, 0, 0}, {9, 0, 0}}, 2, false, {0, 2, 4, 6, 9}},
        {"short segment kept whole",
         {{0, 0, 0}, {3.5, 0, 0}, {4.5, 0, 0}, {13.5, 0, 0}},
         2,
         true,
         {0, 2, 3.5, 4.5, 6.5, 8.5, 10.5, 13.5}},
        {"short segment cut",
         {{0, 0, 0}, {3.5, 0, 0}, {4.5, 0, 0}, {13.5, 0, 0}},
         2,
         false,
         {0, 2, 3.5, 4, 4.5, 6, 8, 10, 13.5}},
        {"zero step", {{0, 0, 0}, {9, 0, 0}}, 0, false, {0, 9}},
        {"negative step", {{0, 0, 0}, {9, 0, 0}}, -2, false, {0, 9}},
        {"NaN step", {{0, 0, 0}, {9, 0, 0}}, kNaN, false, {0, 9}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Spline s = polyline(r.points);
        s.insertKnotsEvery(r.step, r.skipShort);
        expectXsNear(s, r.xs);
    }
}

TEST(SplineSplit, KnotsEveryStepLeavesUnwalkableSplinesAlone) {
    for (const UnwalkableStep& r : unwalkableSteps()) {
        for (bool skipShort : {false, true}) {
            SCOPED_TRACE(testing::Message() << r.name << (skipShort ? ", skipping short" : ""));
            Spline s = polyline({r.a, r.b});
            s.insertKnotsEvery(r.step, skipShort);
            ASSERT_EQ(s.count(), 2);
            // Compared exactly, because a step that cannot be walked must leave the end knot
            // untouched and not just close to its place.
            EXPECT_EQ(s.knotPoint(1).x, r.b.x);
        }
    }
}

TEST(SplineSplit, FlaggedKnotWalks) {
    struct Row {
        const char* name;
        std::initializer_list<int> flagged;
        int count;
        bool closed;
        // The search starts after knot 0, so a flag there alone gives null on an open spline,
        // while the closed single knot is reached by wrapping round.
        int next;      // index of nextFlaggedKnot, -1 for null
        // The backward walk starts just before b and does not test b itself. In the open row, b =
        // 3 is flagged but the result is 1. In the wrapping row, b = 1 goes over 0 and 4 to 3. A b
        // past the end, such as 9 with five knots, starts at the last knot.
        int before;    // b of previousFlaggedKnot
        int previous;  // its result, -1 for null
    } rows[] = {
        {"open", {1, 3}, 5, false, 1, 3, 1},
        {"knot 0 is not where next looks", {0}, 5, false, -1, 3, 0},
        {"closed without flags", {}, 5, true, -1, 2, -1},
        {"closed wraps backwards", {3}, 5, true, 3, 1, 3},
        {"closed: knot b is not tested", {2}, 5, true, 2, 2, -1},
        {"open from knot 0", {0, 1}, 5, false, 1, 0, -1},
        {"open past the end", {4}, 5, false, 4, 9, 4},
        {"closed single knot", {0}, 1, true, 0, 0, -1},
        {"open single knot", {0}, 1, false, -1, 1, 0},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Spline s = flaggedAt(r.flagged, r.count, r.closed);
        const Knot* next = s.nextFlaggedKnot();
        // Compares addresses: the walk must return the spline's own knot, not an equal copy.
        EXPECT_EQ(next, r.next < 0 ? nullptr : &s.knot(r.next));
        // The knots are given Selected only, so a hit shows that one flag of the mask is enough.
        const Knot* previous = s.previousFlaggedKnot(Flag::Selected | Flag::Fixed, r.before);
        EXPECT_EQ(previous, r.previous < 0 ? nullptr : &s.knot(r.previous));
    }
    EXPECT_EQ(Spline().nextFlaggedKnot(), nullptr);
    EXPECT_EQ(Spline().previousFlaggedKnot(Flag::Selected, 0), nullptr);
}

TEST(SplineSplit, SplitAtFlaggedKnotOfAnOpenSpline) {
    Shape owner;
    owner.addSpline(std::make_unique<Spline>(handled({0, 1, 2, 3, 4})));
    Spline& s = *owner.spline(0);
    // The extra flag and the Fitted type give the cut knot a state that the split has to change:
    // both resulting end knots must come out as Aligned.
    s.knot(2).addFlags(Flag::Selected | Flag::HandlesComputed);
    s.knot(2).type = Knot::Fitted;
    s.Name = QStringLiteral("taxiway");
    // Taken before the split, which shortens s itself.
    const double length = s.length();
    std::unique_ptr<Spline> detached;
    // The cut knot is doubled: s keeps 0 to 2 and the new piece gets 2 to 4. As s has an owner,
    // the piece joins that shape, detached stays null and rest is a plain pointer to a spline the
    // shape owns.
    Spline* rest = s.splitAtFlaggedKnot(detached);
    ASSERT_NE(rest, nullptr);
    EXPECT_EQ(detached, nullptr);
    ASSERT_EQ(owner.count(), 2);
    EXPECT_EQ(owner.spline(1), rest);
    EXPECT_EQ(rest->owner(), &owner);
    EXPECT_EQ(xs(s), (std::vector<double>{0, 1, 2}));
    EXPECT_EQ(xs(*rest), (std::vector<double>{2, 3, 4}));
    EXPECT_EQ(s.knot(2).type, Knot::Aligned);
    EXPECT_EQ(rest->knot(0).type, Knot::Aligned);
    // At the cut, each half loses the handle that pointed into the other half and keeps the one
    // that shapes its own curve. That is why the two lengths still add up to the old one.
    expectSame(s.knot(2).outVec, {2, 0, 0});
    expectSame(s.knot(2).inVec, {2, 0.25, 0});
    expectSame(rest->knot(0).inVec, {2, 0, 0});
    expectSame(rest->knot(0).outVec, {2, -0.25, 0});
    EXPECT_FALSE(rest->knot(0).hasFlag(Flag::Selected));
    EXPECT_EQ(rest->Name, QStringLiteral("taxiway"));
    EXPECT_NEAR(s.length() + rest->length(), length, 1e-9);

    // Without an owner the caller receives the piece.
    Spline loose = handled({0, 1, 2, 3});
    loose.knot(1).addFlags(Flag::Selected);
    rest = loose.splitAtFlaggedKnot(detached);
    ASSERT_NE(detached, nullptr);
    EXPECT_EQ(rest, detached.get());
    EXPECT_EQ(xs(*detached), (std::vector<double>{1, 2, 3}));
    EXPECT_EQ(detached->owner(), nullptr);
}

TEST(SplineSplit, SplitAtFlaggedKnotRefusals) {
    struct Row {
        const char* name;
        int flagged;  // -1 for none
        int count;
        // A refusal can still change the spline: when the flagged knot is found but no cut is
        // possible there, its flag is cleared, while the knots stay.
        bool flagCleared;
    } rows[] = {
        {"no flagged knot", -1, 5, false},
        {"two knots", 1, 2, true},
        {"flagged last knot", 4, 5, true},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        // The row without a flag needs an empty list, as -1 would otherwise be used as a knot
        // index.
        Spline s =
            r.flagged < 0 ? flaggedAt({}, r.count, false) : flaggedAt({r.flagged}, r.count, false);
        std::unique_ptr<Spline> detached;
        EXPECT_EQ(s.splitAtFlaggedKnot(detached), nullptr);
        EXPECT_EQ(detached, nullptr);
        EXPECT_EQ(s.count(), r.count);
        if (r.flagged >= 0) {
            EXPECT_EQ(s.knot(r.flagged).hasFlag(Flag::Selected), !r.flagCleared);
        }
    }
}

TEST(SplineSplit, SplitAtFlaggedKnotOpensAClosedSpline) {
    Spline s = handled({0, 1, 2, 3}, true);
    s.knot(2).addFlags(Flag::Selected);
    const double length = s.length();
    std::unique_ptr<Spline> detached;
    // Null here does not mean that nothing happened: a closed spline opens into one piece, so
    // there is no second one to return.
    EXPECT_EQ(s.splitAtFlaggedKnot(detached), nullptr);
    EXPECT_FALSE(s.Closed);
    // The knots are rotated to start at the flagged one, and a copy of it is added at the end, so
    // four knots become five. The former closing segment from 3 to 0 is now an ordinary one.
    EXPECT_EQ(xs(s), (std::vector<double>{2, 3, 0, 1, 2}));
    expectSame(s.knot(0).inVec, {2, 0, 0});
    expectSame(s.knot(0).outVec, {2, -0.25, 0});
    expectSame(s.knot(4).outVec, {2, 0, 0});
    expectSame(s.knot(4).inVec, {2, 0.25, 0});
    EXPECT_NEAR(s.length(), length, 1e-9);
}

TEST(SplineSplit, SplitAtAParameter) {
    Shape holder;
    holder.addSpline(std::make_unique<Spline>(polyline({{7, 7, 7}, {8, 8, 8}})));
    Spline& other = *holder.spline(0);
    other.Name = QStringLiteral("second");

    Spline s = polyline({{0, 0, 0}, {4, 0, 0}, {10, 0, 0}});
    // The parameter is a share of the length: 0.7 of 10 is 7, which falls inside the second
    // segment, from 4 to 10. The knots that other had are replaced, but its name and owner stay.
    ASSERT_TRUE(s.splitAt(0.7, other));
    expectXsNear(s, {0, 4, 7});
    expectXsNear(other, {7, 10});
    EXPECT_EQ(other.Name, QStringLiteral("second"));
    EXPECT_EQ(other.owner(), &holder);
    EXPECT_FALSE(other.hasFlag(Flag::Removed));
    EXPECT_NEAR(s.length(), 7.0, 1e-9);
    EXPECT_NEAR(other.length(), 3.0, 1e-9);

    // Near the end the spline stays whole and the other gets the end knot.
    Spline whole = polyline({{0, 0, 0}, {10, 0, 0}});
    // This parameter lies 0.0005 before the end of a spline of length 10. The call still succeeds,
    // though other is left with a single knot.
    ASSERT_TRUE(whole.splitAt(1.0 - 0.00005, other));
    EXPECT_EQ(whole.count(), 2);
    ASSERT_EQ(other.count(), 1);
    expectSame(other.firstPoint(), {10, 0, 0});

    Spline closed = unitSquare();
    EXPECT_FALSE(closed.splitAt(0.5, other));
    EXPECT_FALSE(whole.splitAt(0.5, whole));
    Spline empty;
    EXPECT_FALSE(empty.splitAt(0.5, other));
    EXPECT_EQ(closed.count(), 4);
    // Still the one knot from the split near the end, so the refused calls did not empty or refill
    // other.
    EXPECT_EQ(other.count(), 1);
}

TEST(SplineSplit, HandlesTurnOntoTheChords) {
    // Knot 0's handles point up and down; knot 1 lies at (3, 4) from it.
    Spline s;
    s.insertKnot(smoothKnot({0, 0, 0}, {0, -2, 0}, {0, 1, 0}));
    s.insertKnot(smoothKnot({3, 4, 0}, {-0.5, 0, 0}, {0.5, 0, 0}));
    s.insertKnot(smoothKnot({3, 4, 0}, {0, 0, 0}, {1, 0, 0}));  // merges into knot 1
    s.addPoint(9, 4, 0);
    ASSERT_EQ(s.count(), 3);
    s.knot(0).addFlags(Flag::Selected);
    // Only knot 0 is flagged, yet both ends of its segment turn. Each handle keeps its length and
    // takes the direction of the chord, (3, 4) / 5 = (0.6, 0.8), with the in handles pointing
    // backwards along it.
    s.alignHandlesToChords(Flag::Selected);
    const Point3d c(0.6, 0.8, 0);
    expectNear(s.knot(0).outVec, c * 1.0, 1e-12);
    expectNear(s.knot(0).inVec, c * -2.0, 1e-12);
    expectNear(s.knot(1).inVec, Point3d(3, 4, 0) - c * 0.5, 1e-12);
    // The length is 1 and not 0.5 because the merged knot brought its own out handle. It follows
    // the chord from knot 0, not the one on to (9, 4).
    expectNear(s.knot(1).outVec, Point3d(3, 4, 0) + c * 1.0, 1e-12);
    expectSame(s.knot(2).point, {9, 4, 0});

    // Coinciding knots give no chord: nothing turns.
    Spline same;
    // Added by pointer because insertKnot merges knots at the same point, as above, and this case
    // needs both of them.
    same.insertKnotPointer(std::make_unique<Knot>(Knot({0, 0, 0}, {0, -1, 0}, {0, 1, 0}, 1)));
    same.insertKnotPointer(std::make_unique<Knot>(Knot({0, 0, 0}, {1, 0, 0}, {-1, 0, 0}, 1)));
    same.setKnotFlags(Flag::Selected, true);
    same.alignHandlesToChords(Flag::Selected);
    expectSame(same.knot(0).outVec, {0, 1, 0});
    expectSame(same.knot(1).inVec, {1, 0, 0});
}
