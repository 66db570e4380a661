// Shapes: owning and listing splines, copying, moving splines between
// shapes, flags and frames.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "geometry/math/angles.h"
#include "geometry/shape/shape.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
using Angle::kPi;

// Two knots are the fewest addSpline() accepts, so the result can go straight into an owning
// Shape.
std::unique_ptr<Spline> line(const Point3d& a, const Point3d& b, const QString& name = "Spline") {
    auto s = std::make_unique<Spline>(polyline({a, b}));
    s->Name = name;
    return s;
}

// One knot only, for the case addSpline() must refuse.
std::unique_ptr<Spline> single(const Point3d& a) {
    return std::make_unique<Spline>(polyline({a}));
}

// The turn comes first and the move second, so the offset is not turned and ends up unchanged in
// Row3. Tests compare Row3 with the offset and depend on this order.
Matrix3d turnedAndMoved(double angle, const Point3d& offset) {
    Matrix3d m;
    m.rotateZ(angle, false);
    m.translate(offset, false);
    return m;
}

// World positions of every knot point of the shape.
QVector<Point3d> worldPoints(const Shape& shape) {
    QVector<Point3d> points;
    for (const Spline* s : shape) {
        for (int i = 0; i < s->count(); ++i) {
            // Points are row vectors, so the transforms apply from left to right: the spline's
            // frame first, then the Shape's. Swapping them gives other places as soon as one of
            // the two turns.
            points.append(s->knotPoint(i) * s->Transform * shape.Transform);
        }
    }
    return points;
}

// Points are compared pairwise, so the operation under test must also keep the order of splines
// and knots.
void expectSamePlaces(const QVector<Point3d>& a, const QVector<Point3d>& b) {
    ASSERT_EQ(a.size(), b.size());
    for (int i = 0; i < a.size(); ++i) {
        expectNear(a[i], b[i], 1e-9);
    }
}
}  // namespace

TEST(Shape, AddSplineKeepsOnlySplinesWithTwoKnots) {
    Shape shape;
    auto lone = single({1, 1, 1});
    // The pointer is passed without std::move: addSpline() empties it only when it takes the
    // spline, so after a refusal the caller still owns it.
    EXPECT_FALSE(shape.addSpline(lone));
    ASSERT_NE(lone, nullptr);  // still the caller's
    EXPECT_EQ(lone->owner(), nullptr);
    EXPECT_TRUE(shape.isEmpty());

    auto road = line({0, 0, 0}, {1, 0, 0});
    Shape elsewhere;
    // Adding must clear this pointer, since it would otherwise lead into a graph the new owner
    // knows nothing of.
    road->firstJunction = &elsewhere;  // a pointer into another graph
    Spline* added = road.get();
    EXPECT_TRUE(shape.addSpline(road));
    EXPECT_EQ(road, nullptr);
    EXPECT_EQ(shape.spline(0), added);
    EXPECT_EQ(added->owner(), &shape);
    EXPECT_EQ(added->firstJunction, nullptr);
    EXPECT_EQ(shape.spline(1), nullptr);
    EXPECT_EQ(shape.spline(-1), nullptr);
    // An owning Shape refuses listSpline(), so it cannot hold an entry that it does not own.
    EXPECT_FALSE(shape.listSpline(added));
}

TEST(Shape, BorrowingShapesListWithoutOwning) {
    Shape owner;
    owner.addSpline(line({0, 0, 0}, {1, 0, 0}));
    Spline* s = owner.spline(0);
    {
        // A borrowing Shape refuses whatever would give it ownership or let it give ownership away
        // or delete: adding, taking and deleting all fail, and listing leaves the spline's owner()
        // as it was.
        Shape list(Shape::Holding::Borrows);
        EXPECT_FALSE(list.ownsSplines());
        EXPECT_TRUE(list.listSpline(s));
        EXPECT_FALSE(list.addSpline(line({0, 0, 0}, {2, 0, 0})));
        EXPECT_EQ(list.takeSpline(0), nullptr);
        EXPECT_FALSE(list.deleteSplineAt(0));
        EXPECT_EQ(s->owner(), &owner);
        list.clear();
        EXPECT_TRUE(list.isEmpty());
        // Listed again after clear() so that the destructor runs on a list that is not empty.
        list.listSpline(s);
    }  // destroying the list leaves the spline alive (AddressSanitizer checks)
    EXPECT_EQ(owner.spline(0)->count(), 2);
    EXPECT_EQ(s->owner(), &owner);
}

