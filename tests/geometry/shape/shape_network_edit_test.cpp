// Editing a Shape's splines into a network: cuts at flagged knots, shared
// knots at crossings, trimming between crossings and extending ends.
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "geometry/shape/shape.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
// The Shape owns the new spline; the returned pointer is only for looking at it. Reading back the
// last entry relies on addSpline() appending and accepting the spline, so pass at least two
// points: after a refusal this would hand back whatever was last before.
Spline* addPolyline(Shape& shape, std::initializer_list<Point3d> points, bool closed = false) {
    shape.addSpline(std::make_unique<Spline>(polyline(points, closed)));
    return shape.spline(shape.count() - 1);
}

// Crosses the x axis halfway along, well away from its own ends, so a horizontal spline on that
// axis meets it at exactly (x, 0).
Spline* addVertical(Shape& shape, double x) {
    return addPolyline(shape, {{x, -5, 0}, {x, 5, 0}});
}

// Knot points of `s` through its Transform.
std::vector<Point3d> worldKnots(const Spline& s) {
    std::vector<Point3d> points;
    for (int i = 0; i < s.count(); ++i) {
        // The Shape's own Transform is left out, which is enough here because the tests using this
        // leave it at its default.
        points.push_back(s.knotPoint(i) * s.Transform);
    }
    return points;
}

bool hasKnotAt(const Spline& s, const Point3d& world) {
    for (const Point3d& p : worldKnots(s)) {
        // z is ignored, and the 1e-9 absorbs the rounding of knots that went through a turned
        // frame.
        if (std::abs(p.x - world.x) < 1e-9 && std::abs(p.y - world.y) < 1e-9) {
            return true;
        }
    }
    return false;
}

void expectEnds(const Spline& s, const Point3d& first, const Point3d& last) {
    // A fatal failure leaves only this helper and the calling test carries on. The check keeps the
    // end points from being read on a spline without knots.
    ASSERT_FALSE(s.isEmpty());
    expectNear(s.firstPoint(), first, 1e-9);
    expectNear(s.lastPoint(), last, 1e-9);
}
}  // namespace

TEST(ShapeSplitAtFlaggedKnots, OpenAndClosedSplines) {
    struct Row {
        const char* name;
        int knots;
        bool closed;
        std::vector<int> flagged;
        // A cut knot appears twice, ending one piece and starting the next: flag 2 on five knots
        // gives 0 1 2 and 2 3 4. A closed spline is unrolled from its first flagged knot, so flags
        // 1 and 3 on four knots give 1 2 3 and then 3 0 1, running over the seam. A single flag
        // gives one open spline that starts and ends at the same place.
        std::vector<std::vector<double>> pieces;  // knot x of each spline afterwards
        bool closedAfter;
        int selectedLeft;  // knot 0 is never a cut
    };
    const Row rows[] = {
        {"open, one flag", 5, false, {2}, {{0, 1, 2}, {2, 3, 4}}, false, 0},
        {"open, two flags", 5, false, {1, 3}, {{0, 1}, {1, 2, 3}, {3, 4}}, false, 0},
        {"closed, two flags", 4, true, {1, 3}, {{1, 2, 3}, {3, 0, 1}}, false, 0},
        {"closed, one flag", 4, true, {2}, {{2, 3, 0, 1, 2}}, false, 0},
        {"closed, no flag", 4, true, {}, {{0, 1, 2, 3}}, true, 0},
        {"open, flags on the ends", 4, false, {0, 3}, {{0, 1, 2, 3}}, false, 1},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Shape shape;
        Spline s;
        for (int i = 0; i < r.knots; ++i) {
            // x is the knot's index, so the x values of a piece tell which original knots it
            // holds.
            s.addPoint(Point3d(i, i * i, 0));
        }
        for (int i : r.flagged) {
            s.knot(i).addFlags(Flag::Selected);
        }
        // Closed is set before updateLengths() because the segment from the last knot back to the
        // first belongs to the length only on a closed spline.
        s.Closed = r.closed;
        s.updateLengths();
        shape.addSpline(std::make_unique<Spline>(s));
        // Without a graph built first, the node count of 0 below would hold before the split and
        // prove nothing.
        shape.buildRouteGraph(true, 0.01);
        shape.splitAtFlaggedKnots();
        EXPECT_EQ(shape.nodeCount(), 0);
        // Fatal, because the loop indexes r.pieces by k.
        ASSERT_EQ(shape.count(), static_cast<int>(r.pieces.size()));
        int selected = 0;
        for (int k = 0; k < shape.count(); ++k) {
            const Spline& piece = *shape.spline(k);
            EXPECT_EQ(xs(piece), r.pieces[k]) << "piece " << k;
            EXPECT_EQ(piece.Closed, r.closedAfter);
            EXPECT_EQ(piece.owner(), &shape);
            for (int i = 0; i < piece.count(); ++i) {
                // Both copies of a cut knot are counted, so a flag surviving on either side of a
                // cut shows up in the total.
                selected += piece.knot(i).hasFlag(Flag::Selected) ? 1 : 0;
            }
        }
        EXPECT_EQ(selected, r.selectedLeft);
    }
}

