// The knot index of crossing records against the walk that steps knot by
// knot round the ring.
#include <gtest/gtest.h>

#include <random>

#include "geometry/curves/crossing_knot_index.h"
#include "geometry/curves/intersection_list.h"

// Random rings and records, several records often on one knot and knots at
// both ends of the ring: from every record, both ways and on both splines,
// the index names the record the stepping walk reaches.
TEST(CrossingKnotIndex, FindsTheRecordTheSteppingWalkReaches) {
    std::mt19937 random(1218);
    std::uniform_int_distribution<int> rings(1, 30), records(1, 10);
    for (int sample = 0; sample < 500; ++sample) {
        const int count = rings(random);
        std::uniform_int_distribution<int> knot(0, count - 1);
        IntersectionList list;
        for (int k = records(random); k > 0; --k) {
            Intersection hit;
            hit.knot1 = knot(random);
            hit.knot2 = knot(random);
            list.append(hit);
        }
        for (const bool second : {false, true}) {
            const CrossingKnotIndex index(list, second);
            for (int r = -1; r <= list.size(); ++r) {
                for (const bool forward : {true, false}) {
                    SCOPED_TRACE(testing::Message() << "sample " << sample << ", record " << r
                                                    << (forward ? " forward" : " backward"));
                    EXPECT_EQ(index.next(r, forward),
                              nextIntersectionByKnot(list, r, second, count, forward));
                }
            }
        }
    }
}
