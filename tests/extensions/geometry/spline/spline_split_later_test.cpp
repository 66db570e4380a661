// The later builds' cuts: into segments, at flagged knots and at cusps.
#include <gtest/gtest.h>

#include <QStringList>
#include <cmath>
#include <vector>

#include "extensions/geometry/spline/spline_cusps.h"
#include "geometry/shape/shape.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {

// The knot points of a spline, in order.
std::vector<Point3d> pointsOf(const Spline& s) {
    std::vector<Point3d> points;
    for (int i = 0; i < s.count(); ++i) {
        points.push_back(s.knotPoint(i));
    }
    return points;
}

// The count is asserted first because the loop indexes `expected` by knot number. On a mismatch
// ASSERT_EQ leaves only this helper, so the calling test still runs on after it.
void expectPoints(const Spline& s, const std::vector<Point3d>& expected) {
    ASSERT_EQ(s.count(), static_cast<int>(expected.size()));
    for (int i = 0; i < s.count(); ++i) {
        SCOPED_TRACE(i);
        expectSame(s.knotPoint(i), expected[static_cast<size_t>(i)]);
    }
}

// An owning Shape holding a copy of `s`; the copy is the Shape's spline 0.
std::unique_ptr<Shape> heldBy(const Spline& s) {
    auto shape = std::make_unique<Shape>();
    EXPECT_TRUE(shape->addSpline(std::make_unique<Spline>(s)));
    return shape;
}

// The offset lands in Row3, which is where the tests read it back from the pieces.
Matrix3d moved(double x, double y) {
    return Matrix3d(Point3d(x, y, 0));
}

}  // namespace

// The spline's frame is offset by (5, 0) and the Shape's by (0, 7), so a split that merged,
// swapped or dropped either of them would show up in the Row3 checks.
TEST(SplineSplitLater, SegmentsOfAClosedTriangleAreNumberedAndStayInPlace) {
    Spline triangle = polyline({{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}, true);
    triangle.Name = QStringLiteral("tri");
    triangle.addFlags(Flag::Selected | Flag::Dashed);
    triangle.Transform = moved(5, 0);
    Shape owner;
    owner.Transform = moved(0, 7);
    // The Shape gets a copy, so `triangle` stays whole and can supply the expected corners after
    // the split.
    owner.addSpline(std::make_unique<Spline>(triangle));

    const std::unique_ptr<Shape> pieces = owner.spline(0)->splitSegments();
    EXPECT_EQ(pieces->Transform.Row3, Point3d(0, 7, 0));
    ASSERT_EQ(pieces->count(), 3);
    const std::vector<Point3d> corners = pointsOf(triangle);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Spline& piece = *pieces->spline(i);
        EXPECT_EQ(piece.Name, QStringLiteral("tri_%1").arg(i));
        EXPECT_FALSE(piece.Closed);
        EXPECT_FALSE(piece.hasFlag(Flag::Selected));
        EXPECT_TRUE(piece.hasFlag(Flag::Dashed)) << "the other flags stay";
        EXPECT_EQ(piece.owner(), pieces.get());
        // Without the spline's frame the piece would lie 5 units off.
        EXPECT_EQ(piece.Transform.Row3, Point3d(5, 0, 0));
        // The modulo wraps the closing segment round: for i = 2 the end corner is 3 % 3 = 0, so
        // the last piece runs from (0, 3, 0) back to (0, 0, 0).
        expectPoints(piece, {corners[static_cast<size_t>(i)], corners[(i + 1) % 3u]});
        // A piece has no curve before its first knot or after its last one, so these two outer
        // handles must lie on their points.
        EXPECT_EQ(piece.knot(0).inVec, piece.firstPoint());
        EXPECT_EQ(piece.knot(1).outVec, piece.lastPoint());
        EXPECT_TRUE(piece.isLengthValid());
    }
}

