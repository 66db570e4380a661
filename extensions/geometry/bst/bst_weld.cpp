/*
 * Sorts points under a total order and collapses near neighbours in plan, recording where each
 * input went. Welding checks the indices, sorts, snaps x values, sorts again, then sweeps once
 * against the point kept last. The quicksort draws its pivots from a process-wide generator, so
 * sorting three or more points also changes what later callers draw. Pair filtering is independent
 * of all this.
 */
#include "extensions/geometry/bst/bst_weld.h"

#include <algorithm>
#include <cmath>
#include <set>

namespace {
unsigned s_seed = 1;

// -1, 0 or 1 with NaN after every number and equal to itself.
int compareKey(double a, double b) {
    if (a < b)
        return -1;
    if (b < a)
        return 1;
    const bool nanA = std::isnan(a), nanB = std::isnan(b);
    return nanA == nanB ? 0 : (nanA ? 1 : -1);
}

// The total order of sortPoints.
bool before(const bstPoint& p, const bstPoint& q) {
    for (int axis = 0; axis < 3; ++axis) {
        if (const int c = compareKey(p[axis], q[axis]))
            return c < 0;
    }
    return p.index < q.index;
}

// Quicksort with Hoare's partition about a randomly drawn pivot moved to the
// front (so neither part is ever the whole range). The smaller part recurses
// and the larger one loops, keeping the stack depth logarithmic.
void sortRange(bstPoint* a, int n) {
    while (n > 2) {
        swapPoints(a[0], a[randomIndex(n)]);
        const bstPoint pivot = a[0];
        int i = -1, j = n;
        for (;;) {
            // Both scans stop on the pivot itself, which keeps them inside the range without
            // bounds checks.
            do {
                ++i;
            } while (before(a[i], pivot));
            do {
                --j;
            } while (before(pivot, a[j]));
            if (i >= j)
                break;
            swapPoints(a[i], a[j]);
        }
        const int left = j + 1;
        if (left < n - left) {
            sortRange(a, left);
            a += left;
            n -= left;
        } else {
            sortRange(a + left, n - left);
            n = left;
        }
    }
    if (n == 2 && before(a[1], a[0]))
        swapPoints(a[0], a[1]);
}

bool indicesArePositions(const std::vector<bstPoint>& points) {
    std::vector<bool> seen(points.size(), false);
    for (const bstPoint& p : points) {
        // With as many indices as slots, in range and unrepeated, each remap entry gets written
        // exactly once.
        if (p.index < 0 || static_cast<size_t>(p.index) >= points.size() ||
            seen[static_cast<size_t>(p.index)])
            return false;
        seen[static_cast<size_t>(p.index)] = true;
    }
    return true;
}

double distanceXY(const Point3d& p, const Point3d& q) {
    return std::hypot(p.x - q.x, p.y - q.y);
}
}  // namespace

int randomIndex(int n) {
    if (n < 1)
        return 0;
    s_seed = (s_seed * 1366u + 150889u) % 714025u;
    // The divisor's + 1 keeps the result below n: for n = 10 it is 71403, and the largest seed,
    // 714024, gives 9.
    return static_cast<int>(s_seed / (714025u / static_cast<unsigned>(n) + 1u));
}

void resetRandomSeed(unsigned seed) {
    s_seed = seed;
}

void swapPoints(bstPoint& p, bstPoint& q) {
    std::swap(p, q);
}

void sortPoints(std::vector<bstPoint>& points) {
    if (points.size() > 1)
        sortRange(points.data(), static_cast<int>(points.size()));
}

std::vector<int> weldPoints(std::vector<bstPoint>& points, double tolerance) {
    if (points.empty() || !indicesArePositions(points))
        return {};
    sortPoints(points);
    for (size_t i = 1; i < points.size(); ++i) {
        // Compares with the already snapped x: at tolerance 1, 0, 0.6, 1.2 become 0, 0, 1.2.
        if (std::fabs(points[i].x - points[i - 1].x) < tolerance)
            points[i].x = points[i - 1].x;
    }
    // Points now sharing an x must be ordered by y, or close ones might not be adjacent in the
    // sweep.
    sortPoints(points);

    std::vector<int> remap(points.size());
    remap[static_cast<size_t>(points[0].index)] = 0;
    size_t kept = 0;
    for (size_t i = 1; i < points.size(); ++i) {
        const int index = points[i].index;
        if (distanceXY(points[kept], points[i]) < tolerance) {
            bstPoint& merged = points[kept];
            // Later points weigh more: at equal x and tolerance 1, y values 0, 0.4, 0.8 give 0.2,
            // then 0.5.
            merged = bstPoint((merged + points[i]) * 0.5, -1);
        } else {
            points[++kept] = points[i];
        }
        remap[static_cast<size_t>(index)] = static_cast<int>(kept);
    }
    points.resize(kept + 1);
    return remap;
}

void uniquePairs(std::vector<std::pair<int, int>>& pairs) {
    std::set<std::pair<int, int>> met;
    size_t kept = 0;
    for (const std::pair<int, int>& p : pairs) {
        // The set holds each pair smaller member first, so (3, 1) blocks a later (1, 3) yet is
        // itself kept as (3, 1).
        if (p.first != p.second && met.insert(std::minmax(p.first, p.second)).second)
            pairs[kept++] = p;
    }
    pairs.resize(kept);
}
