/*
 * Checks the in-memory side of DemGrid: sample addressing, the filling of voids and the search
 * along an axis that looks for valid samples. Small grids are built from literal rows, changed in
 * place and turned back into rows for comparison. Results depend on order, because filling runs
 * row by row and a filled sample counts as valid for those after it.
 */
#include <gtest/gtest.h>

#include <vector>

#include "geodesy/rasters/dem_grid.h"

namespace {

constexpr qint16 V = -9999;  // a void of the grids below

// A grid of the given rows (north first) with NODATA -9999.
DemGrid gridOf(const std::vector<std::vector<qint16>>& rows) {
    // The width comes from the first row, so there must be at least one row and none may be
    // shorter than the first.
    DemGrid grid(int(rows.front().size()), int(rows.size()));
    grid.header.noData = V;
    for (int r = 0; r < grid.header.nrows; ++r)
        for (int c = 0; c < grid.header.ncols; ++c)
            *grid.sampleAt(c, r) = rows[r][c];
    return grid;
}

std::vector<std::vector<qint16>> rowsOf(const DemGrid& grid) {
    std::vector<std::vector<qint16>> rows(grid.header.nrows);
    for (int r = 0; r < grid.header.nrows; ++r)
        for (int c = 0; c < grid.header.ncols; ++c)
            rows[r].push_back(*grid.sampleAt(c, r));
    return rows;
}

}  // namespace

TEST(DemGrid, SizedGridIsAllVoid) {
    const DemGrid grid(3, 2);
    EXPECT_EQ(grid.samples, std::vector<qint16>(6, -1));
    EXPECT_EQ(grid.header.noData, -1);
    EXPECT_EQ(grid.header.nbands, 1);
    EXPECT_EQ(grid.header.nbits, 16);
    EXPECT_FALSE(grid.loaded);
    // A negative size must give an empty grid; -3 * 2 converted to an unsigned count would ask for
    // an enormous vector.
    EXPECT_TRUE(DemGrid(-3, 2).samples.empty());
}

TEST(DemGrid, SampleAtIsRowMajorAndNullOutside) {
    DemGrid grid(3, 2);
    *grid.sampleAt(2, 1) = 42;
    EXPECT_EQ(grid.samples[5], 42);
    // Each axis needs its own check: column 3 of row 0 would be index 3, which is inside the
    // vector but belongs to row 1.
    const struct { int c, r; } outside[] = {{-1, 0}, {3, 0}, {0, -1}, {0, 2}};
    for (const auto& o : outside)
        EXPECT_EQ(grid.sampleAt(o.c, o.r), nullptr) << o.c << "," << o.r;
    EXPECT_EQ(DemGrid().sampleAt(0, 0), nullptr);
}

TEST(DemGrid, FillVoidsTakesTheNearestValidSamplesAlongTheAxes) {
    // In the cross, (2,1) comes first: (9 + 9 + 40 + 50) / 4 = 27. Then (1,2) gives 68 / 4 = 17,
    // and the centre uses both: (17 + 30 + 27 + 50) / 4 = 31. Distance carries no weight: in the
    // single row, 100 and 40 give 70, then 70 and 40 give 55.
    const struct {
        const char* what;
        std::vector<std::vector<qint16>> before, after;
    } cases[] = {
        {"four valid neighbours, mean truncated",
         {{0, 10, 0}, {11, V, 13}, {0, 12, 0}},
         {{0, 10, 0}, {11, 11, 13}, {0, 12, 0}}},
        {"filled in row order, each fill counting for the next",
         {{9, 9, 40, 9, 9}, {9, 9, V, 9, 9}, {20, V, V, V, 30}, {9, 9, V, 9, 9}, {9, 9, 50, 9, 9}},
         {{9, 9, 40, 9, 9},
          {9, 9, 27, 9, 9},
          {20, 17, 31, 19, 30},
          {9, 9, 24, 9, 9},
          {9, 9, 50, 9, 9}}},
        {"a row filled from the west uses each filled value",
         {{100, V, V, 40}},
         {{100, 70, 55, 40}}},
        {"below NODATA is a void too", {{8, -32768, 4}}, {{8, 6, 4}}},
        {"negative means truncate toward zero", {{-3, V, -4}}, {{-3, -3, -4}}},
        {"no valid sample anywhere", {{V, V}, {V, V}}, {{V, V}, {V, V}}},
        {"diagonals are not used", {{V, V}, {V, 5}}, {{V, 5}, {5, 5}}},
    };
    for (const auto& c : cases) {
        DemGrid grid = gridOf(c.before);
        // Success means the grid could be processed, not that every void was filled: the all-void
        // grid also returns true, unchanged.
        EXPECT_TRUE(grid.fillVoids()) << c.what;
        EXPECT_EQ(rowsOf(grid), c.after) << c.what;
    }
}