TEST(ShapeInsertIntersectionKnots, CrossingSplinesShareAKnot) {
    struct Row {
        const char* name;
        float tolerance;
        // Fixed keeps the second spline from gaining a knot while the first still gets one;
        // NotPainted leaves both as they were.
        int secondFlags;
        bool knotOnFirst;  // the first spline already has a knot at the crossing
        int firstKnots, secondKnots;
    };
    const Row rows[] = {
        {"tolerance 0", 0.0f, 0, false, 3, 3},
        {"tolerance 0.01", 0.01f, 0, false, 3, 3},
        {"knot already there", 0.0f, 0, true, 3, 3},
        {"second fixed", 0.01f, Flag::Fixed, false, 3, 2},
        {"second fixed, tolerance 0", 0.0f, Flag::Fixed, false, 3, 2},
        {"second not painted", 0.01f, Flag::NotPainted, false, 2, 2},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Shape shape;
        // A knot already on the crossing is reused: the first spline stays at three knots instead
        // of getting another at (5, 5).
        Spline* a = r.knotOnFirst ? addPolyline(shape, {{0, 0, 0}, {5, 5, 0}, {10, 10, 0}})
                                  : addPolyline(shape, {{0, 0, 0}, {10, 10, 0}});
        // The second spline lies in a frame turned a quarter and moved: its
        // world knots are (0, 10) and (10, 0).
        Matrix3d frame;
        frame.rotateZ(std::acos(0.0), false);
        frame.translate({100, -50, 0}, false);
        Spline b = polyline({{0, 10, 0}, {10, 0, 0}});
        // The inverse moves the knots into the frame's local coordinates and Transform brings them
        // back, so only the stored numbers change. Those lie far from the first spline, so a
        // search comparing local points would find no crossing.
        b.transform(inverse(frame));
        b.Transform = frame;
        b.updateLengths();
        b.addFlags(r.secondFlags);
        shape.addSpline(std::make_unique<Spline>(b));
        Spline* second = shape.spline(1);
        shape.insertIntersectionKnots(r.tolerance);
        EXPECT_EQ(a->count(), r.firstKnots);
        EXPECT_EQ(second->count(), r.secondKnots);
        EXPECT_EQ(hasKnotAt(*a, {5, 5, 0}), r.firstKnots == 3);
        EXPECT_EQ(hasKnotAt(*second, {5, 5, 0}), r.secondKnots == 3);
        expectNear(second->firstPoint() * second->Transform, {0, 10, 0}, 1e-9);
        expectNear(second->lastPoint() * second->Transform, {10, 0, 0}, 1e-9);
    }
}

TEST(ShapeInsertIntersectionKnots, CrossingsAwayFromTheCurveParameterGetExactKnots) {
    // A curved spline: the crossing is found within 0.001 and the knots are
    // moved exactly onto it.
    Shape shape;
    shape.addSpline(std::make_unique<Spline>(curvedOpen()));
    Spline* arc = shape.spline(0);
    Spline* line = addPolyline(shape, {{0, 0, 0}, {20, 20, 0}});
    shape.insertIntersectionKnots(0.001f);
    ASSERT_EQ(arc->count(), 4);
    ASSERT_EQ(line->count(), 3);
    expectSame(arc->knotPoint(1), line->knotPoint(1));
    // The diagonal meets the curve near (7.07, 7.07), about 10 from the origin.
    EXPECT_NEAR(arc->knotPoint(1).length(), 10, 0.01);
}

