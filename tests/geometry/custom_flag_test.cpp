#include <gtest/gtest.h>

#include "geometry/custom_flag.h"
#include "geometry/intersection.h"

namespace {

TEST(CustomFlag, ChangesReturnTheOldWord) {
    CustomFlag f;
    EXPECT_EQ(f.flagWord(), 0);
    EXPECT_EQ(f.addFlags(Flag::Selected | Flag::Fixed), 0);
    EXPECT_EQ(f.replaceFlags(0x7), Flag::Selected | Flag::Fixed);
    EXPECT_EQ(f.setLowFlags(0x1A), 0x7);  // only the two lowest bits of the value count
    EXPECT_EQ(f.flagWord(), 0x6);
    EXPECT_TRUE(f.hasFlag(Flag::Removed | Flag::NameShown));
    EXPECT_FALSE(f.hasFlag(Flag::NameShown));
    f.clearFlags(Flag::Removed);
    EXPECT_EQ(f.flags, 0x2);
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
    EXPECT_EQ(static_cast<unsigned>(f.flags), 0x90000000u);
    f.clearFlags(Flag::KmlRunway);
    EXPECT_TRUE(f.hasFlag(Flag::KmlParking));
    EXPECT_FALSE(f.hasFlag(Flag::KmlRout | Flag::KmlObject));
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
    copy[0].t1 = 0.9;
    EXPECT_EQ(list[0].t1, 0.25);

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