TEST(DemGrid, AVoidAmongVoidsLooksFurtherAlongEachAxis) {
    DemGrid grid = gridOf(
        {{1, 1, 40, 1, 1}, {1, 1, V, 1, 1}, {20, V, V, V, 30}, {1, 1, V, 1, 1}, {1, 1, 50, 1, 1}});
    std::vector<qint16> expected = grid.samples;
    // Only the centre is filled, from the original arms: 140 / 4 = 35, not the 31 that fillVoids
    // reaches after filling its neighbours.
    expected[2 + 2 * 5] = (20 + 40 + 50 + 30) / 4;
    EXPECT_TRUE(grid.fillVoidAt(2, 2));
    EXPECT_EQ(grid.samples, expected);
}

TEST(DemGrid, FillingNeedsSamples) {
    DemGrid empty;
    empty.header.ncols = 4;
    empty.header.nrows = 4;
    EXPECT_FALSE(empty.fillVoids());
    EXPECT_FALSE(empty.fillVoidAt(1, 1));
    DemGrid grid = gridOf({{V, V}});
    // Unlike fillVoids, filling a single sample reports false when no valid neighbour is found.
    EXPECT_FALSE(grid.fillVoidAt(0, 0));
    EXPECT_FALSE(grid.fillVoidAt(5, 0));
}

TEST(DemGrid, FindValidAlongNamesTheSampleItStopsAt) {
    const DemGrid grid = gridOf({{V, V, V, 7, V}});
    GridStep east = GridStep::start(1, 0);
    ASSERT_TRUE(grid.findValidAlong(0, 0, east));
    EXPECT_EQ(east.x, 3);
    EXPECT_EQ(east.y, 0);

    GridStep weighted(1, 0, 5);
    EXPECT_TRUE(grid.findValidAlong(1, 0, weighted));
    // The step counts its offset from the starting column, not the column itself: from 1 to 3 is
    // 2. Each move adds the weight 5, which makes 10.
    EXPECT_EQ(weighted.x, 2);
    EXPECT_EQ(weighted.accumulated, 10);

    GridStep west = GridStep::start(-1, 0);
    EXPECT_FALSE(grid.findValidAlong(2, 0, west));
    GridStep still(0, 0, 1);  // never moves: one test, no endless walk
    EXPECT_FALSE(grid.findValidAlong(0, 0, still));
    // 4 + 2147483647 does not fit in a 32-bit int, yet the walk must still end as having left the
    // grid.
    GridStep huge(2147483647, 0, 0);
    EXPECT_FALSE(grid.findValidAlong(4, 0, huge));
}

TEST(DemGrid, BlendValuesInterpolates) {
    // The fraction weights the second value: 10 * 0.75 + 20 * 0.25 = 12.5.
    EXPECT_DOUBLE_EQ(blendValues(10, 20, 0.25), 12.5);
    EXPECT_DOUBLE_EQ(blendValues(10, 20, 1), 20);
}
