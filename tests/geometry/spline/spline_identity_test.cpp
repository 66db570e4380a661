/*
 * Pins down the integer key under which Spline::findById finds a spline, through its whole life.
 * The first call of id() hands out the key and registers the spline, while currentId() only reads
 * it and gives -1 before that. Copying leaves the key with the source, moving takes it along, and
 * destruction removes the entry without freeing the number. The registry is shared by all splines,
 * so the fixture empties it around each test; the expected keys hold only from that empty start.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>
#include <memory>
#include <utility>

#include "geometry/math/matrix3d.h"
#include "geometry/spline/spline.h"

namespace {

bool isIdentity(const Matrix3d& m) {
    const Matrix3d identity;
    return m.Row0 == identity.Row0 && m.Row1 == identity.Row1 && m.Row2 == identity.Row2 &&
           m.Row3 == identity.Row3;
}

class SplineIdentityTest : public ::testing::Test {
  protected:
    // Clearing also has to restart the numbering at 0, because several tests expect exact keys.
    void SetUp() override { Spline::clearRegistryForTests(); }
    void TearDown() override { Spline::clearRegistryForTests(); }
};

TEST_F(SplineIdentityTest, EveryConstructorGivesTheLayoutDefaults) {
    QDomDocument document;
    const Spline plain;
    const Spline styled(QStringLiteral("s"), 2.0, Qt::red, Qt::blue);
    const Spline fromPoints(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}});
    const Spline fromElement(document.createElement(QStringLiteral("Spline")));
    for (const Spline* s : {&plain, &styled, &fromPoints}) {
        EXPECT_EQ(s->currentId(), -1);
        EXPECT_TRUE(isIdentity(s->shapeTransform));
        EXPECT_EQ(s->dush, 1.0);
        EXPECT_EQ(s->dush_aspect, 1.0);
    }
    EXPECT_EQ(fromElement.currentId(), -1);
}

TEST_F(SplineIdentityTest, IdentifiersStartAtZeroAndOnlyGrow) {
    auto a = std::make_unique<Spline>();
    Spline b;
    EXPECT_EQ(a->currentId(), -1);
    // Reading currentId() above must not have registered anything, so key 0 is still unknown here.
    EXPECT_EQ(Spline::findById(0), nullptr);
    EXPECT_EQ(a->id(), 0);
    EXPECT_EQ(a->id(), 0);  // given once
    EXPECT_EQ(b.id(), 1);
    EXPECT_EQ(Spline::findById(0), a.get());
    EXPECT_EQ(Spline::findById(1), &b);
    EXPECT_EQ(Spline::findById(-1), nullptr);
    EXPECT_EQ(Spline::findById(2), nullptr);

    a.reset();
    EXPECT_EQ(Spline::findById(0), nullptr);
    EXPECT_EQ(Spline::findById(1), &b);
    Spline c;
    EXPECT_EQ(c.id(), 2);  // the destroyed spline's key still counts
}

TEST_F(SplineIdentityTest, CopiesStartWithoutAndKeepTheSourceRegistered) {
    auto source = std::make_unique<Spline>(QVector<Point3d>{{0, 0, 0}, {1, 1, 0}});
    for (int i = 0; i < 7; ++i) {
        Spline().id();  // keys 0 ... 6 of splines gone at once
    }
    // The source was built before the temporaries but asks after them, so it gets 7: keys follow
    // the first calls of id(), not construction.
    ASSERT_EQ(source->id(), 7);
    Spline first(*source);
    const Spline second = source->clone();
    Spline assigned;
    assigned = *source;
    EXPECT_EQ(first.currentId(), -1);
    EXPECT_EQ(second.currentId(), -1);
    EXPECT_EQ(assigned.currentId(), -1);
    EXPECT_EQ(Spline::findById(7), source.get());

    source.reset();
    EXPECT_EQ(Spline::findById(7), nullptr);
    // The copies do not inherit the freed key 7; the first one to ask gets the next new number.
    EXPECT_EQ(first.id(), 8);
}

TEST_F(SplineIdentityTest, AMoveHandsTheEntryOver) {
    auto from = std::make_unique<Spline>(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}});
    const int id = from->id();
    Spline to(std::move(*from));
    EXPECT_EQ(to.currentId(), id);
    // Reading the moved-from spline is intended: it must have given up its key, or its destructor
    // would remove the entry that now belongs to the new spline.
    EXPECT_EQ(from->currentId(), -1);
    EXPECT_EQ(Spline::findById(id), &to);
    from.reset();  // the moved-from spline no longer names the entry
    EXPECT_EQ(Spline::findById(id), &to);
    EXPECT_EQ(to.count(), 2);
}

TEST_F(SplineIdentityTest, ElementsWithDashAndIdentifierReadEverywhere) {
    QDomDocument document;
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<Spline Name='later' Closed='0' thickness='2' flags='0' dush='2.5' dush_aspect='0.5' "
        "id='4'><Transform/>"
        "<Knot type='0'><Point x='0' y='0' z='0'/></Knot>"
        "<Knot type='0'><Point x='3' y='4' z='0'/></Knot></Spline>")));
    const Spline s(document.documentElement());
    EXPECT_EQ(s.Name, QStringLiteral("later"));
    EXPECT_EQ(s.thickness, 2.0);
    ASSERT_EQ(s.count(), 2);
    EXPECT_EQ(s.knotPoint(1), Point3d(3, 4, 0));
    EXPECT_DOUBLE_EQ(s.length(), 5.0);
    // Only the later builds read the identifier; none registers another one.
    EXPECT_TRUE(s.currentId() == -1 || s.currentId() == 4);
    // Both outcomes are accepted, but registry and spline must agree: a spline that took key 4 is
    // found under it, and otherwise nothing is.
    EXPECT_EQ(Spline::findById(4), s.currentId() == 4 ? &s : nullptr);
}

}  // namespace