TEST(Shape, CopyIsDeepAndKeepsSplinesWithTwoKnots) {
    Shape shape;
    shape.Name = QStringLiteral("apron");
    shape.z_view = 12.5;
    shape.Transform = turnedAndMoved(0.5, {3, 4, 5});
    shape.position = Point3d(1, 2, 3);
    shape.addFlags(Flag::Selected);
    shape.addSpline(line({0, 0, 0}, {1, 0, 0}, "a"));
    shape.addSpline(line({0, 0, 0}, {2, 0, 0}, "b"));
    // The two-knot rule is checked on adding, not on later edits, so the Shape goes on holding a
    // one-knot spline. The copy applies the rule again and leaves it out.
    shape.spline(1)->removeKnot(1);  // one knot left
    // Gives the source a graph, so that the copy's null junction, missing nodes and missing edges
    // show that none of it is carried over.
    shape.buildRouteGraph(false, 0.01);

    const Shape copy(shape);
    ASSERT_EQ(copy.count(), 1);
    EXPECT_NE(copy.spline(0), shape.spline(0));
    EXPECT_EQ(copy.spline(0)->Name, QStringLiteral("a"));
    EXPECT_EQ(copy.spline(0)->owner(), &copy);
    EXPECT_EQ(copy.spline(0)->firstJunction, nullptr);
    EXPECT_EQ(copy.Name, QStringLiteral("apron"));
    EXPECT_EQ(copy.z_view, 12.5);
    expectSame(copy.Transform.Row3, {3, 4, 5});
    // Name, z_view and Transform are copied; the Shape's flags and position start afresh.
    EXPECT_EQ(copy.flags, 0);
    expectSame(copy.position, {0, 0, 0});
    EXPECT_EQ(copy.nodeCount(), 0);
    EXPECT_TRUE(copy.edges().isEmpty());
    EXPECT_TRUE(copy.ownsSplines());
}

TEST(Shape, TakeAndDeleteSplines) {
    Shape shape;
    shape.Transform = turnedAndMoved(kPi / 2, {10, 0, 0});
    shape.addSpline(line({1, 0, 0}, {2, 0, 0}, "a"));
    shape.addSpline(line({0, 1, 0}, {0, 2, 0}, "b"));
    shape.spline(0)->Transform = turnedAndMoved(0.3, {0, 0, 1});
    const QVector<Point3d> before = worldPoints(shape);

    for (int bad : {-1, 2}) {
        EXPECT_EQ(shape.takeSpline(bad), nullptr);
        EXPECT_FALSE(shape.deleteSplineAt(bad));
    }
    // Worked out before the take, while the spline still sits in the Shape. The Shape's Transform
    // is folded into the spline's, so the loose spline keeps its world position without its former
    // owner.
    const Matrix3d expected = shape.spline(0)->Transform * shape.Transform;
    std::unique_ptr<Spline> taken = shape.takeSpline(0);
    ASSERT_NE(taken, nullptr);
    EXPECT_EQ(taken->owner(), nullptr);
    for (int r = 0; r < 4; ++r) {
        expectSame(taken->Transform.row(r), expected.row(r));
    }
    for (int i = 0; i < 2; ++i) {
        // The first two entries of before belong to spline 0, the one taken.
        expectNear(taken->knotPoint(i) * taken->Transform, before[i], 1e-12);
    }
    ASSERT_EQ(shape.count(), 1);

    Spline stranger = polyline({{0, 0, 0}, {1, 0, 0}});
    // Deleting goes by identity: a spline outside the list is refused, even one that used to be in
    // it.
    EXPECT_FALSE(shape.deleteSpline(&stranger));
    EXPECT_FALSE(shape.deleteSpline(taken.get()));
    EXPECT_TRUE(shape.deleteSpline(shape.spline(0)));
    EXPECT_TRUE(shape.isEmpty());
}

