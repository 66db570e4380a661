#include <gtest/gtest.h>

#include <array>
#include <cmath>
#include <random>
#include <set>
#include <vector>

#include "extensions/geometry/bst/bst_delaunay.h"
#include "tests/extensions/geometry/bst/bst_fixtures.h"

namespace {

using bsttest::orientation;
using bsttest::PointRing;
using bsttest::pointsOf;

bstPoint at(double x, double y, int index = -1) {
    return bstPoint(Point3d(x, y, 0), index);
}

// Whether d lies strictly inside the circle through a, b, c (in either
// orientation), by the in-circle determinant with a relative margin.
bool insideCircle(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d) {
    const double ax = a.x - d.x, ay = a.y - d.y, bx = b.x - d.x, by = b.y - d.y;
    const double cx = c.x - d.x, cy = c.y - d.y;
    const double a2 = ax * ax + ay * ay, b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
    const double det =
        ax * (by * c2 - b2 * cy) - ay * (bx * c2 - b2 * cx) + a2 * (bx * cy - by * cx);
    const double scale = (a2 + b2 + c2) * (a2 + b2 + c2);
    return det * (orientation(a, b, c) > 0 ? 1 : -1) > 1e-9 * scale;
}

struct Checked {
    int triangles = 0;
    double area = 0;
};

// Checks what holds for any Delaunay triangulation, against brute-force
// answers: each triangle is made of three input points, runs clockwise, holds
// no input point strictly inside its circumcircle and comes once; the
// triangles' areas add up to the hull's.
Checked checkTriangulation(const bstPolygonList& list, const std::vector<Point3d>& points) {
    Checked checked;
    std::set<std::array<int, 3>> seen;
    for (const bstPolygon* triangle : list.polygons()) {
        const std::vector<bstPoint> corners = pointsOf(*triangle);
        EXPECT_EQ(corners.size(), 3u);
        if (corners.size() != 3)
            continue;
        std::array<int, 3> key{};
        for (int k = 0; k < 3; ++k) {
            key[k] = corners[k].index;
            EXPECT_GE(key[k], 0);
            if (key[k] < 0)
                return checked;
            EXPECT_EQ(corners[k].x, points[key[k]].x);
            EXPECT_EQ(corners[k].y, points[key[k]].y);
        }
        const double area = -bsttest::signedArea(corners);
        EXPECT_GT(area, 0) << "clockwise";
        checked.area += area;
        for (size_t i = 0; i < points.size(); ++i)
            EXPECT_FALSE(insideCircle(corners[0], corners[1], corners[2], points[i]))
                << "point " << i << " in the circle of " << key[0] << " " << key[1] << " "
                << key[2];
        std::sort(key.begin(), key.end());
        EXPECT_TRUE(seen.insert(key).second)
            << "repeated " << key[0] << " " << key[1] << " " << key[2];
        ++checked.triangles;
    }
    std::vector<bstPoint> hull;
    for (const Point3d& p : bsttest::bruteHull(points))
        hull.emplace_back(p, -1);
    EXPECT_NEAR(checked.area, bsttest::signedArea(hull), 1e-9 * bsttest::signedArea(hull));
    return checked;
}

std::unique_ptr<bstPolygonList> triangulate(PointRing& ring) {
    return triangulateDelaunay(ring.ring);
}

TEST(BstDelaunay, SquareWithItsCentre) {
    const std::vector<Point3d> points{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 0}};
    PointRing ring(points);
    const std::unique_ptr<bstPolygonList> list = triangulate(ring);
    EXPECT_EQ(list->count(), 4);
    const Checked checked = checkTriangulation(*list, points);
    EXPECT_EQ(checked.triangles, 4);
    EXPECT_DOUBLE_EQ(checked.area, 100);
    for (const bstPolygon* triangle : list->polygons()) {
        const std::vector<bstPoint> corners = pointsOf(*triangle);
        EXPECT_TRUE(std::any_of(corners.begin(), corners.end(),
                                [](const bstPoint& p) { return p.index == 4; }));
    }
}

TEST(BstDelaunay, GridOfCocircularCells) {
    std::vector<Point3d> points;
    for (int x = 0; x < 4; ++x) {
        for (int y = 0; y < 4; ++y)
            points.emplace_back(x, y, 0.5 * x);
    }
    PointRing ring(points);
    const std::unique_ptr<bstPolygonList> list = triangulate(ring);
    const Checked checked = checkTriangulation(*list, points);
    EXPECT_EQ(checked.triangles, 18);
    EXPECT_DOUBLE_EQ(checked.area, 9);
}

