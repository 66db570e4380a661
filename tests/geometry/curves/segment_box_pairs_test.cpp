// The sweep that finds overlapping piece boxes, against testing every pair.
#include <gtest/gtest.h>

#include <limits>
#include <random>
#include <utility>
#include <vector>

#include "geometry/curves/segment_box_pairs.h"

namespace {
// The comparisons include equality, so boxes that share just an edge overlap. A NaN makes its
// comparison false, so a box with one overlaps nothing.
bool overlap(const PlanBox& a, const PlanBox& b) {
    return a.x0 <= b.x1 && b.x0 <= a.x1 && a.y0 <= b.y1 && b.y0 <= a.y1;
}

// Each box carries its position in the list as its index, which is how the pairs name it.
std::vector<PlanBox> randomBoxes(std::mt19937& random, int n, double spread, double size) {
    std::uniform_real_distribution<double> at(0.0, spread), extent(0.0, size);
    std::vector<PlanBox> boxes;
    for (int i = 0; i < n; ++i) {
        const double x = at(random), y = at(random);
        boxes.push_back({x, y, x + extent(random), y + extent(random), i});
    }
    return boxes;
}
}  // namespace

TEST(SegmentBoxPairs, SweepFindsEveryOverlappingPairInOrder) {
    std::mt19937 random(7);
    const struct {
        int n, m;
        double spread, size;
    } cases[] = {{1, 1, 1, 2}, {40, 60, 10, 1}, {200, 150, 100, 3}, {50, 50, 1, 1}};
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message() << c.n << " x " << c.m);
        std::vector<PlanBox> a = randomBoxes(random, c.n, c.spread, c.size);
        const std::vector<PlanBox> b = randomBoxes(random, c.m, c.spread, c.size);
        // Boxes touching at an edge count, and so do equal ones.
        a.push_back({b[0].x1, b[0].y0, b[0].x1 + 1, b[0].y1, c.n});
        a.push_back(b[0]);
        // The copy of b[0] brought index 0 along and needs one of its own, or its pairs would be
        // confused with those of the first box.
        a.back().index = c.n + 1;

        std::vector<std::pair<int, int>> expected, expectedSelf;
        // Both lists are walked by rising index, so the expected pairs are ordered by first and
        // then second index. Comparing the vectors checks that order too.
        for (const PlanBox& p : a) {
            for (const PlanBox& q : b) {
                if (overlap(p, q))
                    expected.emplace_back(p.index, q.index);
            }
            for (const PlanBox& q : a) {
                // Requiring the smaller index first lists a pair once and keeps a box from meeting
                // itself.
                if (p.index < q.index && overlap(p, q))
                    expectedSelf.emplace_back(p.index, q.index);
            }
        }
        EXPECT_EQ(overlappingBoxPairs(a, b, false), expected);
        // With true the pairs come from within a alone, and b plays no part in the expected
        // result.
        EXPECT_EQ(overlappingBoxPairs(a, b, true), expectedSelf);
    }
}

TEST(SegmentBoxPairs, NaNBoxesMeetNothing) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // A NaN sits in x on this side and in y on the other, so both axes are tried. The two ordinary
    // boxes share the square from 0.5 to 1 and give the single pair.
    const std::vector<PlanBox> a = {{0, 0, 1, 1, 0}, {nan, 0, 1, 1, 1}};
    const std::vector<PlanBox> b = {{0.5, 0.5, 2, 2, 0}, {0, nan, 1, 1, 1}};
    EXPECT_EQ(overlappingBoxPairs(a, b, false), (std::vector<std::pair<int, int>>{{0, 0}}));
}
