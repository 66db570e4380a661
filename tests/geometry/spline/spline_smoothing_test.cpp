// Whole-spline transforms, knot types, smoothing and knot clean-up.
#include <gtest/gtest.h>

#include <cmath>
#include <string>
#include <vector>

#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
// The count check is fatal and leaves this helper at once, so the loop can't index past
// `expected`. It does not stop the calling test, which carries on with its next statement.
void expectPoints(const Spline& s, const std::vector<Point3d>& expected) {
    ASSERT_EQ(s.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < s.count(); ++i) {
        SCOPED_TRACE(i);
        expectNear(s.knotPoint(i), expected[size_t(i)], 1e-12);
    }
}
}  // namespace

// Handles are stored as absolute positions, not offsets from their knot, so the translation
// applies to them as it does to points: each coordinate set p becomes 2p + (1, 0, 0).
TEST(SplineSmoothing, TransformMovesPointsAndHandlesButNotTheCache) {
    Spline s = curvedOpen();
    // Reading the length before the transform gives the cached value that must still come back
    // afterwards.
    const double length = s.length();
    Matrix3d m;
    m.scale(2.0, 2.0, 2.0);
    m.setTranslation({1, 0, 0});
    s.transform(m);
    expectNear(s.knot(0).outVec, curvedOpen().knot(0).outVec * 2.0 + Point3d(1, 0, 0), 1e-12);
    // The matrix goes into the knots alone; the spline's own Transform keeps its zero translation,
    // otherwise the move would count twice.
    expectSame(s.Transform.Row3, {0, 0, 0});
    EXPECT_EQ(s.length(), length);
    // Doubling is only approximate for a curve: lengths are chord sums with an absolute
    // straightness bound, so the larger curve may be cut into different pieces.
    EXPECT_NEAR(s.updateLengths(), 2 * length, length * 1e-5);
}