TEST(Shape, AbsorbAndMergeCopy) {
    Shape target;
    target.Transform = turnedAndMoved(0.25, {1, 1, 0});
    target.addSpline(line({0, 0, 0}, {1, 0, 0}, "own"));

    auto other = std::make_unique<Shape>();
    other->Transform = turnedAndMoved(-1.0, {0, 5, 0});
    other->addSpline(line({0, 0, 0}, {3, 0, 0}, "x"));
    other->addSpline(line({3, 0, 0}, {3, 3, 0}, "y"));
    other->spline(1)->removeKnot(0);  // left behind and destroyed with its Shape
    other->buildRouteGraph(false, 0.01);
    Spline* moved = other->spline(0);
    // Holds three points, two from x and the one left in y; the checks below use the first two.
    const QVector<Point3d> otherWorld = worldPoints(*other);

    // The copy already drops the one-knot spline, so mergeCopy() adds just one and the target goes
    // from one to two.
    Shape copySource(*other);
    target.mergeCopy(copySource);
    ASSERT_EQ(target.count(), 2);
    EXPECT_EQ(target.spline(1)->owner(), &target);
    for (int i = 0; i < 2; ++i) {
        const Spline& s = *target.spline(1);
        // The two Shapes have different frames, so the merged spline must be re-expressed in the
        // target's for its knots to stay in place.
        expectNear(s.knotPoint(i) * s.Transform * target.Transform, otherWorld[i], 1e-12);
    }

    target.absorb(std::move(other));
    ASSERT_EQ(target.count(), 3);
    // absorb() hands over the very same object, so pointers to a moved spline stay valid; its
    // junctions are cleared because they belonged to the old Shape's graph.
    EXPECT_EQ(target.spline(2), moved);
    EXPECT_EQ(moved->owner(), &target);
    EXPECT_EQ(moved->firstJunction, nullptr);
    EXPECT_EQ(moved->lastJunction, nullptr);
    target.absorb(nullptr);
    EXPECT_EQ(target.count(), 3);

    // Empty copies change nothing; a borrowing list gives nothing away.
    target.mergeCopy(Shape());
    auto list = std::make_unique<Shape>(Shape::Holding::Borrows);
    // The listed spline is already owned by the target. Taking it over from the list would give it
    // two owners.
    list->listSpline(target.spline(0));
    target.absorb(std::move(list));
    EXPECT_EQ(target.count(), 3);
}

TEST(Shape, NamesAndOrder) {
    Shape shape;
    for (const char* name : {"a", "B", "c", "a"}) {
        shape.addSpline(line({0, 0, 0}, {1, 0, 0}, name));
    }
    // With two splines called a, the lookup returns the first in list order.
    Spline* firstA = shape.spline(0);
    EXPECT_EQ(shape.splineByName("a"), firstA);
    EXPECT_EQ(shape.splineByName("A"), nullptr);
    shape.sortByName();
    QStringList names;
    for (const Spline* s : shape) {
        names << s->Name;
    }
    // Sorting is case-sensitive, so the capital B comes before both lower-case names.
    EXPECT_EQ(names, QStringList({"B", "a", "a", "c"}));
}

TEST(Shape, FlagsReachEveryKnot) {
    Shape shape;
    shape.addSpline(line({0, 0, 0}, {1, 0, 0}));
    shape.addSpline(line({0, 0, 0}, {2, 0, 0}));
    // Set on one knot beforehand to show that setFlag() and clearFlag() touch only the bits they
    // are given: Fixed survives both.
    shape.spline(1)->knot(0).addFlags(Flag::Fixed);
    shape.setFlag(Flag::Selected | Flag::NameShown, true);
    EXPECT_EQ(shape.flags, Flag::Selected | Flag::NameShown);
    for (const Spline* s : shape) {
        EXPECT_TRUE(s->hasFlag(Flag::NameShown));
        for (int i = 0; i < s->count(); ++i) {
            EXPECT_TRUE(s->knot(i).hasFlag(Flag::Selected));
        }
    }
    shape.clearFlag(Flag::Selected);
    EXPECT_EQ(shape.flags, Flag::NameShown);
    EXPECT_EQ(shape.spline(1)->knot(0).flags, Flag::Fixed | Flag::NameShown);
    EXPECT_EQ(shape.spline(1)->knot(1).flags, Flag::NameShown);

    Spline& s = *shape.spline(1);
    // Unlike clearFlag(), this drops every bit on the spline and its knots, Fixed included.
    s.resetFlags();
    EXPECT_EQ(s.flags, 0);
    EXPECT_EQ(s.knot(0).flags, 0);
}

