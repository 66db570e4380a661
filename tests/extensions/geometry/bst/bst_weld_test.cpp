/*
 * Checks the point welding helpers: the resettable random index, the point swap, the total order
 * used for sorting, the weld itself and the removal of duplicate pairs. weldPoints replaces its
 * vector by the sorted, merged points and returns, for each input, the position of its welded
 * point. It needs every point's index to equal its position, which numbered() sets up. Small cases
 * pin exact results, while larger ones are compared with clusters known independently of the weld.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <chrono>
#include <climits>
#include <cmath>
#include <random>
#include <tuple>

#include "extensions/geometry/bst/bst_weld.h"

namespace {

// The size before each append is the position the point will get, so the indices run 0, 1, 2 and
// so on.
std::vector<bstPoint> numbered(const std::vector<Point3d>& points) {
    std::vector<bstPoint> result;
    for (const Point3d& p : points)
        result.emplace_back(p, static_cast<int>(result.size()));
    return result;
}

void expectSame(const std::vector<bstPoint>& a, const std::vector<bstPoint>& b) {
    // ASSERT_EQ returns from this helper only, which keeps the loop from reading past the shorter
    // vector; the calling test carries on.
    ASSERT_EQ(a.size(), b.size());
    for (size_t i = 0; i < a.size(); ++i) {
        EXPECT_EQ(a[i].x, b[i].x) << i;
        EXPECT_EQ(a[i].y, b[i].y) << i;
        EXPECT_EQ(a[i].z, b[i].z) << i;
        EXPECT_EQ(a[i].index, b[i].index) << i;
        EXPECT_EQ(a[i].flags, b[i].flags) << i;
    }
}

TEST(BstWeld, RandomIndex) {
    resetRandomSeed();
    EXPECT_EQ(randomIndex(10), 2);  // the first draw of a fresh process
    resetRandomSeed();
    EXPECT_EQ(randomIndex(0), 0);  // no draw: the next one is still the first
    // A count of zero or less gives 0 and leaves the generator untouched, so the next draw is
    // again the 2 seen above.
    EXPECT_EQ(randomIndex(-5), 0);
    EXPECT_EQ(randomIndex(10), 2);
    for (const int n : {1, 2, 7, 714025, 714026, INT_MAX}) {
        for (int k = 0; k < 2000; ++k) {
            const int r = randomIndex(n);
            ASSERT_GE(r, 0) << n;
            ASSERT_LT(r, n) << n;
        }
    }
    // The generator's state outlives this test, so it is put back for whatever draws next in the
    // process.
    resetRandomSeed();
}

TEST(BstWeld, SwapPointsExchangesEveryField) {
    bstPoint p(Point3d(1, 2, 3), 4), q(Point3d(5, 6, 7), 8);
    p.addFlags(Flag::Selected);
    swapPoints(p, q);
    EXPECT_EQ(p.x, 5.0);
    EXPECT_EQ(p.index, 8);
    // The flag travels with its point: p ends up without it and q has it.
    EXPECT_EQ(p.flags, 0);
    EXPECT_EQ(q.z, 3.0);
    EXPECT_EQ(q.index, 4);
    EXPECT_EQ(q.flags, Flag::Selected);
}

// The order sortPoints promises, written apart: x, y, z with NaN after every
// number, then the index.
std::tuple<bool, double, bool, double, bool, double, int> sortKey(const bstPoint& p) {
    // NaN compares false with everything, which would break both the tuple's ordering and its
    // equality. It is replaced by 0 and the bool before it decides: NaN gives (true, 0), which
    // sorts after (false, v) for any number v.
    const auto part = [](double v) { return std::isnan(v) ? 0.0 : v; };
    return {std::isnan(p.x), part(p.x), std::isnan(p.y), part(p.y),
            std::isnan(p.z), part(p.z), p.index};
}

TEST(BstWeld, SortPointsGivesOneTotalOrder) {
    std::vector<bstPoint> one{bstPoint(Point3d(3, 2, 1), 0)};
    sortPoints(one);
    EXPECT_EQ(one[0].x, 3.0);
    std::vector<bstPoint> none;
    sortPoints(none);
    EXPECT_TRUE(none.empty());

    // The x values tie, so y decides and the point entered second comes first.
    std::vector<bstPoint> two = numbered({{1, 5, 0}, {1, 2, 0}});
    sortPoints(two);
    EXPECT_EQ(two[0].index, 1);

    // Many equal keys (a coarse grid, repeated points, NaNs), several sizes.
    const double nan = std::nan("");
    std::mt19937 rng(3);
    // Five values per axis allow only 125 grid positions, so 5000 points are bound to repeat.
    std::uniform_int_distribution<int> coarse(0, 4);
    for (const int n : {3, 4, 17, 200, 5000}) {
        std::vector<bstPoint> points;
        for (int i = 0; i < n; ++i) {
            Point3d p(coarse(rng), coarse(rng), coarse(rng));
            if (coarse(rng) == 0)
                p[coarse(rng) % 3] = nan;
            // About one point in five gets the index -1, so some points can tie in the whole key.
            points.emplace_back(p, coarse(rng) == 0 ? -1 : i);
        }
        std::vector<bstPoint> expected = points;
        std::sort(expected.begin(), expected.end(),
                  [](const bstPoint& a, const bstPoint& b) { return sortKey(a) < sortKey(b); });
        sortPoints(points);
        for (size_t i = 0; i < points.size(); ++i) {
            // Keys are compared rather than points: a NaN coordinate would not equal itself, and
            // points with identical keys may stand in either order.
            ASSERT_EQ(sortKey(points[i]), sortKey(expected[i])) << n << " at " << i;
        }
    }
}

struct WeldCase {
    const char* what;
    std::vector<Point3d> points;
    std::vector<Point3d> welded;
    // Entry i is the position in welded of input point i.
    std::vector<int> remap;
};

TEST(BstWeld, WeldKeepsMidpointsAndRemapsEveryInput) {
    // Merging goes pairwise in sorted order, so a longer run does not end at its average: heights
    // 0, 2 and 4 give 1 for the first pair, then (1 + 4) / 2 = 2.5. In the second case the merged
    // pair sorts before (5, 5, 0), hence the remap 1, 0, 0. The tolerance itself is exclusive:
    // points exactly 1e-10 apart stay separate.
    const WeldCase cases[] = {
        {"a second x snapped onto the first",
         {{0, 0, 0}, {0.5e-10, 0, 0}, {1, 1, 0}},
         {{0, 0, 0}, {1, 1, 0}},
         {0, 0, 1}},
        {"a close pair merges into its midpoint",
         {{5, 5, 0}, {0, 0.5e-10, 2}, {0, 0, 0}},
         {{0, 0.25e-10, 1}, {5, 5, 0}},
         {1, 0, 0}},
        {"a column stacked in the plan, in z order",
         {{1, 1, 4}, {1, 1, 0}, {1, 1, 2}},
         {{1, 1, 2.5}},
         {0, 0, 0}},
        {"points just the tolerance apart stay",
         {{0, 0, 0}, {0, 1e-10, 0}},
         {{0, 0, 0}, {0, 1e-10, 0}},
         {0, 1}},
        {"a single point", {{7, 8, 9}}, {{7, 8, 9}}, {0}},
    };
    for (const WeldCase& c : cases) {
        std::vector<bstPoint> points = numbered(c.points);
        points[0].addFlags(Flag::Selected);
        const std::vector<int> remap = weldPoints(points, 1e-10);
        EXPECT_EQ(remap, c.remap) << c.what;
        ASSERT_EQ(points.size(), c.welded.size()) << c.what;
        for (size_t i = 0; i < points.size(); ++i) {
            EXPECT_DOUBLE_EQ(points[i].x, c.welded[i].x) << c.what << " " << i;
            EXPECT_DOUBLE_EQ(points[i].y, c.welded[i].y) << c.what << " " << i;
            EXPECT_DOUBLE_EQ(points[i].z, c.welded[i].z) << c.what << " " << i;
        }
    }
    // A merged point has no index and no flags.
    std::vector<bstPoint> pair = numbered({{0, 0, 0}, {0, 0, 0}});
    // Both points carry the flag, so even a flag the two agree on is dropped by the merge.
    pair[0].addFlags(Flag::Selected);
    pair[1].addFlags(Flag::Selected);
    weldPoints(pair, 1e-10);
    ASSERT_EQ(pair.size(), 1u);
    EXPECT_EQ(pair[0].index, -1);
    EXPECT_EQ(pair[0].flags, 0);
}

TEST(BstWeld, IndicesThatAreNotPositionsAreRefused) {
    // In turn: an index past the end, a negative one, and a repeated one that leaves 0 missing.
    const std::vector<std::vector<int>> badIndices = {{0, 1, 3}, {0, -1, 2}, {1, 1, 2}};
    for (const std::vector<int>& indices : badIndices) {
        // These points would be both reordered and merged if accepted, so an unchanged vector
        // shows that the refusal comes before any modification.
        std::vector<bstPoint> points = numbered({{3, 0, 0}, {3, 0, 0}, {1, 0, 0}});
        for (size_t i = 0; i < points.size(); ++i)
            points[i].index = indices[i];
        const std::vector<bstPoint> before = points;
        EXPECT_TRUE(weldPoints(points, 1e-10).empty());
        expectSame(points, before);
    }
    std::vector<bstPoint> none;
    // Empty input also returns an empty remap, so the result alone does not tell a refusal from
    // having nothing to weld.
    EXPECT_TRUE(weldPoints(none, 1e-10).empty());
}

// Welds copies of `centres`, each moved by far less than the tolerance, and
// checks the weld against the clusters of centres closer than the tolerance
// in the plan, found by brute force (or given as all distinct): one welded
// point per cluster, and two inputs share a welded point exactly when their
// centres share a cluster.
void expectClustersWelded(const std::vector<Point3d>& centres, int copies, bool allDistinct) {
    const double tolerance = 1e-6;
    const size_t n = centres.size();
    std::vector<size_t> owner(n);
    for (size_t c = 0; c < n; ++c) {
        owner[c] = c;
        // owner[d] is already settled for d < c and names the first centre of its cluster. The
        // search stops once c has joined one. Joining the first match is enough here, as the
        // callers' centres either coincide in the plan or lie about 0.01 apart, far beyond the
        // tolerance.
        for (size_t d = 0; d < c && !allDistinct && owner[c] == c; ++d) {
            if ((centres[c] - centres[d]).length(true) < tolerance)
                owner[c] = owner[d];
        }
    }
    size_t clusters = 0;
    for (size_t c = 0; c < n; ++c)
        clusters += owner[c] == c;

    std::mt19937 rng(static_cast<unsigned>(n));
    // Two copies of a centre differ by at most a quarter of the tolerance per axis, about 0.35e-6
    // diagonally against 1e-6, so they must weld.
    std::uniform_real_distribution<double> jitter(-tolerance / 8, tolerance / 8);
    std::vector<Point3d> input;
    // Copies are appended in whole rounds of the centres, so input i belongs to centre i % n; the
    // check below depends on that.
    for (int k = 0; k < copies; ++k) {
        for (const Point3d& c : centres)
            input.push_back(c + Point3d(jitter(rng), jitter(rng), 0));
    }
    std::vector<bstPoint> points = numbered(input);
    const auto start = std::chrono::steady_clock::now();
    const std::vector<int> remap = weldPoints(points, tolerance);
    // The time is only recorded as a test property; no limit is asserted, so a slow machine cannot
    // fail the test.
    const double seconds =
        std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
    ::testing::Test::RecordProperty("weld_seconds_" + std::to_string(input.size()),
                                    std::to_string(seconds));

    ASSERT_EQ(remap.size(), input.size());
    ASSERT_EQ(points.size(), clusters);
    std::vector<int> positionOfCluster(n, -1);
    std::vector<bool> positionUsed(clusters, false);
    for (size_t i = 0; i < input.size(); ++i) {
        // The first input of a cluster fixes its position through this reference, and later ones
        // must agree. With no position used twice and as many points as clusters, the match is one
        // to one.
        int& position = positionOfCluster[owner[i % n]];
        if (position < 0) {
            position = remap[i];
            ASSERT_GE(position, 0);
            ASSERT_LT(static_cast<size_t>(position), clusters);
            ASSERT_FALSE(positionUsed[static_cast<size_t>(position)]) << "two clusters in one";
            positionUsed[static_cast<size_t>(position)] = true;
        }
        ASSERT_EQ(remap[i], position) << i;
        // Distance is measured in the plan only, since merging a column changes the heights
        // freely.
        ASSERT_LT((points[static_cast<size_t>(position)] - input[i]).length(true), tolerance);
    }
}

TEST(BstWeld, WeldMatchesBruteForceClusters) {
    // Few cells in the plan for many centres: most cells hold several centres
    // at different heights, which weld into one point.
    std::mt19937 rng(11);
    // At most 16 x 8 = 128 places in the plan for 300 centres, so sharing is certain.
    std::uniform_int_distribution<int> cell(0, 15);
    std::vector<Point3d> centres;
    for (int c = 0; c < 300; ++c)
        centres.emplace_back(cell(rng) * 0.01, cell(rng) % 8 * 0.01, cell(rng));
    expectClustersWelded(centres, 3, false);
    expectClustersWelded({{1, 2, 3}}, 5, false);
}

TEST(BstWeld, WeldsHalfAMillionPoints) {
    std::vector<Point3d> centres;
    for (int c = 0; c < 250000; ++c)
        centres.emplace_back(c % 512 * 0.01, c / 512 * 0.01, c % 7);
    // The pair (c % 512, c / 512) differs for every c, so the centres are known to be distinct and
    // the quadratic search, some 31 billion pairs, is skipped. Two copies make the half million.
    expectClustersWelded(centres, 2, true);
}

TEST(BstWeld, UniquePairs) {
    std::vector<std::pair<int, int>> pairs{{1, 2}, {2, 1}, {3, 3}, {4, 5}};
    uniquePairs(pairs);
    EXPECT_EQ(pairs, (std::vector<std::pair<int, int>>{{1, 2}, {4, 5}}));
    // Order within a pair is ignored and the first spelling is kept, in its original place: (5, 4)
    // stays, (4, 5) and the second (5, 4) go, and (0, 0) goes because its ends are equal.
    std::vector<std::pair<int, int>> more{{5, 4}, {0, 0}, {4, 5}, {5, 4}, {2, 9}, {9, 2}};
    uniquePairs(more);
    EXPECT_EQ(more, (std::vector<std::pair<int, int>>{{5, 4}, {2, 9}}));
}

}  // namespace
