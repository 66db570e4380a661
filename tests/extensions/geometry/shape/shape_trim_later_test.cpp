// The later builds' network edits at crossings: trimming a spline's ends,
// shared crossing knots and end extension.
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <memory>
#include <vector>

#include "geometry/shape/shape.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
// Adds a copy of `s` to the shape and returns the shape's spline.
Spline* add(Shape& shape, const Spline& s) {
    // Ownership passes to the Shape, so the pointer returned is valid for as long as the Shape
    // keeps the spline. Tests use it to look at the spline after an edit.
    auto owned = std::make_unique<Spline>(s);
    Spline* const kept = owned.get();
    EXPECT_TRUE(shape.addSpline(owned));
    return kept;
}

// Crosses the x axis at (x, 0) and reaches one unit to either side, so it meets the horizontal
// test lines at a known length along them.
Spline vertical(double x) {
    return polyline({{x, -1, 0}, {x, 1, 0}});
}

// Adds a spline of corner knots through `knots` to the shape.
Spline* addThrough(Shape& shape, const std::vector<Point3d>& knots, bool closed = false) {
    Spline s;
    for (const Point3d& p : knots)
        s.addPoint(p);
    // Closed is set before updateLengths so that the lengths are computed for the spline as it
    // will be added, closing segment included.
    s.Closed = closed;
    s.updateLengths();
    return add(shape, s);
}

// Gives the knots in the spline's own frame, with Transform not applied. Two splines in different
// frames therefore cannot be compared through this alone.
std::vector<Point3d> points(const Spline& s) {
    std::vector<Point3d> result;
    for (int i = 0; i < s.count(); ++i)
        result.push_back(s.knotPoint(i));
    return result;
}
}  // namespace