TEST(Shape, SetTransformKeepsWorldPositions) {
    // Both ways keep knot * spline Transform * Shape Transform constant. Baking writes the change
    // into the knots and leaves each spline with an identity Transform. Otherwise the knots stay
    // and the spline's Transform makes up the difference, becoming S * T * inverse(n) for old
    // transforms S and T.
    for (bool bake : {false, true}) {
        SCOPED_TRACE(bake ? "baked" : "re-expressed");
        Shape shape;
        shape.Transform = turnedAndMoved(0.7, {2, -3, 1});
        shape.addSpline(line({1, 2, 3}, {4, 5, 6}));
        shape.addSpline(line({-1, 0, 0}, {0, -1, 0}));
        shape.spline(1)->Transform = turnedAndMoved(-0.4, {0, 0, 2});
        const QVector<Point3d> before = worldPoints(shape);
        const Point3d knotBefore = shape.spline(0)->knotPoint(0);
        const Matrix3d n = turnedAndMoved(2.0, {7, 7, 0});
        shape.setTransform(n, bake);
        expectSame(shape.Transform.Row3, n.Row3);
        expectSamePlaces(worldPoints(shape), before);
        if (bake) {
            for (const Spline* s : shape) {
                for (int r = 0; r < 4; ++r) {
                    expectSame(s->Transform.row(r), Matrix3d().row(r));
                }
            }
        } else {
            expectSame(shape.spline(0)->knotPoint(0), knotBefore);
        }
    }
}

TEST(Shape, AlignToMinBoxFramesTheSplines) {
    // A 4 x 1 rectangle turned by 30 degrees and lifted: the Shape's frame
    // follows its long side and stands upright; nothing moves in the world.
    Shape shape;
    auto rectangle = std::make_unique<Spline>();
    rectangle->makeRectangle(4, 1);
    rectangle->transform(turnedAndMoved(kPi / 6, {5, 5, 2}));
    shape.addSpline(std::move(rectangle));
    // Far from the rectangle: if this Removed spline counted, the box would stretch towards x =
    // 200 and its centre would leave (5, 5, 2). It is still in worldPoints(), so it must not move
    // either.
    auto hidden = line({100, 0, 0}, {200, 0, 0});
    hidden->addFlags(Flag::Removed);
    shape.addSpline(std::move(hidden));
    const QVector<Point3d> before = worldPoints(shape);

    shape.alignToMinBox();
    expectSamePlaces(worldPoints(shape), before);
    expectNear(shape.Transform.Row2, {0, 0, 1}, 1e-12);
    // The box axes lie along the sides (which one comes first is the box's
    // own choice).
    const Point3d x = normalize(shape.Transform.Row0);
    const double along = std::abs(x.x * std::cos(kPi / 6) + x.y * std::sin(kPi / 6));
    // along is the cosine between the frame's x axis and the long side: 1 when they are parallel,
    // 0 when x follows the short side. Either passes; anything between fails.
    EXPECT_LT(std::min(along, 1.0 - along), 1e-9);
    expectNear(shape.Transform.Row3, {5, 5, 2}, 1e-9);
    // The hidden spline was not framed on its own.
    expectSame(shape.spline(1)->knotPoint(0), {100, 0, 0});
}