TEST(SplineSmoothing, MatchEndsArrangesTwoSplinesEndToEnd) {
    // `meets` is the expected return value with or without reordering. The reverse flags say which
    // splines must be turned so that a's last point lands on b's first. For "first meets last"
    // both turn: a then ends at (0, 0, 0), where b now begins.
    struct Row {
        const char* name;
        Point3d a0, a1, b0, b1;
        bool meets;
        bool reverseA, reverseB;
    } rows[] = {
        {"first meets first", {0, 0, 0}, {10, 0, 0}, {0, 0, 0}, {0, 10, 0}, true, true, false},
        {"first meets last", {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {0, 0, 0}, true, true, true},
        {"last meets last", {0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {10, 0, 0}, true, false, true},
        {"last meets first", {0, 0, 0}, {10, 0, 0}, {10, 0, 0}, {0, 10, 0}, true, false, false},
        {"within tolerance",
         {0, 0, 0},
         {10, 0, 0},
         {10.25, -0.25, 0.25},
         {9, 9, 0},
         true,
         false,
         false},
        {"one tolerance apart",
         {0, 0, 0},
         {10, 0, 0},
         {10.5, 0, 0},
         {20, 0, 0},
         false,
         false,
         false},
        {"apart in height", {0, 0, 0}, {10, 0, 0}, {10, 0, 1}, {20, 0, 0}, false, false, false},
    };
    for (const Row& r : rows) {
        // Without reordering the same answer is expected, but neither spline may be turned.
        for (const bool reorder : {false, true}) {
            SCOPED_TRACE(std::string(r.name) + (reorder ? ", reordering" : ""));
            Spline a = polyline({r.a0, r.a1});
            Spline b = polyline({r.b0, r.b1});
            EXPECT_EQ(a.matchEnds(b, reorder, 0.5, false), r.meets);
            const bool turnedA = reorder && r.reverseA;
            const bool turnedB = reorder && r.reverseB;
            expectSame(a.firstPoint(), turnedA ? r.a1 : r.a0);
            expectSame(b.firstPoint(), turnedB ? r.b1 : r.b0);
            if (r.meets && reorder) {
                EXPECT_TRUE(a.lastPoint().equalsWithin(b.firstPoint(), 0.5));
            }
        }
    }
    Spline a = polyline({{0, 0, 0}, {10, 0, 0}});
    // These ends differ by 1 in z alone, ten times the tolerance of 0.1, so only the flat
    // comparison can make them meet.
    Spline b = polyline({{10, 0, 1}, {20, 0, 0}});
    EXPECT_TRUE(a.matchEnds(b, false, 0.1, true));  // flat: height does not count
    // An empty spline has no ends to compare, so the answer is false whichever side it is on.
    Spline empty;
    EXPECT_FALSE(a.matchEnds(empty, true, 0.1, false));
    EXPECT_FALSE(empty.matchEnds(a, true, 0.1, false));
}

TEST(SplineSmoothing, KnotTangentsFollowTheirType) {
    Spline s = polyline({{0, 0, 0}, {9, 0, 0}, {9, 9, 0}});
    // A corner made automatic gets handles a third of the way to its
    // neighbours' facing handles (here their points).
    s.makeKnotAutomatic(1);
    EXPECT_EQ(s.knot(1).type, Knot::Automatic);
    expectNear(s.knot(1).inVec, {6, 0, 0}, 1e-12);
    expectNear(s.knot(1).outVec, {9, 3, 0}, 1e-12);

    // An aligned knot made automatic keeps its handles.
    Spline aligned = curvedOpen();
    const Point3d out = aligned.knot(1).outVec;
    aligned.makeKnotAutomatic(1);
    expectSame(aligned.knot(1).outVec, out);

    // Handles marked as computed are left alone.
    Spline fixed = polyline({{0, 0, 0}, {9, 0, 0}, {9, 9, 0}});
    // Assigning the type directly leaves the handles on the point, unlike makeKnotAutomatic. If
    // the flag were ignored, the update would move the out handle to (9, 3, 0).
    fixed.knot(1).type = Knot::Automatic;
    fixed.knot(1).flags = Flag::HandlesComputed;
    fixed.updateKnotTangents(1);
    expectSame(fixed.knot(1).outVec, {9, 0, 0});

    // Neighbours wrap on a closed spline only; indices without a knot do nothing.
    Spline ring = polyline({{0, 0, 0}, {9, 0, 0}, {9, 9, 0}}, true);
    ring.knot(0).type = Knot::Automatic;
    // Index 3 on a ring of three knots means knot 0. Its predecessor is knot 2 at (9, 9, 0), and a
    // third of the way there is (3, 3, 0).
    ring.updateKnotTangents(3);
    expectNear(ring.knot(0).inVec, {3, 3, 0}, 1e-12);
    Spline open = polyline({{0, 0, 0}, {9, 0, 0}});
    open.knot(0).type = Knot::Automatic;
    // If indices wrapped here as on a ring, 2 would reach knot 0 and give it a handle at (3, 0,
    // 0), the value updateAllTangents produces below.
    open.updateKnotTangents(2);
    open.updateKnotTangents(-1);
    expectSame(open.knot(0).outVec, {0, 0, 0});
    open.updateAllTangents();
    expectNear(open.knot(0).outVec, {3, 0, 0}, 1e-12);
    Spline().makeKnotAutomatic(0);
}

TEST(SplineSmoothing, SelectedAndMaskedKnotsGetNewHandles) {
    Spline s = polyline({{0, 0, 0}, {9, 0, 0}, {9, 9, 0}, {0, 9, 0}});
    s.knot(1).flags = Flag::Selected;
    s.knot(2).flags = Flag::Fixed;
    // One matching bit is enough: knot 1 carries only Selected and knot 2 only Fixed, yet both
    // change. Knot 0 has neither and stays a corner.
    s.setKnotType(Flag::Selected | Flag::Fixed, Knot::Fitted);
    EXPECT_EQ(s.knot(0).type, Knot::Corner);
    EXPECT_EQ(s.knot(1).type, Knot::Fitted);
    EXPECT_EQ(s.knot(2).type, Knot::Fitted);
    // A corner's handles sit on its point, so a handle away from the point shows that setting the
    // type also recomputed the handles.
    EXPECT_GT((s.knot(1).outVec - s.knotPoint(1)).length(), 0.1);

    Spline selected = polyline({{0, 0, 0}, {9, 0, 0}, {9, 9, 0}});
    for (int i = 0; i < 3; ++i) {
        selected.knot(i).type = Knot::Automatic;
    }
    selected.knot(1).flags = Flag::Selected;
    Knot& moved = selected.knot(2);
    moved.point = moved.inVec = moved.outVec = {9, 12, 0};  // moved without a rebuild
    // The returned length must reflect the moved knot: 9 + 12 = 21, not the 18 from before the
    // move. The selected knot's new handles lie along its edges, so both segments stay straight
    // and the sum is exact.
    EXPECT_DOUBLE_EQ(selected.updateSelectedTangents(), 21.0);
    expectSame(selected.knot(0).outVec, {0, 0, 0});
    expectNear(selected.knot(1).inVec, {6, 0, 0}, 1e-12);
    // A third of the new distance of 12 gives 4; the old position would have given 3.
    expectNear(selected.knot(1).outVec, {9, 4, 0}, 1e-12);
}

TEST(SplineSmoothing, StraightenCornersMakesCornersBetweenStraightSegments) {
    // Aligned knots whose handles lie along their segments.
    Spline closed;
    closed.insertKnot(smoothKnot({0, 0, 0}, {1, 1, 0}, {1, 0, 0}));
    closed.insertKnot(smoothKnot({9, 0, 0}, {-1, 0, 0}, {0, 1, 0}));
    closed.insertKnot(smoothKnot({9, 9, 0}, {0, -1, 0}, {-1, -1, 0}));
    closed.Closed = true;
    // All three segments are straight, including the closing diagonal, so the returned length is 9
    // + 9 + 9 * sqrt(2).
    EXPECT_NEAR(closed.straightenCorners(), 18 + 9 * std::sqrt(2.0), 1e-9);
    for (int i = 0; i < closed.count(); ++i) {
        EXPECT_EQ(closed.knot(i).type, Knot::Corner);
        expectSame(closed.knot(i).outVec, closed.knotPoint(i));
    }

    Spline open = curvedOpen();
    open.knot(2).type = Knot::Aligned;
    // Copied rather than referenced, because straightenCorners changes the knots in place.
    const Knot first = open.knot(0);
    open.straightenCorners();
    EXPECT_EQ(open.knot(0).type, first.type);  // the first knot is left alone
    expectSame(open.knot(0).outVec, first.outVec);
    EXPECT_EQ(open.knot(1).type, Knot::Aligned);  // a curved segment comes in
    // The last knot's outgoing segment is taken to be the one back to the
    // first knot, curved here by the first knot's in handle.
    EXPECT_EQ(open.knot(2).type, Knot::Aligned);

    Spline line = polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    for (int i = 0; i < 3; ++i) {
        line.knot(i).type = Knot::Aligned;
    }
    line.straightenCorners();
    EXPECT_EQ(line.knot(0).type, Knot::Aligned);
    EXPECT_EQ(line.knot(1).type, Knot::Corner);
    // The last knot becomes a corner here because the segment back to the first knot, with both
    // handles on their points, is straight too.
    EXPECT_EQ(line.knot(2).type, Knot::Corner);
}

TEST(SplineSmoothing, RemoveShortSegmentsMergesIntoTheKeptKnot) {
    struct Row {
        const char* name;
        std::vector<Point3d> knots;
        bool closed;
        // On an open spline the earlier knot of a short pair survives. Across the closing segment
        // the last knot survives and the first is dropped; a single closed knot is its own
        // neighbour and leaves the spline empty.
        int dropped;
        std::vector<Point3d> kept;
    } rows[] = {
        {"inner", {{0, 0, 0}, {0.0005, 0, 0}, {1, 0, 0}}, false, 1, {{0, 0, 0}, {1, 0, 0}}},
        {"a run",
         {{0, 0, 0}, {0.0004, 0, 0}, {0.0008, 0, 0}, {1, 0, 0}},
         false,
         2,
         {{0, 0, 0}, {1, 0, 0}}},
        {"the two knots of an open spline", {{0, 0, 0}, {0.0005, 0, 0}}, false, 1, {{0, 0, 0}}},
        {"open ends are not compared",
         {{0, 0, 0}, {1, 0, 0}, {0, 0.0005, 0}},
         false,
         0,
         {{0, 0, 0}, {1, 0, 0}, {0, 0.0005, 0}}},
        {"closed: the first against the last",
         {{0, 0, 0}, {1, 0, 0}, {0, 0.0005, 0}},
         true,
         1,
         {{1, 0, 0}, {0, 0.0005, 0}}},
        {"one open knot", {{0, 0, 0}}, false, 0, {{0, 0, 0}}},
        {"one closed knot", {{0, 0, 0}}, true, 1, {}},
        {"empty", {}, false, 0, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Spline s;
        for (size_t i = 0; i < r.knots.size(); ++i) {
            s.insertKnotPointer(
                std::make_unique<Knot>(smoothKnot(r.knots[i], {0, 0, 0}, {0, double(i + 1), 0})));
            s.knot(int(i)).speed = 10.0 - double(i);
        }
        // Closed is set only after the knots are in, so they are all added to an open spline.
        s.Closed = r.closed;
        EXPECT_EQ(s.removeShortSegments(0.001), r.dropped);
        expectPoints(s, r.kept);
    }
    // The kept knot carries the dropped knot's out handle and the lower speed.
    Spline s;
    s.insertKnot(smoothKnot({0, 0, 0}, {0, 0, 0}, {0, 1, 0}));
    s.insertKnot(smoothKnot({0.0005, 0, 0}, {0, 0, 0}, {0, 2, 0}));
    s.addPoint(1, 0, 0);
    s.knot(0).speed = 5.0;
    s.knot(1).speed = 3.0;
    s.removeShortSegments(0.001);
    // The handle keeps its absolute position from the dropped knot, so the start of the following
    // segment is bent as before. It is not shifted by the 0.0005 between the two points.
    expectSame(s.knot(0).outVec, {0.0005, 2, 0});
    EXPECT_EQ(s.knot(0).speed, 3.0);
    // Lengths are already rebuilt on return, with no updateLengths call needed.
    EXPECT_TRUE(s.isLengthValid());
}

TEST(SplineSmoothing, RemoveCollinearKnotsDropsKnotsOnStraightRuns) {
    Spline s = polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {2, 1, 0}});
    // A mask of 0 puts every inner knot up for removal. (1, 0, 0) lies on the line between its
    // neighbours and goes; (2, 0, 0) is a real corner and stays.
    s.removeCollinearKnots(0);
    expectPoints(s, {{0, 0, 0}, {2, 0, 0}, {2, 1, 0}});

    // A knot where the path turns back on itself goes too.
    Spline back = polyline({{0, 0, 0}, {2, 0, 0}, {1, 0, 0}, {1, 5, 0}});
    back.removeCollinearKnots(0);
    expectPoints(back, {{0, 0, 0}, {1, 0, 0}, {1, 5, 0}});

    // With a mask the knot and both neighbours must carry it.
    Spline masked = polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    masked.knot(0).flags = Flag::Selected;
    masked.knot(1).flags = Flag::Selected | Flag::Removed;  // the old mark is cleared first
    masked.knot(2).flags = Flag::Selected;
    masked.removeCollinearKnots(Flag::Selected);
    // Only knot 1 qualifies. Knot 2 lies on the same line and is selected, but its neighbour at
    // (3, 0, 0) is not, so it stays.
    expectPoints(masked, {{0, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});

    // Curved segments keep their knots; closed splines test every knot.
    Spline curved = curvedOpen();
    curved.removeCollinearKnots(0);
    EXPECT_EQ(curved.count(), 3);
    Spline ring = polyline({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    ring.removeCollinearKnots(0);
    expectPoints(ring, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}});
}

TEST(SplineSmoothing, MatchesComparesCountsLengthsAndSummedOffsets) {
    Spline a = polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 0}});
    Spline b = polyline({{0, 0, 0}, {11, 0, 0}, {19, 0, 0}, {30, 0, 0}});
    EXPECT_TRUE(a.matches(b, 0.001));  // +1 and -1 cancel
    // Both inner knots are off by +1, so the offsets add up to 2 instead of cancelling, although
    // the total length is still 30.
    Spline c = polyline({{0, 0, 0}, {11, 0, 0}, {21, 0, 0}, {30, 0, 0}});
    EXPECT_FALSE(a.matches(c, 0.001));
    EXPECT_TRUE(a.matches(c, 2.0));
    Spline d = polyline({{0, 0, 0}, {30, 0, 0}});
    // A different knot count fails whatever the tolerance, even with equal lengths and ends.
    EXPECT_FALSE(a.matches(d, 100.0));
    Spline longer = polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}, {30, 0, 1}});
    // The length differs by only about 0.05, since the last segment measures sqrt(101), or 10.05.
    // The rejection comes from the last knot's offset of 1, above the tolerance of 0.5.
    EXPECT_FALSE(a.matches(longer, 0.5));
}