TEST(BstDelaunay, RandomSetsAreDelaunay) {
    for (unsigned seed = 1; seed <= 12; ++seed) {
        std::mt19937 random(seed);
        std::uniform_real_distribution<double> coordinate(0, 100);
        std::vector<Point3d> points;
        for (int k = 0; k < 40; ++k)
            points.emplace_back(coordinate(random), coordinate(random), coordinate(random));
        PointRing ring(points);
        const std::unique_ptr<bstPolygonList> list = triangulate(ring);
        SCOPED_TRACE(seed);
        const Checked checked = checkTriangulation(*list, points);
        // Euler: 2n - 2 - h triangles for n points with h on the hull.
        const int h = static_cast<int>(bsttest::bruteHull(points).size());
        EXPECT_EQ(checked.triangles, 2 * 40 - 2 - h);
    }
}

TEST(BstDelaunay, TooFewOrCollinearPointsGiveNoTriangles) {
    for (const std::vector<Point3d>& points :
         std::vector<std::vector<Point3d>>{{},
                                           {{1, 1, 0}},
                                           {{1, 1, 0}, {4, 2, 0}},
                                           {{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {3, 3, 0}}}) {
        PointRing ring(points);
        EXPECT_EQ(triangulate(ring)->count(), 0) << points.size();
    }
    PointRing none({}), one({{1, 1, 0}}), two({{4, 2, 0}, {1, 1, 0}});
    EXPECT_FALSE(firstHullEdge(none.ring));
    EXPECT_FALSE(firstHullEdge(one.ring));
    const std::optional<bstEdge> edge = firstHullEdge(two.ring);
    ASSERT_TRUE(edge);
    EXPECT_EQ(edge->org.index, 1);
    EXPECT_EQ(edge->dest.index, 0);
}

TEST(BstDelaunay, FirstHullEdgeLeavesEveryPointOnItsRight) {
    std::mt19937 random(77);
    std::uniform_int_distribution<int> coordinate(0, 9);
    for (int trial = 0; trial < 50; ++trial) {
        std::vector<Point3d> points;
        for (int k = 0; k < 12; ++k)
            points.emplace_back(coordinate(random), coordinate(random), 0);
        PointRing ring(points);
        const std::optional<bstEdge> edge = firstHullEdge(ring.ring);
        ASSERT_TRUE(edge);
        for (const Point3d& p : points)
            EXPECT_LE(orientation(edge->org, edge->dest, p), 0) << trial;
        // The nearest of the points on the hull line: none lies strictly between.
        for (const Point3d& p : points) {
            const bool between = orientation(edge->org, edge->dest, p) == 0 &&
                                 (p - edge->org).dot(edge->dest - edge->org) > 0 &&
                                 (p - edge->dest).dot(edge->org - edge->dest) > 0;
            EXPECT_FALSE(between) << trial;
        }
    }
}

TEST(BstDelaunay, ThirdPointAndFrontierToggles) {
    PointRing ring({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 0}});
    bstEdgeTree done;
    bstPoint third;
    // From (0, 0) up the left side, the centre's circle is the first met.
    const bstEdge left = bstEdge::directed(at(0, 0), at(0, 10));
    ASSERT_TRUE(thirdPoint(left, ring.ring, third, done));
    EXPECT_EQ(third.index, 4);
    // Nothing lies right of the left side run downwards.
    EXPECT_FALSE(thirdPoint(bstEdge::directed(at(0, 10), at(0, 0)), ring.ring, third, done));
    // A done segment from the edge's end to the best point leaves none.
    bstEdge doneSegment = bstEdge::directed(at(5, 5), at(0, 10));
    done.insert(&doneSegment);
    EXPECT_FALSE(thirdPoint(left, ring.ring, third, done));
    PointRing lone({{3, 3, 0}});
    EXPECT_FALSE(thirdPoint(left, lone.ring, third, done));

    bstEdgeTree frontier;
    bstEdgeStore store;
    toggleFrontierEdge(frontier, at(1, 1), at(2, 2), store);  // opens (2,2) -> (1,1)
    bstEdge opened = bstEdge::directed(at(2, 2), at(1, 1));
    EXPECT_NE(frontier.find(&opened), nullptr);
    toggleFrontierEdge(frontier, at(1, 1), at(2, 2), store);  // the same way round: still open
    toggleFrontierEdge(frontier, at(2, 2), at(1, 1), store);  // closes it
    EXPECT_TRUE(frontier.isEmpty());
}

TEST(BstDelaunay, EdgeRingTriangulatesItsOrgs) {
    const std::vector<Point3d> points{{0, 0, 0},  {10, 0, 0}, {10, 10, 0},
                                      {0, 10, 0}, {5, 5, 0},  {3, 8, 0}};
    std::vector<bstEdge> edges;
    for (size_t i = 0; i < points.size(); ++i)
        edges.push_back(bstEdge::directed(bstPoint(points[i], static_cast<int>(i)), at(-1, -1)));
    bstEdgeTree ring;
    for (bstEdge& e : edges)
        ring.insert(&e);
    const std::unique_ptr<bstPolygonList> list = triangulateDelaunay(ring);
    EXPECT_EQ(checkTriangulation(*list, points).triangles, 2 * 6 - 2 - 4);
}

}  // namespace