TEST(ShapeTrimSpline, CutsBackToTheCrossingsAroundThePoint) {
    struct Row {
        const char* name;
        std::vector<double> crossings;
        // A fraction of the whole length: 0.6 on a length of 10 is (6, 0), between the crossings
        // at 5 and 8, so that stretch goes.
        double x;
        Point3d first, last;
        // True when something remains on both sides of the removed stretch. The original then
        // keeps the part before it, and the part after it comes back as a new spline. With the
        // point in an end stretch only one part is left and the result is null.
        bool piece;
        Point3d pieceFirst, pieceLast;
    };
    const Row rows[] = {
        {"between two crossings", {3, 7}, 0.5, {0, 0, 0}, {3, 0, 0}, true, {7, 0, 0}, {10, 0, 0}},
        {"before both", {3, 7}, 0.1, {3, 0, 0}, {10, 0, 0}, false, {}, {}},
        {"after both", {3, 7}, 0.9, {0, 0, 0}, {7, 0, 0}, false, {}, {}},
        {"three, in the middle", {2, 5, 8}, 0.6, {0, 0, 0}, {5, 0, 0}, true, {8, 0, 0}, {10, 0, 0}},
        {"one, before it", {3}, 0.1, {3, 0, 0}, {10, 0, 0}, false, {}, {}},
        {"one, after it", {3}, 0.9, {0, 0, 0}, {3, 0, 0}, false, {}, {}},
        {"none", {}, 0.5, {0, 0, 0}, {10, 0, 0}, false, {}, {}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Shape shape;
        Spline* s = addPolyline(shape, {{0, 0, 0}, {10, 0, 0}});
        for (double x : r.crossings) {
            addVertical(shape, x);
        }
        // Counted after the verticals are in. A new piece is appended, so this is also its index.
        const int before = shape.count();
        Spline* piece = shape.trimSpline(s, r.x);
        expectEnds(*s, r.first, r.last);
        // A length not recomputed after the cut would still read 10.
        EXPECT_NEAR(s->length(), (r.last - r.first).length(), 1e-9);
        ASSERT_EQ(piece != nullptr, r.piece);
        EXPECT_EQ(shape.count(), before + (r.piece ? 1 : 0));
        if (piece) {
            EXPECT_EQ(shape.spline(before), piece);
            EXPECT_EQ(piece->owner(), &shape);
            EXPECT_EQ(piece->firstJunction, nullptr);
            expectEnds(*piece, r.pieceFirst, r.pieceLast);
            EXPECT_NEAR(piece->length(), (r.pieceLast - r.pieceFirst).length(), 1e-9);
        }
    }
}

TEST(ShapeTrimSpline, ClosedSplineIsOpenedAndTrimmedBothWays) {
    Shape shape;
    Spline* square = addPolyline(shape, {{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}}, true);
    addPolyline(shape, {{5, -5, 0}, {5, 15, 0}});
    // The point (2, 0) lies on the left half, which goes.
    EXPECT_EQ(shape.trimSpline(square, 0.05), nullptr);
    EXPECT_FALSE(square->Closed);
    // What stays runs (5, 0), (10, 0), (10, 10), (5, 10), which is 5 + 10 + 5 = 20 of the 40
    // around. It is one piece, so null above does not mean that nothing was trimmed.
    expectEnds(*square, {5, 0, 0}, {5, 10, 0});
    EXPECT_NEAR(square->length(), 20, 1e-9);
    EXPECT_EQ(shape.count(), 2);
}

TEST(ShapeTrimSpline, RefusesWhatItCannotTrim) {
    Shape shape;
    Spline* s = addPolyline(shape, {{0, 0, 0}, {10, 0, 0}});
    addVertical(shape, 5);
    // Same points as the Shape's own spline, so only membership can be the reason for refusing it.
    Spline stranger = polyline({{0, 0, 0}, {10, 0, 0}});
    EXPECT_EQ(shape.trimSpline(nullptr, 0.5), nullptr);
    EXPECT_EQ(shape.trimSpline(&stranger, 0.2), nullptr);
    EXPECT_EQ(stranger.count(), 2);
    // NaN fails every ordered comparison, so a range test such as x < 0 || x > 1 would let it
    // through.
    EXPECT_EQ(shape.trimSpline(s, std::nan("")), nullptr);
    EXPECT_EQ(s->count(), 2);
}

TEST(ShapeExtendToIntersection, ReachesTheNearestCrossingAhead) {
    struct Row {
        const char* name;
        // With 10, 30, 15 and -5 the end at 10 passes over the vertical it already touches,
        // ignores the one behind it and stops at 15, before 30.
        std::vector<double> verticals;
        // Chooses the end that grows: 0.9 the last one, 0.1 the first.
        double x;
        bool extended;
        Point3d first, last;
    };
    const Row rows[] = {
        {"ahead of the last end", {15}, 0.9, true, {0, 0, 0}, {15, 0, 0}},
        {"behind the last end", {-5}, 0.9, false, {0, 0, 0}, {10, 0, 0}},
        {"touching the end", {10}, 0.9, false, {0, 0, 0}, {10, 0, 0}},
        {"nearest of several", {10, 30, 15, -5}, 0.9, true, {0, 0, 0}, {15, 0, 0}},
        {"ahead of the first end", {-5, 15}, 0.1, true, {-5, 0, 0}, {10, 0, 0}},
        {"nothing", {}, 0.9, false, {0, 0, 0}, {10, 0, 0}},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Shape shape;
        Spline* s = addPolyline(shape, {{0, 0, 0}, {10, 0, 0}});
        for (double x : r.verticals) {
            addVertical(shape, x);
        }
        EXPECT_EQ(shape.extendToIntersection(s, r.x), r.extended);
        expectEnds(*s, r.first, r.last);
        EXPECT_NEAR(s->length(), (r.last - r.first).length(), 1e-9);
    }
}

TEST(ShapeExtendToIntersection, WorksThroughTransformsAndNeverMerges) {
    // The spline lies in a frame moved by (100, 0): its new knot is local.
    Shape shape;
    Spline moved = polyline({{0, 0, 0}, {10, 0, 0}});
    moved.Transform.translate({100, 0, 0}, false);
    shape.addSpline(std::make_unique<Spline>(moved));
    Spline* s = shape.spline(0);
    addVertical(shape, 115);
    ASSERT_TRUE(shape.extendToIntersection(s, 1.0));
    // The old end stays as an inner knot and the new one is added after it.
    ASSERT_EQ(s->count(), 3);
    expectNear(s->lastPoint(), {15, 0, 0}, 1e-9);
    EXPECT_EQ(s->knot(2).type, Knot::Corner);
    // With the handle on its own point, the added stretch arrives straight.
    expectSame(s->knot(2).inVec, s->knot(2).point);

    // Extending the first end onto the spline's own last knot adds a knot
    // there instead of folding it into the last one.
    Shape loop;
    // The first segment runs from (5, 0) to (0, 0), so the first end grows towards +x and reaches
    // (20, 0), where the vertical and this spline's last knot coincide.
    Spline* u = addPolyline(loop, {{5, 0, 0}, {0, 0, 0}, {0, 10, 0}, {20, 10, 0}, {20, 0, 0}});
    addVertical(loop, 20);
    ASSERT_TRUE(loop.extendToIntersection(u, 0.0));
    ASSERT_EQ(u->count(), 6);
    expectNear(u->firstPoint(), {20, 0, 0}, 1e-9);
    expectSame(u->lastPoint(), {20, 0, 0});

    // A closed spline has no free end, so it is refused and keeps its knots.
    Spline* closed = addPolyline(loop, {{30, 0, 0}, {40, 0, 0}, {40, 5, 0}}, true);
    EXPECT_FALSE(loop.extendToIntersection(closed, 0.9));
    EXPECT_EQ(closed->count(), 3);
}