TEST(Shape, Measures) {
    Shape shape;
    // An inside-out box that the first point would replace. An empty Shape leaves it as it is.
    Point3d min(1e9, 1e9, 1e9), max(-1e9, -1e9, -1e9);
    shape.extendBox(min, max);
    expectSame(min, {1e9, 1e9, 1e9});
    EXPECT_TRUE(std::isnan(shape.center().x));
    EXPECT_EQ(shape.length(), 0.0);

    shape.Transform = turnedAndMoved(0, {100, 0, 0});  // not applied by these
    shape.addSpline(line({0, 0, 0}, {4, 0, 0}));
    shape.addSpline(line({0, 0, 0}, {0, 2, 0}));
    shape.spline(1)->Transform = turnedAndMoved(0, {10, 0, 1});
    EXPECT_NEAR(shape.length(), 6.0, 1e-12);
    // The centre is the mean of the knots, not the middle of the box: x is (0 + 4 + 10 + 10) / 4 =
    // 6, where the box would give 5. Each spline's own Transform does count.
    expectNear(shape.center(), {6, 0.5, 0.5}, 1e-12);
    shape.extendBox(min, max);
    expectSame(min, {0, 0, 0});
    expectSame(max, {10, 2, 1});
}

TEST(Shape, PlainSplinesAndMatching) {
    const auto plain = newPlainSpline();
    EXPECT_EQ(plain->Name, QStringLiteral("Spline"));
    EXPECT_EQ(plain->thickness, -1.0);
    EXPECT_EQ(plain->line_color, QColor(Qt::black));
    EXPECT_EQ(plain->fill_color, QColor(160, 160, 164));
    EXPECT_FALSE(plain->Closed);
    EXPECT_FALSE(plain->filled);

    Spline a = polyline({{0, 0, 0}, {1, 0, 0}});
    // 0.0005 apart still matches, while 0.002 does not.
    Spline b = polyline({{0, 0, 0}, {1.0005, 0, 0}});
    Spline c = polyline({{0, 0, 0}, {1.002, 0, 0}});
    EXPECT_TRUE(splinesMatch(a, b));
    EXPECT_FALSE(splinesMatch(a, c));
}

TEST(Shape, KnotMovesAndEquality) {
    Knot k({1, 2, 3}, {0, 2, 3}, {2, 2, 3}, Knot::Aligned);
    k.translate({1, 1, 1});
    expectSame(k.inVec, {1, 3, 4});
    // Both handles travel with the point: after the first move the point is (2, 3, 4) and outVec
    // (3, 3, 4), so moving to the origin leaves outVec at (1, 0, 0).
    k.moveTo({0, 0, 0});
    expectSame(k.point, {0, 0, 0});
    expectSame(k.outVec, {1, 0, 0});

    struct Row {
        const char* name;
        Point3d offset;       // of the second knot's point
        Point3d handleShift;  // of the second knot's handles alone
        // A flat comparison skips z and the handles but is stricter in the plane: 1e-9 in x
        // already makes the knots differ, though an ordinary comparison allows just under 0.001 in
        // z.
        bool flat;
        bool equal;
    } rows[] = {
        {"same", {0, 0, 0}, {0, 0, 0}, false, true},
        {"z only, compared flat", {0, 0, 5}, {0, 0, 0}, true, true},
        {"z 0.0011 apart", {0, 0, 0.0011}, {0, 0, 0}, false, false},
        {"z below 0.001", {0, 0, 0.0009}, {0, 0, 0}, false, true},
        {"handle apart", {0, 0, 0}, {0.002, 0, 0}, false, false},
        {"flat ignores handles", {0, 0, 0}, {1, 0, 0}, true, true},
        {"flat, 1e-9 in x", {1e-9, 0, 0}, {0, 0, 0}, true, false},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Knot a({1, 1, 1}, {0, 1, 1}, {2, 1, 1}, Knot::Aligned);
        Knot b = a;
        // translate() carries the handles along, so handleShift is added afterwards to move them
        // relative to the point.
        b.translate(r.offset);
        b.inVec += r.handleShift;
        b.outVec += r.handleShift;
        if (r.flat) {
            b.addFlags(Flag::ComparedFlat);
        }
        EXPECT_EQ(a.equals(b), r.equal);
        // Only b carries ComparedFlat, so asking both ways shows that the flag on either knot is
        // enough.
        EXPECT_EQ(b.equals(a), r.equal);
    }
}
