/*
 * Checks what a Spline keeps and what it loses when it is copied, assigned, cleared or built point
 * by point. Copy construction carries over style, name and frames, while copyAttributes and
 * assignment leave the target's own name and Transform in place. All three leave the result
 * without an identifier. Knots put in through insertKnotPointer stay as given until a copy tidies
 * them, whereas addPoint filters and merges straight away.
 */
#include <gtest/gtest.h>

#include <QVector>

#include "geometry/shape.h"
#include "geometry/spline.h"

namespace {

// Clearing on both sides of a test keeps identifiers handed out by id() from being found through
// findById in another one.
class LaterSplineTest : public ::testing::Test {
  protected:
    void SetUp() override { Spline::clearRegistryForTests(); }
    void TearDown() override { Spline::clearRegistryForTests(); }
};

TEST_F(LaterSplineTest, CopyMergesCoincidentKnotsAndDropsRemovedOnes) {
    Spline source;
    for (const double x : {0.0, 1.0, 2.0}) {
        source.insertKnotPointer(std::make_unique<Knot>(Point3d(x, 0, 0), 0.0, 0));
    }
    // This knot lies 1e-11 from the one at x = 2. Inserting it does not merge the two, so the
    // source holds 3 + 1 + 1 + 1 = 6 knots.
    auto near = std::make_unique<Knot>(Point3d(2 + 1e-11, 0, 0), 0.0, 0);
    near->outVec = Point3d(2.5, 1, 0);
    source.insertKnotPointer(std::move(near));
    source.insertKnotPointer(std::make_unique<Knot>(Point3d(2.5, 0, 0), 0.0, Flag::Removed));
    source.insertKnotPointer(std::make_unique<Knot>(Point3d(3, 0, 0), 0.0, 0));
    ASSERT_EQ(source.count(), 6);

    const Spline copy(source);
    // Of the six knots one merges into its neighbour and the Removed one is skipped, leaving x =
    // 0, 1, 2 and 3.
    ASSERT_EQ(copy.count(), 4);
    EXPECT_EQ(copy.knotPoint(2), Point3d(2, 0, 0));
    // The merged knot keeps the first one's position but takes the second one's outgoing handle,
    // so the curve still leaves towards (2.5, 1, 0).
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
    // Called for its effect: the source now has an identifier, so the -1 read from the copy shows
    // that it was not taken along.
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

    // copyAttributes has just dropped the first identifier, so a new one is needed for the
    // assignment to have something to drop.
    const int again = target.id();
    target = source;
    EXPECT_EQ(target.currentId(), -1);
    EXPECT_EQ(Spline::findById(again), nullptr);
    // The target had one knot and the source has two; appending instead of replacing would give
    // three.
    EXPECT_EQ(target.count(), 2);
    EXPECT_EQ(target.Name, QStringLiteral("target"));
    EXPECT_EQ(target.Transform.Row3, Point3d(1, 2, 3));
    // clear() leaves a spline flagged Removed, and a target that has just been given knots must
    // not end up in that state.
    EXPECT_FALSE(target.hasFlag(Flag::Removed));
}

TEST_F(LaterSplineTest, AssignKeepsTheFirstKnotsHandles) {
    Spline source;
    // Both handles lie away from the knot's point, so resetting them to the point would show. The
    // first inVec is easily lost because no segment of an open spline uses it.
    source.insertKnotPointer(std::make_unique<Knot>(Point3d(0, 0, 0), Point3d(-1, 0, 0),
                                                    Point3d(0, 1, 0), Knot::Automatic));
    source.insertKnotPointer(std::make_unique<Knot>(Point3d(3, 0, 0), 0.0, 0));
    Spline target;
    target = source;
    ASSERT_EQ(target.count(), 2);
    EXPECT_EQ(target.knot(0).inVec, Point3d(-1, 0, 0));
    EXPECT_EQ(target.knot(0).outVec, Point3d(0, 1, 0));
}

TEST_F(LaterSplineTest, RemovedSourceGivesNoStyle) {
    Spline source(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}});
    source.thickness = 7.0;
    source.addFlags(Flag::Removed);
    Spline target;
    target.thickness = 2.0;
    target.addFlags(Flag::Selected);
    target.copyAttributes(source);
    EXPECT_EQ(target.thickness, 2.0);
    // Comparing the whole flag word shows both that Selected survives and that the source's
    // Removed does not leak in.
    EXPECT_EQ(target.flags, Flag::Selected);
}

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
    // At 5e-11 from the last knot this counts as the same point, while the 1e-9 used in the first
    // test does not.
    s.addPoint(Point3d(2, 5e-11, 0));  // the last point again
    ASSERT_EQ(s.count(), 2);
    // The repeated point adds no knot but becomes the outgoing handle of the existing one, whose
    // incoming handle stays at y = 0.
    EXPECT_EQ(s.knot(1).outVec.y, 5e-11);
    EXPECT_EQ(s.knot(1).inVec.y, 0.0);
    EXPECT_EQ(s.knot(0).flags, Flag::Selected);
    EXPECT_EQ(s.knot(1).type, Knot::Corner);
}

}  // namespace
