#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <set>
#include <utility>
#include <vector>

#include "extensions/geometry/bst/bst_delaunay.h"
#include "extensions/geometry/bst/bst_delaunay_mesh.h"
#include "extensions/geometry/bst/bst_delaunay_points.h"
#include "geometry/math/angles.h"
#include "tests/extensions/geometry/bst/bst_fixtures.h"
#include "tests/extensions/geometry/bst/delaunay_layouts.h"
#include "tests/extensions/geometry/bst/exact_plane.h"

namespace {

using bsttest::ExactPlane;
using bsttest::orientation;
using bsttest::PointRing;
using bsttest::pointsOf;

bstPoint at(double x, double y, int index = -1) {
    return bstPoint(Point3d(x, y, 0), index);
}

struct Checked {
    int triangles = 0;
    double area = 0;
};

// Hull vertices counterclockwise, without points on hull edges (monotone
// chain on exact orientations).
std::vector<Point3d> exactHull(std::vector<Point3d> points, const ExactPlane& plane) {
    std::sort(points.begin(), points.end(), [](const Point3d& a, const Point3d& b) {
        return a.x != b.x ? a.x < b.x : a.y < b.y;
    });
    points.erase(
        std::unique(points.begin(), points.end(),
                    [](const Point3d& a, const Point3d& b) { return a.x == b.x && a.y == b.y; }),
        points.end());
    if (points.size() < 3)
        return points;
    std::vector<Point3d> hull;
    for (int pass = 0; pass < 2; ++pass) {
        const size_t start = hull.size();
        for (const Point3d& p : points) {
            while (hull.size() >= start + 2 &&
                   plane.orientation(hull[hull.size() - 2], hull.back(), p) <= 0)
                hull.pop_back();
            hull.push_back(p);
        }
        hull.pop_back();
        std::reverse(points.begin(), points.end());
    }
    return hull;
}

// 2n - 2 - h, the triangle count of any triangulation of n distinct points
// with h of them on the hull's boundary (its edges included).
int eulerCount(const std::vector<Point3d>& points) {
    const ExactPlane plane(points);
    std::set<std::pair<double, double>> distinct;
    for (const Point3d& p : points)
        distinct.emplace(p.x, p.y);
    const std::vector<Point3d> hull = exactHull(points, plane);
    int onBoundary = 0;
    for (const auto& [x, y] : distinct) {
        const Point3d p(x, y, 0);
        for (size_t i = 0; i < hull.size(); ++i) {
            const Point3d& a = hull[i];
            const Point3d& b = hull[(i + 1) % hull.size()];
            if (std::min(a.x, b.x) <= x && x <= std::max(a.x, b.x) && std::min(a.y, b.y) <= y &&
                y <= std::max(a.y, b.y) && plane.orientation(a, b, p) == 0) {
                ++onBoundary;
                break;
            }
        }
    }
    return 2 * static_cast<int>(distinct.size()) - 2 - onBoundary;
}

// Checks what holds for any Delaunay triangulation, exactly and apart from
// the library's predicates: each triangle is made of three input points and
// runs clockwise; no directed edge comes twice (so no edge lies in more than
// two triangles, and neighbours agree in orientation); every distinct point
// is a corner; the areas add up to the hull's; and no input point lies
// strictly inside a triangle's circumcircle (points within the circle's box,
// found in the points sorted by x, are tested).
Checked checkTriangulation(const bstPolygonList& list, const std::vector<Point3d>& points) {
    const ExactPlane plane(points);
    std::vector<size_t> byX(points.size());
    for (size_t i = 0; i < byX.size(); ++i)
        byX[i] = i;
    std::sort(byX.begin(), byX.end(),
              [&](size_t i, size_t j) { return points[i].x < points[j].x; });
    Checked checked;
    std::set<std::pair<int, int>> edges;
    std::set<std::pair<double, double>> corners;
    for (const bstPolygon* triangle : list.polygons()) {
        const std::vector<bstPoint> c = pointsOf(*triangle);
        EXPECT_EQ(c.size(), 3u);
        if (c.size() != 3)
            continue;
        for (int k = 0; k < 3; ++k) {
            const int index = c[k].index;
            EXPECT_GE(index, 0);
            if (index < 0 || index >= static_cast<int>(points.size()))
                return checked;
            EXPECT_EQ(c[k].x, points[index].x);
            EXPECT_EQ(c[k].y, points[index].y);
            EXPECT_TRUE(edges.emplace(index, c[(k + 1) % 3].index).second)
                << "edge " << index << " " << c[(k + 1) % 3].index << " twice";
            corners.emplace(c[k].x, c[k].y);
        }
        EXPECT_EQ(plane.orientation(c[0], c[1], c[2]), -1)
            << c[0].index << " " << c[1].index << " " << c[2].index << " not clockwise";
        checked.area -= bsttest::signedArea(c);
        ++checked.triangles;

        // The circumcircle in long double, widened; a triangle too thin for
        // it is tested against every point.
        using L = long double;
        const L bx = L(c[1].x) - c[0].x, by = L(c[1].y) - c[0].y;
        const L cx = L(c[2].x) - c[0].x, cy = L(c[2].y) - c[0].y;
        const L d = 2 * (bx * cy - by * cx);
        const L b2 = bx * bx + by * by, c2 = cx * cx + cy * cy;
        const L ux = (cy * b2 - by * c2) / d, uy = (bx * c2 - cx * b2) / d;
        L radius = std::sqrt(ux * ux + uy * uy) * (1 + 1e-6L);
        if (!(std::fabs(d) > 1e-9L * (b2 + c2)) || !std::isfinite(static_cast<double>(radius)))
            radius = INFINITY;
        const L centreX = c[0].x + ux, centreY = c[0].y + uy;
        auto from = std::lower_bound(byX.begin(), byX.end(), centreX - radius,
                                     [&](size_t i, L x) { return points[i].x < x; });
        for (auto it = from; it != byX.end() && points[*it].x <= centreX + radius; ++it) {
            const Point3d& p = points[*it];
            const bool corner = std::any_of(
                c.begin(), c.end(), [&](const bstPoint& q) { return q.x == p.x && q.y == p.y; });
            const L dx = p.x - centreX, dy = p.y - centreY;
            if (corner || dx * dx + dy * dy > radius * radius)
                continue;
            EXPECT_GE(plane.inCircle(c[0], c[1], c[2], p), 0)
                << "point " << *it << " in the circle of " << c[0].index << " " << c[1].index << " "
                << c[2].index;
        }
    }
    const std::vector<Point3d> hull = exactHull(points, plane);
    if (hull.size() >= 3) {
        std::vector<bstPoint> ring;
        for (const Point3d& p : hull)
            ring.emplace_back(p, -1);
        const double area = bsttest::signedArea(ring);
        EXPECT_NEAR(checked.area, area, 1e-9 * area);
        std::set<std::pair<double, double>> distinct;
        for (const Point3d& p : points)
            distinct.emplace(p.x, p.y);
        EXPECT_EQ(corners.size(), distinct.size()) << "points left out";
    }
    return checked;
}

// A valid triangulation with the expected number of triangles.
void expectDelaunay(const std::vector<Point3d>& points, int expectedTriangles) {
    PointRing ring(points);
    const std::unique_ptr<bstPolygonList> list = triangulateDelaunay(ring.ring);
    EXPECT_EQ(list->count(), expectedTriangles);
    EXPECT_EQ(checkTriangulation(*list, points).triangles, expectedTriangles);
}

// n points on an ellipse with semi-axes rx and ry, at angles 2 pi (i + 0.2 +
// 0.6 u) / n for u uniform in [0, 1), or uniform in [0, 2 pi) when not
// jittered.
std::vector<Point3d> ellipse(int n, double rx, double ry, bool jittered, unsigned seed) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<double> angles;
    for (int i = 0; i < n; ++i)
        angles.push_back(jittered ? Angle::kTwoPi * (i + 0.2 + 0.6 * unit(random)) / n
                                  : Angle::kTwoPi * unit(random));
    std::vector<Point3d> points;
    for (double angle : angles)
        points.emplace_back(rx * std::cos(angle), ry * std::sin(angle), 0);
    return points;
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

TEST(BstDelaunay, RandomSetsOfEverySize) {
    struct Case {
        int size;
        unsigned seed;
    };
    for (const Case& c :
         {Case{30, 3}, Case{30, 4}, Case{100, 5}, Case{300, 6}, Case{1000, 7}, Case{3000, 8}}) {
        std::mt19937 random(c.seed);
        std::uniform_real_distribution<double> coordinate(-500, 500);
        std::vector<Point3d> points;
        for (int k = 0; k < c.size; ++k)
            points.emplace_back(coordinate(random), coordinate(random), 0);
        SCOPED_TRACE(c.size);
        expectDelaunay(points, eulerCount(points));
    }
}

// Points where a tolerance decides wrongly what is collinear or cocircular.
TEST(BstDelaunay, NearCollinearAndCocircularSets) {
    std::vector<std::pair<const char*, std::vector<Point3d>>> cases;
    // The second point lies 0.00078 (as a sine) off the line through the
    // fourth and the first.
    cases.emplace_back("five points",
                       std::vector<Point3d>{{-98.892757138208594, -28.858377050105219, 0},
                                            {-98.922926416315676, 1.4223903179374986, 0},
                                            {-99.166655758644623, 96.237117220374301, 0},
                                            {-99.189498203031405, 74.606272473692002, 0},
                                            {-12.746097625236359, 16.454262079847197, 0}});
    std::vector<Point3d> grid, tenths, lattice, line, rim, circle;
    for (int x = 0; x < 12; ++x) {
        for (int y = 0; y < 9; ++y) {
            grid.emplace_back(x, y, 0);
            tenths.emplace_back(0.1 * x, 0.1 * y, 0);
        }
    }
    cases.emplace_back("integer grid", grid);
    cases.emplace_back("grid of tenths", tenths);
    std::mt19937 random(11);
    std::uniform_int_distribution<int> small(0, 7);
    for (int k = 0; k < 150; ++k)
        lattice.emplace_back(small(random), small(random), k);
    cases.emplace_back("lattice with repeats", lattice);
    // On y = 0.3 x + 0.1 as doubles round it, a few points off the line.
    for (int k = 0; k < 60; ++k)
        line.emplace_back(0.37 * k, 0.3 * (0.37 * k) + 0.1, 0);
    line.emplace_back(3, 5, 0);
    line.emplace_back(17, -2, 0);
    line.emplace_back(9, 2.8 + 1e-9, 0);
    cases.emplace_back("near one line", line);
    // The integer points of x^2 + y^2 = 25 and 625, and their centre.
    for (int x = -25; x <= 25; ++x) {
        for (int y = -25; y <= 25; ++y) {
            if (x * x + y * y == 25 || x * x + y * y == 625)
                rim.emplace_back(x, y, 0);
        }
    }
    rim.emplace_back(0, 0, 0);
    cases.emplace_back("integer circles", rim);
    for (int k = 0; k < 96; ++k)
        circle.emplace_back(10 * std::cos(Angle::kTwoPi * k / 96),
                            10 * std::sin(Angle::kTwoPi * k / 96), 0);
    cases.emplace_back("rounded circle", circle);
    for (const auto& [name, points] : cases) {
        SCOPED_TRACE(name);
        expectDelaunay(points, eulerCount(points));
    }
    // Points in convex position give n - 2 triangles.
    expectDelaunay(ellipse(2500, 1000, 600, true, 1), 2498);
    expectDelaunay(ellipse(400, 1000, 500, false, 2), 398);
}

// Every layout the benchmark times, small: clusters, circles (rounded and
// exactly cocircular integer points), grids, a near-collinear strip and lines
// with points off them.
TEST(BstDelaunay, EveryLayoutIsDelaunay) {
    using namespace bsttest;
    std::vector<Point3d> integerCircles{{0, 0, 0}};
    for (int x = -65; x <= 65; ++x) {
        for (int y = -65; y <= 65; ++y) {
            if (x * x + y * y == 65 * 65 || x * x + y * y == 25 * 25)
                integerCircles.emplace_back(x, y, 0);
        }
    }
    std::vector<Point3d> circleAndCentre = circleLayout(151);
    circleAndCentre.emplace_back(0, 0, 0);
    std::vector<Point3d> lineAndOneSide = gridLayout(80, 80);
    lineAndOneSide.emplace_back(20.5, 3, 0);
    lineAndOneSide.emplace_back(60, 0.5, 0);
    const std::vector<std::pair<const char*, std::vector<Point3d>>> cases{
        {"uniform", uniformLayout(400, 21)},
        {"clustered", clusteredLayout(400, 22)},
        {"circle", circleLayout(200)},
        {"circle and centre", circleAndCentre},
        {"integer circles", integerCircles},
        {"square grid", squareGridLayout(225)},
        {"grid with a partial row", gridLayout(100, 13)},
        {"near collinear", nearCollinearLayout(300, 23)},
        {"line plus two", linePlusTwoLayout(200)},
        {"line and two points on one side", lineAndOneSide},
    };
    for (const auto& [name, points] : cases) {
        SCOPED_TRACE(name);
        expectDelaunay(points, eulerCount(points));
    }
}

// The mesh under the triangulation holds each edge both ways and no more
// edges than a triangulation has: n - 1 + the triangles (Euler), n - 1 along
// a line. A triangle alone has no triangle on its outer side.
TEST(BstDelaunayMesh, EdgesOfEveryLayout) {
    struct Case {
        const char* name;
        std::vector<Point3d> points;
        bool onOneLine;
    };
    const std::vector<Case> cases{
        {"three corners", {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}}, false},
        {"triangle and inside points",
         {{0, 0, 0}, {10, 0, 0}, {0, 10, 0}, {2, 3, 0}, {4, 1, 0}},
         false},
        {"points on a line", bsttest::gridLayout(9, 9), true},
        {"points on a column", bsttest::gridLayout(7, 1), true},
        {"points on a diagonal", {{0, 0, 0}, {3, 3, 0}, {1, 1, 0}, {2, 2, 0}, {5, 5, 0}}, true},
        {"square grid", bsttest::squareGridLayout(36), false},
        {"line plus two", bsttest::linePlusTwoLayout(20), false},
        {"circle", bsttest::circleLayout(24), false},
        {"uniform", bsttest::uniformLayout(60, 41), false},
    };
    for (const auto& [name, points, onOneLine] : cases) {
        SCOPED_TRACE(name);
        std::vector<bstPoint> ringPoints;
        for (const Point3d& p : points)
            ringPoints.emplace_back(p, -1);
        const DelaunayPoints sorted(ringPoints);
        const DelaunayMesh mesh(sorted.plan());
        const int n = static_cast<int>(sorted.plan().size());
        int edges = 0, triangleSides = 0;
        for (int a = 0; a < n; ++a) {
            for (int b = 0; b < n; ++b) {
                const int edge = a == b ? -1 : mesh.edgeBetween(a, b);
                if (edge < 0)
                    continue;
                EXPECT_EQ(mesh.origin(edge), a);
                EXPECT_EQ(mesh.destination(edge), b);
                EXPECT_GE(mesh.edgeBetween(b, a), 0);
                edges += a < b;
                int toThird, fromThird;
                triangleSides += mesh.triangleRightOf(edge, toThird, fromThird);
            }
        }
        const int triangles = onOneLine ? 0 : eulerCount(points);
        EXPECT_EQ(edges, n - 1 + triangles);
        EXPECT_EQ(triangleSides, 3 * triangles);
    }
}

