// The Delaunay triangulation's output, triangle by triangle, kept as it was
// when every third point came from a search over all points: the same
// triangles, in the same order, each from the same corner in the same
// direction. The count and a checksum of the full list of index triples
// stand for each layout, cocircular ties and repeated positions included.
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "extensions/geometry/bst/bst_delaunay.h"
#include "tests/extensions/geometry/bst/bst_fixtures.h"
#include "tests/extensions/geometry/bst/delaunay_layouts.h"

namespace {

using namespace bsttest;

// FNV-1a over the corners' indices, triangle after triangle in list order,
// each from its current vertex.
uint64_t checksumOf(const bstPolygonList& list) {
    uint64_t hash = 14695981039346656037ull;
    for (const bstPolygon* triangle : list.polygons()) {
        for (const bstPoint& corner : pointsOf(*triangle)) {
            hash ^= static_cast<uint64_t>(static_cast<uint32_t>(corner.index));
            hash *= 1099511628211ull;
        }
        hash ^= 0xffu;
        hash *= 1099511628211ull;
    }
    return hash;
}

// Every integer point on the circle of radius r about the origin.
std::vector<Point3d> integerCircle(int r) {
    std::vector<Point3d> points;
    for (long x = -r; x <= r; ++x) {
        for (long y = -r; y <= r; ++y) {
            if (x * x + y * y == static_cast<long>(r) * r)
                points.emplace_back(x, y, 0);
        }
    }
    return points;
}

std::vector<Point3d> with(std::vector<Point3d> points, const std::vector<Point3d>& more) {
    points.insert(points.end(), more.begin(), more.end());
    return points;
}

// Every point of the grid twice, the second copy lower (so first in key
// order), listed backwards.
std::vector<Point3d> gridWithRepeats() {
    std::vector<Point3d> points;
    for (const Point3d& p : gridLayout(36, 6)) {
        points.emplace_back(p.x, p.y, 1);
        points.emplace_back(p.x, p.y, -1);
    }
    return std::vector<Point3d>(points.rbegin(), points.rend());
}

std::vector<Point3d> latticeWithRepeats() {
    std::mt19937 random(11);
    std::vector<Point3d> points;
    for (int k = 0; k < 150; ++k)
        points.emplace_back(random() % 8, random() % 8, k % 3);
    return points;
}

// A rectangle's border at every integer and random points inside: hull
// edges that pass through points.
std::vector<Point3d> borderAndInside() {
    std::vector<Point3d> points;
    for (int i = 0; i < 10; ++i) {
        points.emplace_back(i, 0, 0);
        points.emplace_back(10 - i, 6, 0);
    }
    for (int j = 1; j < 6; ++j) {
        points.emplace_back(0, j, 0);
        points.emplace_back(10, j, 0);
    }
    std::mt19937 random(5);
    for (int k = 0; k < 30; ++k) {
        const double x = 0.5 + 9 * unitDraw(random);
        points.emplace_back(x, 0.5 + 5 * unitDraw(random), 0);
    }
    return points;
}

struct Recorded {
    const char* name;
    std::vector<Point3d> points;
    int triangles;
    uint64_t checksum;
};

TEST(BstDelaunayOutput, SameTrianglesInTheSameOrder) {
    const std::vector<Point3d> square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 0}};
    const std::vector<Recorded> table{
        {"square and centre", square, 4, 3090092983821646441ull},
        {"uniform 60", uniformLayout(60, 1), 105, 11659446205799960939ull},
        {"uniform 300", uniformLayout(300, 2), 583, 12945503401728990377ull},
        {"clustered 200", clusteredLayout(200, 3), 388, 5887485912120379803ull},
        {"circle 64", circleLayout(64), 62, 17336123182036697164ull},
        {"circle 65 and centre", with(circleLayout(65), {{0, 0, 0}}), 65, 8141942222643939407ull},
        {"integer circles", with(integerCircle(1105), with(integerCircle(25), {{0, 0, 0}})), 148,
         16612148167248721987ull},
        {"grid 10 x 10", gridLayout(100, 10), 162, 3413869794279136736ull},
        {"grid of 7 columns, last row partial", gridLayout(45, 7), 68, 17269784379339972391ull},
        {"grid with repeats", gridWithRepeats(), 50, 2901386686083601403ull},
        {"lattice with repeats", latticeWithRepeats(), 88, 5971597723726421083ull},
        {"near collinear 80", nearCollinearLayout(80, 4), 144, 13444878694313654552ull},
        {"line plus two 50", linePlusTwoLayout(50), 94, 10930997246855581140ull},
        {"line plus two on one side", with(gridLayout(30, 30), {{7.5, 3, 0}, {20, 1, 0}}), 31,
         1286984687438325809ull},
        {"border and inside", borderAndInside(), 88, 18060407635659550309ull},
    };
    for (const Recorded& row : table) {
        SCOPED_TRACE(row.name);
        PointRing ring(row.points);
        const std::unique_ptr<bstPolygonList> list = triangulateDelaunay(ring.ring);
        EXPECT_EQ(list->count(), row.triangles);
        EXPECT_EQ(checksumOf(*list), row.checksum);
    }
}

}  // namespace
