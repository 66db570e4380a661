/*
 * Checks the flag word that other geometry records build on, and the intersection record with its
 * list. The first test runs one word through a chain of changes, so a step's expected value
 * follows from the steps before it and their order matters. The ownership test holds a line, a
 * spline, a shape and a knot through base pointers and destroys them there. The last test covers
 * the intersection record's defaults, its copying and its segment check.
 */
#include <gtest/gtest.h>

#include <memory>

#include "geometry/curves/intersection.h"
#include "geometry/curves/knot.h"
#include "geometry/math/custom_flag.h"
#include "geometry/shape/pline.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {

TEST(CustomFlag, ChangesReturnTheOldWord) {
    CustomFlag f;
    EXPECT_EQ(f.flagWord(), 0);
    EXPECT_EQ(f.addFlags(Flag::Selected | Flag::Fixed), 0);
    EXPECT_EQ(f.replaceFlags(0x7), Flag::Selected | Flag::Fixed);
    // 0x1A is binary 11010, so its two lowest bits are 10. They replace the two lowest bits of 0x7
    // and leave 0x4 alone, which gives 0x4 | 0x2 = 0x6.
    EXPECT_EQ(f.setLowFlags(0x1A), 0x7);  // only the two lowest bits of the value count
    EXPECT_EQ(f.flagWord(), 0x6);
    // One matching bit is enough: Removed is set in 0x6, NameShown is not.
    EXPECT_TRUE(f.hasFlag(Flag::Removed | Flag::NameShown));
    EXPECT_FALSE(f.hasFlag(Flag::NameShown));
    f.clearFlags(Flag::Removed);
    EXPECT_EQ(f.flags, 0x2);
    // Setting Hidden adds 0x24, two bits at once. Clearing NotPainted afterwards takes away 0x20
    // and leaves 0x4 standing.
    f.setFlags(Flag::Hidden, true);
    EXPECT_EQ(f.flags, 0x26);
    f.setFlags(Flag::NotPainted, false);
    EXPECT_EQ(f.flags, 0x6);
    f.resetFlags();
    EXPECT_EQ(f.flags, 0);
}

TEST(CustomFlag, TopBitIsAnOrdinaryFlag) {
    CustomFlag f;
    f.addFlags(Flag::KmlParking | Flag::KmlRunway);
    // Bit 31 would make a signed word negative, so the comparison is made on the unsigned value.
    EXPECT_EQ(static_cast<unsigned>(f.flags), 0x90000000u);
    f.clearFlags(Flag::KmlRunway);
    EXPECT_TRUE(f.hasFlag(Flag::KmlParking));
    EXPECT_FALSE(f.hasFlag(Flag::KmlRout | Flag::KmlObject));
}

// Records built on the flag word may be deleted through it: each one's own
// destructor runs and frees what it holds (the sanitizer build reports a
// mismatch or a leak otherwise).
TEST(CustomFlag, DerivedRecordsDeleteThroughTheBase) {
    std::unique_ptr<CustomFlag> records[4];
    auto line = std::make_unique<PLine>(QVector<Point3d>{{0, 0, 0}, {1, 0, 0}});
    // Filled so that the record holds memory of its own to free.
    line->sourceIndex = {0, 1};
    records[0] = std::move(line);
    records[1] = std::make_unique<Spline>(QVector<Point3d>{{0, 0, 0}, {1, 1, 0}, {2, 0, 0}});
    auto shape = std::make_unique<Shape>();
    shape->addSpline(std::make_unique<Spline>(QVector<Point3d>{{0, 0, 0}, {1, 1, 0}}));
    records[2] = std::move(shape);
    records[3] = std::make_unique<Knot>(Point3d(1, 2, 3), 0.5, Flag::Selected);
    for (std::unique_ptr<CustomFlag>& record : records) {
        record->addFlags(Flag::Removed);
        record.reset();
    }

    // Copying and moving a flag word keep plain value semantics.
    CustomFlag a;
    a.addFlags(Flag::Dashed);
    CustomFlag b = a, c = std::move(a);
    EXPECT_EQ(b.flags, Flag::Dashed);
    EXPECT_EQ(c.flags, Flag::Dashed);
}

TEST(Intersection, RecordAndOwningList) {
    const Intersection none;
    EXPECT_EQ(none.knot(false), -1);
    EXPECT_EQ(none.knot(true), -1);
    Intersection hit(0.25, 0.5, {1, 2, 3}, 4.0, 5.0);
    hit.knot2 = 3;
    EXPECT_EQ(hit.knot1, -1);
    EXPECT_EQ(hit.knot(true), 3);
    EXPECT_EQ(hit.length2, 5.0);

    IntersectionList list;
    list.append(hit);
    IntersectionList copy = list;
    // The copy must have its own elements: a change in it may not reach the original list.
    copy[0].t1 = 0.9;
    EXPECT_EQ(list[0].t1, 0.25);

    // Both ratios must lie in 0..1, ends included. In the last case t1 is fine and t2 = -0.1 alone
    // rules the point out.
    const struct {
        double t1, t2;
        bool on;
    } cases[] = {{0.2, 0.8, true},
                 {1.0, 0.0, true},
                 {1.5, 0.5, false},
                 {0.5, 1.5, false},
                 {0.5, -0.1, false}};
    for (const auto& c : cases) {
        EXPECT_EQ(Intersection(c.t1, c.t2, {}, 0, 0).onSegment(), c.on) << c.t1 << " " << c.t2;
    }
}

}  // namespace