// Five knots give segments 0 to 3, and only segment 3, between knots 3 and 4, has both ends kept.
// Its piece must still be named edge_3: the number is that of the segment in the source, not a
// running count of the usable pieces.
TEST(SplineSplitLater, SegmentsBetweenRemovedKnotsDoNotBreakTheSplit) {
    // Both knots of segment 1 are Removed, so its piece gets no knot at all.
    Spline s = polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 0, 0}, {4, 0, 0}});
    s.knot(1).addFlags(Flag::Removed);
    s.knot(2).addFlags(Flag::Removed);
    s.Name = QStringLiteral("edge");
    const std::unique_ptr<Shape> pieces = s.splitSegments();
    QStringList names;
    for (const Spline* piece : *pieces) {
        // Only whole pieces are collected, so the test fixes no rule for how the pieces with fewer
        // knots are returned.
        if (piece->count() == 2) {
            names << piece->Name;
        }
    }
    EXPECT_EQ(names, QStringList{QStringLiteral("edge_3")});
}

TEST(SplineSplitLater, FlaggedKnotCuts) {
    const std::vector<Point3d> five = {{0, 0, 0}, {1, 0, 0}, {2, 1, 0}, {3, 0, 0}, {4, 0, 0}};
    const std::vector<Point3d> square = {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}};
    // A cut knot ends up in both parts. With knots 1 and 3 of the open line flagged, the cut falls
    // at knot 1: this spline keeps knots 0 and 1, the piece takes 1 to 4, and knot 3 is still
    // Selected, hence the 1. A closed spline needs two cuts to come apart, so both flags of the
    // square are used up. With a single flag it only opens, and the cut knot stands at both ends,
    // giving five knots from four.
    const struct {
        const char* what;
        std::vector<Point3d> points;
        bool closed;
        std::vector<int> flagged;    // the first one is cut at first
        std::vector<Point3d> kept;   // this spline afterwards
        std::vector<Point3d> piece;  // the result; empty for null
        int stillSelected;           // knots of both keeping the mask
    } cases[] = {
        {"open, inner knot",
         five,
         false,
         {2},
         {five[0], five[1], five[2]},
         {five[2], five[3], five[4]},
         0},
        {"open, last knot", five, false, {4}, five, {}, 0},
        {"open, first knot", five, false, {0}, five, {}, 0},
        {"open, two flagged",
         five,
         false,
         {1, 3},
         {five[0], five[1]},
         {five[1], five[2], five[3], five[4]},
         1},
        {"closed, two flagged",
         square,
         true,
         {1, 3},
         {square[1], square[2], square[3]},
         {square[3], square[0], square[1]},
         0},
        {"closed, one flagged: opened there",
         square,
         true,
         {2},
         {square[2], square[3], square[0], square[1], square[2]},
         {},
         0},
        {"two knots", {five[0], five[1]}, false, {1}, {five[0], five[1]}, {}, 0},
        {"nothing flagged", five, false, {}, five, {}, 0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spline source(QVector<Point3d>(c.points.begin(), c.points.end()));
        source.Closed = c.closed;
        source.Name = QStringLiteral("road");
        source.Transform = moved(0, 5);
        for (int i : c.flagged) {
            // SpeedStop is set beside Selected so that a cut clearing all flags, rather than the
            // mask alone, is noticed.
            source.knot(i).addFlags(Flag::Selected | Flag::SpeedStop);
        }
        source.updateLengths();
        const std::unique_ptr<Shape> owner = heldBy(source);
        // This reference points into `owner`, so the Shape has to live as long as `s` is used.
        Spline& s = *owner->spline(0);
        std::unique_ptr<Spline> detached;

        const Spline* piece = s.splitAtFlaggedKnot(Flag::Selected, true, detached);
        EXPECT_FALSE(detached) << "the owner takes the piece";
        expectPoints(s, c.kept);
        // This holds for the closed rows too: whether it comes apart or is merely opened, a closed
        // spline that is cut ends up open.
        EXPECT_FALSE(s.Closed);
        EXPECT_EQ(s.knot(0).inVec, s.firstPoint());
        EXPECT_EQ(s.knot(s.count() - 1).outVec, s.lastPoint());
        EXPECT_TRUE(s.isLengthValid());
        // Cut knots lose the mask, and only the mask.
        int selected = 0;
        // Walking the owner covers this spline and the new piece alike, whether or not a piece was
        // made. The rows with a flagged end knot expect 0 as well, so the mask is cleared there
        // although nothing is cut off.
        for (const Spline* part : *owner) {
            for (int i = 0; i < part->count(); ++i) {
                selected += part->knot(i).hasFlag(Flag::Selected) ? 1 : 0;
                // The cut knot is looked up by position because its index changes with the cut.
                // The points within each row's source are distinct, so a match is either that knot
                // or its duplicate in the other part.
                if (!c.flagged.empty() && part->knotPoint(i) == c.points[c.flagged[0]]) {
                    EXPECT_TRUE(part->knot(i).hasFlag(Flag::SpeedStop)) << "knot " << i;
                }
            }
        }
        EXPECT_EQ(selected, c.stillSelected);
        if (c.piece.empty()) {
            EXPECT_EQ(piece, nullptr);
            EXPECT_EQ(owner->count(), 1);
            continue;
        }
        ASSERT_NE(piece, nullptr);
        ASSERT_EQ(owner->count(), 2);
        // The piece is appended behind the spline it came from, and the returned pointer refers to
        // the Shape's own object.
        EXPECT_EQ(owner->spline(1), piece);
        expectPoints(*piece, c.piece);
        EXPECT_EQ(piece->Name, QStringLiteral("road"));
        EXPECT_EQ(piece->Transform.Row3, Point3d(0, 5, 0));
        EXPECT_EQ(piece->knot(0).inVec, piece->firstPoint());
        EXPECT_EQ(piece->knot(piece->count() - 1).outVec, piece->lastPoint());
        EXPECT_TRUE(piece->isLengthValid());
    }
}