TEST(ShapeTrimLater, TrimsAnEndBackToTheOutermostCrossing) {
    const struct {
        const char* what;
        std::vector<double> crossers;
        // A share of the whole length, not a coordinate: on the line of length 10, t = 0.1 is the
        // point x = 1 and t = 0.5 is x = 5.
        double t;
        std::vector<Point3d> kept;
    } cases[] = {
        {"before the first of two", {3, 7}, 0.1, {{3, 0, 0}, {5, 0, 0}, {10, 0, 0}}},
        {"between two: the end goes", {3, 7}, 0.5, {{0, 0, 0}, {5, 0, 0}, {7, 0, 0}}},
        {"after the last of two", {3, 7}, 0.9, {{0, 0, 0}, {5, 0, 0}, {7, 0, 0}}},
        {"before the only one", {3}, 0.1, {{3, 0, 0}, {5, 0, 0}, {10, 0, 0}}},
        {"after the only one", {3}, 0.9, {{0, 0, 0}, {3, 0, 0}}},
        {"on the only one", {3}, 0.3, {{0, 0, 0}, {3, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shape shape;
        // Knot (5, 0) is selected: it stays wherever it is kept, and so does
        // the knot inserted at the trim, which insertion selects.
        Spline line = polyline({{0, 0, 0}, {5, 0, 0}, {10, 0, 0}});
        line.knot(1).flags = Flag::Selected;
        Spline* s = add(shape, line);
        for (double x : c.crossers)
            add(shape, vertical(x));
        // The point at t decides which end goes. Before the first crossing, the start is cut back
        // to that crossing; from there on, the end is cut back to the last one. With crossings at
        // 3 and 7, t = 0.5 lies at x = 5 and the end goes back to 7. With t = 0.3 exactly on the
        // crossing at 3, the start stays and the line ends at 3.
        EXPECT_TRUE(shape.trimAtIntersections(s, c.t));
        EXPECT_EQ(points(*s), c.kept);
        EXPECT_TRUE(s->isLengthValid());
        // The line is straight, so its length must equal the distance between the outer kept
        // knots, for example 7 for a trim from 3 to 10. This catches stored lengths that were not
        // refreshed after the trim.
        EXPECT_NEAR(s->length(), (c.kept.back() - c.kept.front()).length(), 1e-12);
        // The crossing splines get no knots.
        for (int i = 1; i < shape.count(); ++i)
            EXPECT_EQ(shape.spline(i)->count(), 2);
    }
}

TEST(ShapeTrimLater, SelfCrossingCountsAtBothParameters) {
    // The hook runs along y = 0, up, back and down through (2, 0): its one
    // self-crossing lies at lengths 2 and 10 of 12.
    const struct {
        double t;
        std::vector<Point3d> kept;
    } cases[] = {
        {0.05, {{2, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 2, 0}, {2, -2, 0}}},
        {0.5, {{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 2, 0}, {2, 0, 0}}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.t);
        Shape shape;
        // The legs are 4, 2, 2 and 4 long, 12 in all. At t = 0.05 the point lies at 0.6, before
        // the crossing at 2, so the start is cut. At t = 0.5 it lies at 6, between 2 and 10, so
        // the end is cut back to 10, which is the same place (2, 0) on the last leg.
        Spline* s = add(shape, polyline({{0, 0, 0}, {4, 0, 0}, {4, 2, 0}, {2, 2, 0}, {2, -2, 0}}));
        EXPECT_TRUE(shape.trimAtIntersections(s, c.t));
        ASSERT_EQ(s->count(), static_cast<int>(c.kept.size()));
        for (int i = 0; i < s->count(); ++i)
            expectNear(s->knotPoint(i), c.kept[i], 1e-12);
    }
}

TEST(ShapeTrimLater, RefusalsChangeNothing) {
    Shape shape;
    Spline* s = add(shape, polyline({{0, 0, 0}, {10, 0, 0}}));
    // Starts on a crossing spline: the only crossing is its first knot.
    Spline* tee = add(shape, polyline({{0, 5, 0}, {0, -5, 0}}));
    // Meets the first line at (4, 0), in its middle. The flag must keep it from counting, or the
    // row for the first knot would have a crossing to trim to.
    Spline* hidden = add(shape, vertical(4));
    hidden->flags = Flag::NotPainted;
    // The edge from (22, 2) to (20, -2) passes through the bottom edge at (21, 0). The loop thus
    // has a crossing of its own, and being closed is what makes the trim refuse it.
    Spline* loop = add(shape, polyline({{20, 0, 0}, {22, 0, 0}, {22, 2, 0}, {20, -2, 0}}, true));
    // Crosses the first line at (5, 0) but is never added to the Shape, so it must neither be
    // trimmed nor serve as a crossing for others.
    Spline stranger = polyline({{5, -1, 0}, {5, 1, 0}});
    Spline* lone = add(shape, polyline({{0, 30, 0}, {10, 30, 0}}));

    const struct {
        const char* what;
        Spline* s;
        double t;
    } cases[] = {
        {"null", nullptr, 0.5},
        {"not the shape's", &stranger, 0.5},
        {"closed", loop, 0.5},
        {"not a number", s, std::nan("")},
        {"infinite", s, std::numeric_limits<double>::infinity()},
        {"only its first knot crosses", s, 0.5},
        {"nothing crosses", lone, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        // Taken anew for each row, so that a change is reported under the row that caused it.
        const Shape before(shape);
        EXPECT_FALSE(shape.trimAtIntersections(c.s, c.t));
        ASSERT_EQ(shape.count(), before.count());
        for (int i = 0; i < shape.count(); ++i)
            EXPECT_EQ(points(*shape.spline(i)), points(*before.spline(i)));
        EXPECT_EQ(points(stranger), points(polyline({{5, -1, 0}, {5, 1, 0}})));
    }
    // Before the tee's crossing there is nothing to trim, but it counts.
    EXPECT_TRUE(shape.trimAtIntersections(tee, 0.1));
    // The tee is 10 long and t = 0.1 lies at (0, 4), before its crossing at length 5, so its upper
    // half goes. The meeting point (0, 0) is an end knot of the other line, which refused to be
    // trimmed there, but it is inside the tee and so can be trimmed to.
    EXPECT_EQ(points(*tee), (std::vector<Point3d>{{0, 0, 0}, {0, -5, 0}}));
}

TEST(ShapeTrimLater, SharedCrossingKnots) {
    const Matrix3d moved({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {-2, 3, 0});
    const struct {
        const char* what;
        int flags;
        bool inOtherFrame;
        int count;
    } cases[] = {
        {"plain", 0, false, 3},
        {"in another frame", 0, true, 3},
        {"removed", Flag::Removed, false, 2},
        {"not painted", Flag::NotPainted, false, 2},
        {"fixed", Flag::Fixed, false, 2},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shape shape;
        Spline* a = add(shape, polyline({{0, 0, 0}, {10, 10, 0}}));
        Spline second = polyline({{0, 10, 0}, {10, 0, 0}});
        if (c.inOtherFrame) {
            // The knots must be rewritten for the new frame so that the placed line stays where it
            // was. If only the frame changed, the line would run from (-2, 13) to (8, 3) and cross
            // the diagonal at (5.5, 5.5) instead of the expected (5, 5).
            second.setTransform(moved);
            second.updateLengths();
        }
        Spline* b = add(shape, second);
        b->flags = c.flags;
        shape.insertIntersectionKnots(0.001, 0.08726646259971647);
        // A crossing gives a knot to both splines, or to neither: when the second is removed, not
        // painted or fixed, the first keeps its two knots as well.
        ASSERT_EQ(a->count(), c.count);
        ASSERT_EQ(b->count(), c.count);
        if (c.count == 3) {
            EXPECT_EQ(a->knotPoint(1), Point3d(5, 5, 0));
            // The new knot is stored in the frame of its own spline, so it has to go through
            // Transform before it can be compared with the crossing point.
            expectNear(b->knotPoint(1) * b->Transform, {5, 5, 0}, 1e-12);
        }
    }
}

TEST(ShapeTrimLater, ExtendsToTheNearestCrossingAhead) {
    const struct {
        const char* what;
        std::vector<double> crossers;
        int flags;
        // Picks the end to extend: above 0.5 the last one, otherwise the first. The search then
        // runs outwards from that end, which is why a crosser at -5 is found with 0.1 and not with
        // 0.9.
        double x;
        bool extended;
        Point3d end;
    } cases[] = {
        {"ahead of the last end", {15}, 0, 0.9, true, {15, 0, 0}},
        {"the nearer of two", {15, 12}, 0, 0.9, true, {12, 0, 0}},
        {"behind the last end", {-5}, 0, 0.9, false, {10, 0, 0}},
        {"ahead of the first end", {-5}, 0, 0.1, true, {-5, 0, 0}},
        {"removed", {15}, Flag::Removed, 0.9, false, {10, 0, 0}},
        {"not painted", {15}, Flag::NotPainted, 0.9, false, {10, 0, 0}},
        // On the end itself is no hit; 5e-7 beyond it is one.
        {"through the end", {10}, 0, 0.9, false, {10, 0, 0}},
        {"just beyond the end", {10 + 5e-7}, 0, 0.9, true, {10 + 5e-7, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shape shape;
        Spline* s = add(shape, polyline({{0, 0, 0}, {10, 0, 0}}));
        for (double x : c.crossers)
            add(shape, vertical(x))->flags = c.flags;
        EXPECT_EQ(shape.extendToIntersection(s, c.x), c.extended);
        // An extension adds a knot at the crossing and keeps the old end as an inner knot, so two
        // knots become three. A refusal leaves two.
        ASSERT_EQ(s->count(), c.extended ? 3 : 2);
        expectNear(c.x > 0.5 ? s->lastPoint() : s->firstPoint(),
                   c.extended || c.x > 0.5 ? c.end : Point3d(0, 0, 0), 1e-12);
    }
}

TEST(ShapeTrimLater, CutTrimsBothNewEndsToTheirCrossings) {
    using Points = std::vector<Point3d>;
    const Matrix3d moved({1, 0, 0}, {0, 1, 0}, {0, 0, 1}, {100, -40, 0});
    const Points line = {{0, 0, 0}, {10, 0, 0}};
    // Two short bars across the line at x = 3 and x = 7.
    const std::vector<Points> bars = {{{3, -1, 0}, {3, 1, 0}}, {{7, -1, 0}, {7, 1, 0}}};
    // The square's bottom and top edges are crossed at x = 3.
    const Points square = {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};
    const std::vector<Points> tallBar = {{{3, -1, 0}, {3, 11, 0}}};
    // The L turns at (6, 0): crossed at (3, 0) before the turn, (6, 3) after.
    const Points ell = {{0, 0, 0}, {6, 0, 0}, {6, 6, 0}};
    const std::vector<Points> ellBars = {{{3, -1, 0}, {3, 1, 0}}, {{5, 3, 0}, {7, 3, 0}}};
    const struct {
        const char* what;
        Points knots;
        bool closed;
        int selected;  // a knot the user picked before the cut, or -1
        std::vector<Points> crossers;
        bool moved;  // every spline in a frame away from the Shape's origin
        double t;
        // The spline passed in keeps the part before the cut, trimmed back to its last crossing.
        // With the cut at x = 5 and bars at 3 and 7, that leaves 0 to 3.
        Points kept;
        // When the part before the cut meets no crossing, there is nothing to trim it back to, and
        // the spline is flagged Removed with that part left in it. At t = 0.1 the cut is at x = 1
        // and the knots 0 and 1 stay.
        bool keptRemoved;
        // The part behind the cut, starting at its first crossing. At t = 0.9 that part runs from
        // 9 to 10 and meets nothing, so no piece joins the Shape.
        Points piece;  // empty: no piece is returned
    } cases[] = {
        {"between two crossings",
         line,
         false,
         -1,
         bars,
         false,
         0.5,
         {{0, 0, 0}, {3, 0, 0}},
         false,
         {{7, 0, 0}, {10, 0, 0}}},
        {"between two, frames moved",
         line,
         false,
         -1,
         bars,
         true,
         0.5,
         {{0, 0, 0}, {3, 0, 0}},
         false,
         {{7, 0, 0}, {10, 0, 0}}},
        {"beyond the last: the piece goes",
         line,
         false,
         -1,
         bars,
         false,
         0.9,
         {{0, 0, 0}, {7, 0, 0}},
         false,
         {}},
        {"before the first: the spline is flagged",
         line,
         false,
         -1,
         bars,
         false,
         0.1,
         {{0, 0, 0}, {1, 0, 0}},
         true,
         {{3, 0, 0}, {10, 0, 0}}},
        {"at the first knot: that end only",
         line,
         false,
         -1,
         bars,
         false,
         0.0,
         {{3, 0, 0}, {10, 0, 0}},
         false,
         {}},
        {"at an existing knot",
         ell,
         false,
         -1,
         ellBars,
         false,
         0.5,
         {{0, 0, 0}, {3, 0, 0}},
         false,
         {{6, 3, 0}, {6, 6, 0}}},
        // Opened at (5, 0) and trimmed at both ends: the left half between
        // the crossings stays, and the knot picked before is no cut.
        {"closed",
         square,
         true,
         3,
         tallBar,
         false,
         0.125,
         {{3, 10, 0}, {0, 10, 0}, {0, 0, 0}, {3, 0, 0}},
         false,
         {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Shape shape;
        Spline* s = addThrough(shape, c.knots, c.closed);
        if (c.selected >= 0)
            s->knot(c.selected).flags = Flag::Selected;
        for (const Points& crosser : c.crossers)
            addThrough(shape, crosser);
        if (c.moved) {
            // Transform is assigned directly, so the knots keep their numbers and the whole figure
            // shifts as one. The splines still cross at the same local places, and the expected
            // points equal those of the unmoved row.
            for (Spline* each : shape)
                each->Transform = moved;
        }
        const int crossers = static_cast<int>(c.crossers.size());

        // On the square of perimeter 40, t = 0.125 is (5, 0). Opened there, the outline runs
        // right, up and back along the top, meeting the bar at (3, 10) and again at (3, 0).
        // Trimming both ends leaves the stretch between those two. On the L of length 12, t = 0.5
        // falls on the corner knot (6, 0) itself.
        Spline* piece = shape.cutAndTrim(s, c.t);
        EXPECT_FALSE(s->Closed);
        EXPECT_EQ(points(*s), c.kept);
        EXPECT_EQ(s->hasFlag(Flag::Removed), c.keptRemoved);
        EXPECT_TRUE(s->isLengthValid());
        // The spline that was cut has index 0 and the crossers follow it, so a new piece has to be
        // appended behind them for these indices to hold.
        for (int i = 1; i <= crossers; ++i)
            EXPECT_EQ(points(*shape.spline(i)), c.crossers[i - 1]);
        if (c.piece.empty()) {
            EXPECT_EQ(piece, nullptr);
            EXPECT_EQ(shape.count(), 1 + crossers);
            continue;
        }
        ASSERT_NE(piece, nullptr);
        EXPECT_EQ(shape.count(), 2 + crossers);
        EXPECT_EQ(shape.indexOf(piece), 1 + crossers);
        EXPECT_EQ(points(*piece), c.piece);
        EXPECT_TRUE(piece->isLengthValid());
        // The piece's knots are given in the frame of the spline it came from, so it must carry
        // the same offset or it would appear in another place.
        EXPECT_EQ(piece->Transform.Row3, s->Transform.Row3);
    }
}

TEST(ShapeTrimLater, CutRefusalsChangeNothing) {
    Shape shape;
    Spline line = polyline({{0, 0, 0}, {10, 0, 0}, {20, 0, 0}});
    // A knot selected beforehand makes it visible if a refused call clears or changes knot flags
    // on its way out.
    line.knot(2).flags = Flag::Selected;
    Spline* s = add(shape, line);
    // Gives the line a real crossing at x = 5, so the rows that pass it are refused for the Shape
    // or the parameter and not for want of a crossing.
    add(shape, vertical(5));
    Spline* dot = add(shape, polyline({{0, 5, 0}}));
    Spline stranger = line;
    // Lists the same spline without owning it. Cutting is refused through this Shape, although the
    // one that owns the spline could do it.
    Shape lender(Shape::Holding::Borrows);
    ASSERT_TRUE(lender.listSpline(s));

    const struct {
        const char* what;
        Shape* shape;
        Spline* s;
        double t;
    } cases[] = {
        {"null", &shape, nullptr, 0.5},
        {"not the shape's", &shape, &stranger, 0.5},
        {"borrowed", &lender, s, 0.5},
        {"not a number", &shape, s, std::nan("")},
        {"infinite", &shape, s, -std::numeric_limits<double>::infinity()},
        {"no segment", &shape, dot, 0.5},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(c.shape->cutAndTrim(c.s, c.t), nullptr);
        // The line, its crosser and the single knot: no row may leave a piece behind.
        ASSERT_EQ(shape.count(), 3);
        EXPECT_EQ(lender.count(), 1);
        EXPECT_EQ(points(*s), points(line));
        EXPECT_EQ(s->knot(2).flags, Flag::Selected);
        EXPECT_FALSE(s->hasFlag(Flag::Removed));
        EXPECT_EQ(points(*dot), (std::vector<Point3d>{{0, 5, 0}}));
        EXPECT_EQ(points(stranger), points(line));
    }
}