// Corner indices of each triangle in list order.
std::vector<int> cornerIndices(const bstPolygonList& list) {
    std::vector<int> indices;
    for (const bstPolygon* triangle : list.polygons()) {
        for (const bstPoint& corner : pointsOf(*triangle))
            indices.push_back(corner.index);
    }
    return indices;
}

// Products of such coordinates overflow or underflow the predicates' exact
// arithmetic (the square with its centre at 1e154 gave 10 triangles, at
// 1e-200 none): the points are judged scaled by a power of two, so the
// triangles are those of the same layout at ordinary size.
TEST(BstDelaunay, CoordinatesBeyondTheExactRangeGiveTheSameTriangles) {
    const std::vector<Point3d> square{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 0}};
    const auto scaledBy = [](const std::vector<Point3d>& points, double scale) {
        std::vector<Point3d> scaled;
        for (const Point3d& p : points)
            scaled.emplace_back(p.x * scale, p.y * scale, 0);
        return scaled;
    };
    struct Case {
        std::vector<Point3d> points;
        std::vector<double> scales;
    };
    // Powers of two keep grid cells exactly cocircular.
    const std::vector<double> powers{std::ldexp(1.0, 512), std::ldexp(1.0, 997),
                                     std::ldexp(1.0, -515), std::ldexp(1.0, -664),
                                     std::ldexp(1.0, -990)};
    for (const Case& c : {Case{square, {1e154, 1e155, 1e300, 1e-155, 1e-200, 1e-300}},
                          Case{bsttest::uniformLayout(200, 31), powers},
                          Case{bsttest::squareGridLayout(49), powers}}) {
        PointRing plain(c.points);
        const std::unique_ptr<bstPolygonList> valid = triangulate(plain);
        checkTriangulation(*valid, c.points);
        const std::vector<int> expected = cornerIndices(*valid);
        for (double scale : c.scales) {
            SCOPED_TRACE(scale);
            PointRing ring(scaledBy(c.points, scale));
            EXPECT_EQ(cornerIndices(*triangulate(ring)), expected);
        }
    }
    // Far more points than the old search grid could hold at such sizes.
    const std::vector<Point3d> many = scaledBy(bsttest::uniformLayout(50000, 32), 1e155);
    PointRing ring(many);
    EXPECT_EQ(triangulate(ring)->count(), eulerCount(many));
}

// Nonzero magnitudes further apart than any scaling brings within the exact
// range: refused with no triangles, no hull edge and no third point.
TEST(BstDelaunay, CoordinatesTooFarApartInSizeAreRefused) {
    PointRing ring({{0, 0, 0}, {1e100, 0, 0}, {0, 1e100, 0}, {1e-30, 2e-30, 0}, {5e99, 5e99, 0}});
    EXPECT_EQ(triangulate(ring)->count(), 0);
    EXPECT_FALSE(firstHullEdge(ring.ring));
    bstEdgeTree done;
    bstPoint third;
    EXPECT_FALSE(thirdPoint(bstEdge::directed(at(0, 0), at(0, 1e100)), ring.ring, third, done));
    // Just within the range: the same points with the smallest raised.
    const std::vector<Point3d> within{
        {0, 0, 0}, {1e100, 0, 0}, {0, 1e100, 0}, {1e-10, 2e-10, 0}, {5e99, 5e99, 0}};
    expectDelaunay(within, eulerCount(within));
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