TEST(SplineSplitLater, APieceWithoutOwnerReachesTheCaller) {
    Spline s = polyline({{0, 0, 0}, {1, 0, 0}, {2, 0, 0}, {3, 1, 0}});
    s.knot(1).addFlags(Flag::Selected);
    const Point3d handle(1.5, 0.5, 0);
    // This handle shapes the segment from knot 1 to knot 2. That segment goes to the piece, so the
    // handle must go with it.
    s.knot(1).outVec = handle;
    std::unique_ptr<Spline> detached;
    const Spline* piece = s.splitAtFlaggedKnot(Flag::Selected, false, detached);
    ASSERT_TRUE(detached);
    // The returned pointer does not own the piece; it is valid only as long as `detached` holds
    // it.
    EXPECT_EQ(piece, detached.get());
    EXPECT_EQ(detached->owner(), nullptr);
    expectPoints(*detached, {{1, 0, 0}, {2, 0, 0}, {3, 1, 0}});
    EXPECT_EQ(detached->knot(0).outVec, handle) << "the curve from the cut on stays";
    expectPoints(s, {{0, 0, 0}, {1, 0, 0}});
}

TEST(SplineSplitLater, CutsAtEveryCusp) {
    // Directions at a knot with handles on their points come from the
    // neighbouring knots, so corners turn by the angles of the polyline.
    const struct {
        const char* what;
        Spline spline;
        // A knot is cut when the angle between its two directions is below this value, in radians.
        // The triangle's corners measure about 1.57 at (0, 0), 0.64 at (4, 0) and 0.93 at (0, 3).
        // So 2.0 cuts all three, while 1.2 spares the right angle, and the second piece then runs
        // through the start knot. Knots in line measure pi and stay below no angle used here.
        double angle;
        std::vector<std::vector<Point3d>> pieces;
    } cases[] = {
        {"two cusps, three pieces",
         polyline({{0, 0, 0}, {10, 0, 0}, {0, 1, 0}, {10, 2, 0}}),
         0.5,
         {{{0, 0, 0}, {10, 0, 0}}, {{10, 0, 0}, {0, 1, 0}}, {{0, 1, 0}, {10, 2, 0}}}},
        {"a right angle is no cusp below 90 degrees",
         polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 9, 0}}),
         1.5,
         {{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, {{10, 10, 0}, {0, 9, 0}}}},
        {"knots in line are no cusps, even at a wide angle",
         polyline({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {15, 0, 0}}),
         2.0,
         {{{0, 0, 0}, {5, 0, 0}, {10, 0, 0}, {15, 0, 0}}}},
        {"closed triangle, every corner",
         polyline({{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}, true),
         2.0,
         {{{0, 0, 0}, {4, 0, 0}}, {{4, 0, 0}, {0, 3, 0}}, {{0, 3, 0}, {0, 0, 0}}}},
        {"closed triangle, the two sharp corners",
         polyline({{0, 0, 0}, {4, 0, 0}, {0, 3, 0}}, true),
         1.2,
         {{{4, 0, 0}, {0, 3, 0}}, {{0, 3, 0}, {0, 0, 0}, {4, 0, 0}}}},
        {"no angle, no cut",
         polyline({{0, 0, 0}, {10, 0, 0}, {0, 1, 0}}),
         0.0,
         {{{0, 0, 0}, {10, 0, 0}, {0, 1, 0}}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const std::unique_ptr<Shape> pieces = splitSplineAtCusps(c.spline, c.angle);
        // The loop indexes `c.pieces` by piece number, so a differing count has to end the test
        // here.
        ASSERT_EQ(pieces->count(), static_cast<int>(c.pieces.size()));
        for (int i = 0; i < pieces->count(); ++i) {
            SCOPED_TRACE(i);
            const Spline& piece = *pieces->spline(i);
            EXPECT_FALSE(piece.Closed);
            EXPECT_EQ(piece.owner(), pieces.get());
            expectPoints(piece, c.pieces[static_cast<size_t>(i)]);
            for (int k = 0; k < piece.count(); ++k) {
                EXPECT_FALSE(piece.knot(k).hasFlag(0x10)) << "knot " << k;
            }
        }
    }
}

TEST(SplineSplitLater, CuspsOfCurvedKnots) {
    // Knot 1's handles leave on the same side (a cusp of 90 degrees between
    // them); knot 2's are opposite. A stale 0x10 on knot 2 is no cusp.
    Spline s;
    // The second and third arguments are handle offsets from the knot's point, not positions: knot
    // 1 at (4, 0, 0) with offset (-1, 1, 0) has its in handle at (3, 1, 0).
    s.insertKnot(smoothKnot({0, 0, 0}, {-1, 0, 0}, {1, 0, 0}));
    s.insertKnot(smoothKnot({4, 0, 0}, {-1, 1, 0}, {-1, -1, 0}));
    s.insertKnot(smoothKnot({0, -4, 0}, {1, 1, 0}, {-1, -1, 0}));
    s.insertKnot(smoothKnot({-4, -8, 0}, {1, 1, 0}, {-1, -1, 0}));
    s.knot(2).addFlags(0x10);
    s.Name = QStringLiteral("hook");
    s.updateLengths();
    // The limit of 1.6 is just above the 1.571 of knot 1's right angle, and far below the pi
    // between knot 2's opposite handles.
    const std::unique_ptr<Shape> pieces = splitSplineAtCusps(s, 1.6);
    ASSERT_EQ(pieces->count(), 2);
    expectPoints(*pieces->spline(0), {{0, 0, 0}, {4, 0, 0}});
    expectPoints(*pieces->spline(1), {{4, 0, 0}, {0, -4, 0}, {-4, -8, 0}});
    // Unlike the pieces of splitSegments, this one bears the plain name without a number.
    EXPECT_EQ(pieces->spline(1)->Name, QStringLiteral("hook"));
    // The curve beside the cut keeps its handles.
    EXPECT_EQ(pieces->spline(0)->knot(1).inVec, Point3d(3, 1, 0));
    EXPECT_EQ(pieces->spline(1)->knot(0).outVec, Point3d(3, -1, 0));
    EXPECT_EQ(pieces->spline(1)->knot(1).inVec, Point3d(1, -3, 0));
}
