/*
 * Tests the polygon algorithms in plan: point-in-polygon, nearest and tangent vertices, star
 * polygons and convex hulls. Hand-worked tables come first, then random inputs checked against
 * answers found another way, such as winding numbers or hulls known in advance. Two values are
 * shared state: the probe point and the polar origin must be set before the functions that read
 * them are called. Polygons also carry a current vertex, so the tests check whether a call moves
 * it or puts it back.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <random>
#include <vector>

#include "extensions/geometry/bst/bst_polygon_algorithms.h"
#include "geometry/math/angles.h"
#include "tests/extensions/geometry/bst/bst_fixtures.h"

namespace {

using bsttest::asPoints;
using bsttest::orientation;
using bsttest::PointRing;
using bsttest::pointsOf;

bstPoint at(double x, double y, int index = -1) {
    return bstPoint(Point3d(x, y, 0), index);
}

std::unique_ptr<bstPolygon> polygonOf(const std::vector<Point3d>& points) {
    auto polygon = std::make_unique<bstPolygon>();
    for (const Point3d& p : points)
        polygon->insert(bstPoint(p, -1));
    // After the inserts the last point is current; one step in next order closes the ring onto the
    // first.
    polygon->advance(0);  // current on the first point
    return polygon;
}

// The fifth point lies inside, so the hull of this set is exactly kCorners.
const std::vector<Point3d> kSquareAndCentre{
    {0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}, {5, 5, 0}};
// Listed counterclockwise, while the hull functions return clockwise rings. That is why hulls are
// compared as sets, with direction checked separately by clockwiseConvex.
const std::vector<Point3d> kCorners{{0, 0, 0}, {10, 0, 0}, {10, 10, 0}, {0, 10, 0}};

// Points with a known hull: `onHull` points on a circle of radius 100 at
// roughly even angles, and inner points well inside the widest gap's chord.
std::vector<Point3d> circledSet(unsigned seed, int onHull, int inner, std::vector<Point3d>* hull) {
    std::mt19937 random(seed);
    std::uniform_real_distribution<double> unit(0.0, 1.0);
    std::vector<Point3d> points;
    for (int k = 0; k < onHull; ++k) {
        // The jitter moves a point by at most 0.2 of a step either way, so neighbours are never
        // more than 1.4 steps apart.
        const double angle = (k + 0.4 * (unit(random) - 0.5)) * 2 * Angle::kPi / onHull;
        points.emplace_back(100 * std::cos(angle), 100 * std::sin(angle), 500 * unit(random));
    }
    *hull = points;
    // The hull was copied out before this loop, so it holds the circle points alone.
    for (int k = 0; k < inner; ++k) {
        // Half of the widest gap is 1.4 * pi / onHull, and the cosine gives that chord's distance
        // from the centre. For 5 points it is about 63.7, which keeps the inner points within
        // about 57.4.
        const double chord = 100 * std::cos(1.4 * Angle::kPi / onHull);
        // The square root spreads the points evenly over the disc; without it they would crowd
        // round the centre.
        const double r = 0.9 * chord * std::sqrt(unit(random)),
                     angle = Angle::kTwoPi * unit(random);
        points.emplace_back(r * std::cos(angle), r * std::sin(angle), 500 * unit(random));
    }
    // Without the shuffle the hull points would come first, and the inner ones would never be met
    // before the hull is complete.
    std::shuffle(points.begin(), points.end(), random);
    return points;
}

// Whether a ring runs clockwise with every turn to the right.
bool clockwiseConvex(const std::vector<bstPoint>& ring) {
    const size_t n = ring.size();
    for (size_t i = 0; i < n; ++i) {
        // A zero is refused as well, so three points in line or a repeated vertex fail. The
        // indices wrap, so the corners at the seam of the ring are tested too.
        if (orientation(ring[i], ring[(i + 1) % n], ring[(i + 2) % n]) >= 0)
            return false;
    }
    return true;
}

TEST(BstPolygonAlgorithms, EvenOddInsideOfASquare) {
    const std::unique_ptr<bstPolygon> square = polygonOf(kCorners);
    // The probes at (-1, 10) and (-1, 0) are level with two corners each. A ray towards +x runs
    // along a whole side there, and miscounted corners would turn the answer to Inside.
    const struct {
        Point3d p;
        int side;
    } cases[] = {
        {{5, 5, 0}, PolygonSide::Inside},
        {{20, 5, 0}, PolygonSide::Outside},
        {{10, 5, 0}, PolygonSide::Boundary},
        {{0, 0, 0}, PolygonSide::Boundary},
        {{5, 10, 0}, PolygonSide::Boundary},
        {{-1, 10, 0}, PolygonSide::Outside},
        {{-1, 0, 0}, PolygonSide::Outside},
        {{5, -0.1, 0}, PolygonSide::Outside},
        {{9.5, 9.5, 7}, PolygonSide::Inside},
        {{5, 0.5, 1000}, PolygonSide::Inside},  // judged in plan, whatever its height
    };
    for (const auto& c : cases) {
        EXPECT_EQ(evenOddInside(bstPoint(c.p, -1), *square), c.side) << c.p.x << "," << c.p.y;
        EXPECT_EQ(square->point().x, 0.0);  // the walk ends where it began
    }
    bstPolygon empty;
    EXPECT_EQ(evenOddInside(at(0, 0), empty), PolygonSide::Outside);
}

TEST(BstPolygonAlgorithms, CrossingTypes) {
    const bstEdge up(at(0, 0), at(0, 10));
    const bstEdge down = bstEdge::directed(at(4, 10), at(4, 0));
    // The ray runs from p towards +x. An edge counts at its upper end but not at its lower one,
    // whichever way it points. A boundary that passes upwards or downwards through a vertex is
    // thus counted once, a peak twice and a valley not at all, which keeps the parity right.
    const struct {
        bstEdge e;
        Point3d p;
        int type;
    } cases[] = {
        {up, {-3, 5, 0}, RayCrossing::Crossing},    {up, {3, 5, 0}, RayCrossing::NotCounted},
        {up, {-3, 10, 0}, RayCrossing::Crossing},   {up, {-3, 0, 0}, RayCrossing::NotCounted},
        {up, {0, 4, 0}, RayCrossing::Touching},     {up, {0, 10, 0}, RayCrossing::Touching},
        {up, {0, 12, 0}, RayCrossing::NotCounted},  {down, {2, 5, 0}, RayCrossing::Crossing},
        {down, {2, 0, 0}, RayCrossing::NotCounted}, {down, {2, 10, 0}, RayCrossing::Crossing},
    };
    for (const auto& c : cases)
        EXPECT_EQ(crossingType(bstPoint(c.p, -1), c.e), c.type) << c.p.x << "," << c.p.y;
}

// Even-odd answers for random simple polygons against the winding number
// summed from angles, on a grid of probes; probes within a sine of 0.002 of
// an edge's line are left out, being on it for the classification.
TEST(BstPolygonAlgorithms, EvenOddInsideAgreesWithWindingNumbers) {
    std::mt19937 random(480);
    std::uniform_int_distribution<int> radius(2, 10);
    int inside = 0, boundary = 0, polygons = 0;
    for (int trial = 0; trial < 30; ++trial) {
        std::vector<Point3d> ring;
        for (int k = 0; k < 9; ++k) {
            // Nine vertices at even angles and random radii, rounded to whole numbers so that the
            // orientation tests below are exact.
            const double angle = k * 2 * Angle::kPi / 9, r = radius(random);
            ring.emplace_back(std::round(r * std::cos(angle)), std::round(r * std::sin(angle)), 0);
        }
        const size_t n = ring.size();
        bool simple = true;
        for (size_t i = 0; i < n && simple; ++i) {
            for (size_t j = i + 1; j < n && simple; ++j) {
                const Point3d &a = ring[i], &b = ring[(i + 1) % n];
                const Point3d &c = ring[j], &d = ring[(j + 1) % n];
                // Edges next to each other share a vertex, so the end not shared is tested: it
                // must lie off the other edge's line, or the second edge must carry on in the same
                // direction instead of folding back. Other pairs must not even touch. An edge
                // without length fails the first test, since its orientation and dot product are
                // both 0.
                if (j == i + 1 || (i == 0 && j == n - 1))
                    simple = orientation(a, b, c.x == b.x && c.y == b.y ? d : c) != 0 ||
                             (b.x - a.x) * (d.x - c.x) + (b.y - a.y) * (d.y - c.y) > 0;
                else
                    simple = !(orientation(a, b, c) * orientation(a, b, d) <= 0 &&
                               orientation(c, d, a) * orientation(c, d, b) <= 0);
            }
        }
        if (!simple)
            continue;
        ++polygons;
        const std::unique_ptr<bstPolygon> polygon = polygonOf(ring);
        // The grid reaches past the largest radius of 10, and its half steps are exact in binary,
        // so a probe on an edge gives an orientation of exactly 0.
        for (double x = -11; x <= 11; x += 0.5) {
            for (double y = -11; y <= 11; y += 0.5) {
                const Point3d p(x, y, 0);
                bool onEdge = false, nearLine = false;
                double turning = 0;
                for (size_t i = 0; i < n; ++i) {
                    const Point3d &a = ring[i], &b = ring[(i + 1) % n];
                    const double o = orientation(a, b, p);
                    const Point3d ab = b - a, ap = p - a;
                    // Zero orientation puts p on the edge's line; a projection between 0 and the
                    // squared length puts it between the ends.
                    if (o == 0 && ap.dot(ab) >= 0 && ap.dot(ab) <= ab.dot(ab))
                        onEdge = true;
                    else if (std::fabs(o) <= 0.002 * ab.length() * ap.length())
                        nearLine = true;
                    // Adds the signed angle that the edge spans as seen from p. Round the ring the
                    // angles sum to the winding number times a full turn: 0 outside, one turn
                    // either way inside a simple polygon.
                    turning += std::atan2(orientation(p, a, b), (a - p).dot(b - p));
                }
                // A probe on an edge is kept even when it is also near another edge's line,
                // because Boundary is the right answer either way.
                if (nearLine && !onEdge)
                    continue;
                const bool wound = std::lround(turning / Angle::kTwoPi) != 0;
                const int expected = onEdge ? PolygonSide::Boundary
                                            : (wound ? PolygonSide::Inside : PolygonSide::Outside);
                inside += expected == PolygonSide::Inside;
                boundary += expected == PolygonSide::Boundary;
                ASSERT_EQ(evenOddInside(bstPoint(p, -1), *polygon), expected)
                    << "trial " << trial << " at " << x << "," << y;
            }
        }
    }
    // These floors keep the test from passing on nothing, should most of the polygons or probes be
    // skipped.
    EXPECT_GT(polygons, 10);
    EXPECT_GT(inside, 1000);
    EXPECT_GT(boundary, 50);
}

TEST(BstPolygonAlgorithms, InsideConvexPolygonJudgesTheProbe) {
    // Clockwise: the inside lies to the right of each vertex's edge to the next.
    const std::unique_ptr<bstPolygon> square =
        polygonOf({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}});
    // With two points the polygon is judged as a segment and with one as a point, so only probes
    // lying on them count as inside.
    const std::unique_ptr<bstPolygon> segment = polygonOf({{0, 0, 0}, {10, 0, 0}});
    const std::unique_ptr<bstPolygon> single = polygonOf({{3, 4, 0}});
    bstPolygon empty;
    const struct {
        bstPolygon* polygon;
        Point3d probe;
        bool inside;
    } cases[] = {
        {square.get(), {5, 5, 0}, true},      {square.get(), {10, 5, 0}, true},
        {square.get(), {0, 0, 0}, true},      {square.get(), {15, 5, 0}, false},
        {square.get(), {5, -0.1, 0}, false},  {segment.get(), {4, 0, 0}, true},
        {segment.get(), {10, 0, 0}, true},    {segment.get(), {11, 0, 0}, false},
        {segment.get(), {4, 1, 0}, false},    {single.get(), {3, 4, 0}, true},
        {single.get(), {3, 4.001, 0}, false}, {&empty, {0, 0, 0}, false},
    };
    for (const auto& c : cases) {
        // insideConvexPolygon takes no point argument, so the probe has to be set anew for each
        // case.
        setProbePoint(bstPoint(c.probe, -1));
        const Vertex* before = c.polygon->current();
        EXPECT_EQ(insideConvexPolygon(*c.polygon), c.inside) << c.probe.x << "," << c.probe.y;
        EXPECT_EQ(c.polygon->current(), before);
    }
    // Counterclockwise, the centre is on the wrong side of every edge.
    setProbePoint(at(5, 5));
    EXPECT_FALSE(insideConvexPolygon(*polygonOf(kCorners)));
}

TEST(BstPolygonAlgorithms, NearestAndTangentVertices) {
    // From (20, 5) the point (10, 5) is 10 away and (0, 5) is 20 away, so the first is nearer and
    // the result is -1. The corners (20, 0) and (20, 10) are both 5 away and tie.
    setProbePoint(at(20, 5));
    EXPECT_EQ(closerToProbe(at(10, 5), at(0, 5)), -1);
    EXPECT_EQ(closerToProbe(at(0, 5), at(10, 5)), 1);
    EXPECT_EQ(closerToProbe(at(20, 0), at(20, 10)), 0);

    // Clockwise square seen from (20, 5): the right side's corners are the
    // tangent points, (10, 0) going forward and (10, 10) going back.
    const std::unique_ptr<bstPolygon> square =
        polygonOf({{0, 0, 0}, {0, 10, 0}, {10, 10, 0}, {10, 0, 0}});
    nearestVertex(*square);
    EXPECT_EQ(square->point().x, 10.0);
    EXPECT_EQ(square->point().y, 10.0);  // the first of two equally near
    // Each search starts at the current vertex and leaves its result there: this one goes from
    // (10, 10) to (10, 0), and the next one returns from there.
    tangentVertex(*square, 0);
    EXPECT_EQ(square->point().y, 0.0);
    tangentVertex(*square, 1);
    EXPECT_EQ(square->point().x, 10.0);
    EXPECT_EQ(square->point().y, 10.0);

    bstPolygon empty;
    nearestVertex(empty);
    EXPECT_EQ(tangentVertex(empty, 0), PointClass::None);
    EXPECT_EQ(empty.current(), nullptr);
}

// The polar order about an origin, in degrees in [0, 360), written apart.
double polarDegrees(const Point3d& p, const Point3d& origin) {
    const double angle = std::atan2(p.y - origin.y, p.x - origin.x) * 180 / Angle::kPi;
    return angle < 0 ? angle + 360 : angle;
}

// The polygon from the vertex holding `origin` on must run in decreasing
// polar angle about it, and at one angle from far to near.
void expectStarOrder(const bstPolygon& star, const bstPoint& origin, size_t count) {
    std::vector<bstPoint> ring = pointsOf(star);
    ASSERT_EQ(ring.size(), count);
    // The origin is found by index, since a random point may have the same coordinates.
    const auto start = std::find_if(ring.begin(), ring.end(),
                                    [&](const bstPoint& p) { return p.index == origin.index; });
    ASSERT_NE(start, ring.end());
    std::rotate(ring.begin(), start, ring.end());
    // Starts at 2 because ring[0] is the origin itself, which has no angle to compare.
    for (size_t i = 2; i < ring.size(); ++i) {
        const double before = polarDegrees(ring[i - 1], origin),
                     now = polarDegrees(ring[i], origin);
        EXPECT_GE(before + 1e-9, now) << i;
        // A copy of the origin measures as angle 0 at distance 0, so this order puts it at the
        // very end.
        if (std::fabs(before - now) < 1e-12) {
            EXPECT_GE((ring[i - 1] - origin).length(), (ring[i] - origin).length()) << i;
        }
    }
}

TEST(BstPolygonAlgorithms, StarPolygonsRunInPolarOrder) {
    setPolarOrigin(at(0, 0));
    // About (0, 0) the angles are 45 and 135 degrees, so the first sorts lower. The star polygon
    // runs the other way, from the greatest of this order down.
    EXPECT_EQ(polarCompare(at(1, 1), at(-1, 1)), -1);
    EXPECT_EQ(polarCompare(at(1, -1), at(-1, -1)), 1);
    EXPECT_EQ(polarCompare(at(2, 2), at(1, 1)), 1);  // same angle: nearer first
    EXPECT_EQ(polarCompare(at(2, 0), at(2, 0)), 0);

    std::mt19937 random(4);
    std::uniform_int_distribution<int> coordinate(-20, 20);
    for (int trial = 0; trial < 20; ++trial) {
        std::vector<bstPoint> points{at(0, 0, 0)};  // the origin
        for (int k = 1; k < 26; ++k)
            points.push_back(at(coordinate(random), coordinate(random), k));
        // The first point of the vector is the origin, and each point must appear in the star,
        // repeated positions included.
        const std::unique_ptr<bstPolygon> star = starPolygon(points);
        expectStarOrder(*star, points[0], points.size());
        EXPECT_EQ(polarOrigin().x, 0.0);
    }
    EXPECT_EQ(starPolygon({})->size(), 0);
}

TEST(BstPolygonAlgorithms, StarPolygonFromRingStartsThirteenOn) {
    // With 20 points the origin is number 13 in key order, counted from 0; with 5 the walk wraps
    // round and ends on 13 % 5 = 3.
    for (const int count : {20, 5}) {
        std::vector<Point3d> input;
        // 7 shares no factor with 20 or 5, so the x values are all different. The ring refuses
        // equal keys, and a repeat would make the star smaller than the input.
        for (int k = 0; k < count; ++k)
            input.emplace_back((k * 7) % count, (k * 11) % 13 - 6, 0);
        PointRing ring(input);
        // The steps are counted from the ring's window, which the inserts left on the last point
        // added, so it is put on the least point first.
        ring.ring.first();
        const std::unique_ptr<bstPolygon> star = starPolygonFromRing(ring.ring);
        std::vector<Point3d> sorted = input;
        std::sort(sorted.begin(), sorted.end(), [](const Point3d& a, const Point3d& b) {
            return a.x != b.x ? a.x < b.x : a.y < b.y;
        });
        const Point3d origin = sorted[13 % count];
        EXPECT_EQ(polarOrigin().x, origin.x);
        EXPECT_EQ(polarOrigin().y, origin.y);
        expectStarOrder(*star, polarOrigin(), input.size());
    }
    bstPointRing empty;
    EXPECT_EQ(starPolygonFromRing(empty)->size(), 0);
}

// hullByInsertion, with its printed line kept apart from the test's output.
std::unique_ptr<bstPolygon> insertionHull(const std::vector<Point3d>& points, std::string* line) {
    PointRing ring(points);
    testing::internal::CaptureStdout();
    std::unique_ptr<bstPolygon> hull = hullByInsertion(ring.ring);
    *line = testing::internal::GetCapturedStdout();
    return hull;
}

TEST(BstPolygonAlgorithms, HullByInsertionOfSmallSets) {
    std::string line;
    const std::unique_ptr<bstPolygon> square = insertionHull(kSquareAndCentre, &line);
    EXPECT_TRUE(bsttest::sameSet(asPoints(pointsOf(*square)), kCorners));
    EXPECT_TRUE(clockwiseConvex(pointsOf(*square)));
    // Each entry is an index and a position, in clockwise order. In this line and the next one
    // checked, the print starts at the greatest point in key order.
    EXPECT_EQ(line, "2 [10.0, 10.0] 1 [10.0, 0.0] 0 [0.0, 0.0] 3 [0.0, 10.0] \n");

    // (11, 17) is the nearest hull vertex to (15, 14), and hidden from it.
    const std::vector<Point3d> hidden{{2, 8, 0}, {11, 17, 0}, {14, 19, 0}, {15, 14, 0}};
    // The squared distances from (15, 14) are 25 to (11, 17) and 26 to (14, 19), so the search for
    // tangents begins at a vertex the new point cannot see.
    const std::unique_ptr<bstPolygon> kite = insertionHull(hidden, &line);
    EXPECT_TRUE(bsttest::sameSet(asPoints(pointsOf(*kite)), hidden));
    EXPECT_TRUE(clockwiseConvex(pointsOf(*kite)));
    EXPECT_EQ(line, "3 [15.0, 14.0] 0 [2.0, 8.0] 1 [11.0, 17.0] 2 [14.0, 19.0] \n");

    const std::vector<Point3d> collinear{{0, 0, 0}, {1, 1, 0}, {2, 2, 0}, {5, 5, 0}, {3, 3, 0}};
    // Points in one line leave only the two extremes, even with (5, 5) given ahead of (3, 3).
    EXPECT_TRUE(bsttest::sameSet(asPoints(pointsOf(*insertionHull(collinear, &line))),
                                 {{0, 0, 0}, {5, 5, 0}}));
    EXPECT_EQ(insertionHull({{4, 2, 0}}, &line)->size(), 1);
    EXPECT_EQ(insertionHull({}, &line)->size(), 0);
    // An empty ring still ends its line.
    EXPECT_EQ(line, "\n");

    // A ring of edges stands for its orgs.
    std::vector<bstEdge> edges;
    // The shared dest (50, 50) lies far outside the square, so a hull that took in dests would not
    // match the corners.
    for (const Point3d& p : kSquareAndCentre)
        edges.push_back(bstEdge::directed(bstPoint(p, -1), at(50, 50)));
    // The tree holds pointers into the vector, so it is filled only once the vector has stopped
    // growing; a later push_back could move the edges.
    bstEdgeTree edgeRing;
    for (bstEdge& e : edges)
        edgeRing.insert(&e);
    testing::internal::CaptureStdout();
    const std::unique_ptr<bstPolygon> fromEdges = hullByInsertion(edgeRing);
    testing::internal::GetCapturedStdout();
    EXPECT_TRUE(bsttest::sameSet(asPoints(pointsOf(*fromEdges)), kCorners));
}

TEST(BstPolygonAlgorithms, HullsOfRandomSetsMatchTheirKnownHulls) {
    for (unsigned seed = 1; seed <= 20; ++seed) {
        std::vector<Point3d> hull;
        // Between 5 and 16 points on the hull and 40 inside it, depending on the seed.
        const std::vector<Point3d> points = circledSet(seed, 5 + seed % 12, 40, &hull);
        // Confirms the expected hull by an independent method first, so that a failure further
        // down points at the algorithm under test.
        ASSERT_TRUE(bsttest::sameSet(bsttest::bruteHull(points), hull));  // the fixture's promise
        std::string line;
        const std::unique_ptr<bstPolygon> inserted = insertionHull(points, &line);
        EXPECT_TRUE(bsttest::sameSet(asPoints(pointsOf(*inserted)), hull)) << seed;
        EXPECT_TRUE(clockwiseConvex(pointsOf(*inserted))) << seed;

        std::vector<bstPoint> numbered;
        for (const Point3d& p : points)
            numbered.emplace_back(p, static_cast<int>(numbered.size()));
        const std::unique_ptr<bstPolygon> wrapped = hullByWrapping(numbered);
        ASSERT_NE(wrapped, nullptr);
        // The ring may start at any vertex, so sets are compared. The match is exact, which means
        // that hull vertices must be input points and not recomputed ones.
        EXPECT_TRUE(bsttest::sameSet(asPoints(pointsOf(*wrapped)), hull)) << seed;
        EXPECT_TRUE(clockwiseConvex(pointsOf(*wrapped))) << seed;
    }
}

TEST(BstPolygonAlgorithms, HullByWrappingOfSmallSets) {
    std::vector<bstPoint> square;
    for (const Point3d& p : kSquareAndCentre)
        square.emplace_back(p, static_cast<int>(square.size()));
    const std::unique_ptr<bstPolygon> hull = hullByWrapping(square);
    ASSERT_NE(hull, nullptr);
    EXPECT_TRUE(bsttest::sameSet(asPoints(pointsOf(*hull)), kCorners));
    EXPECT_TRUE(clockwiseConvex(pointsOf(*hull)));

    // Points on a hull edge, and a repeated corner, stay out.
    const std::vector<bstPoint> edged{at(0, 0),  at(5, 0), at(10, 0), at(10, 10),
                                      at(0, 10), at(0, 5), at(10, 10)};
    // Here (5, 0) and (0, 5) lie on sides, and (10, 10) comes twice.
    EXPECT_TRUE(bsttest::sameSet(asPoints(pointsOf(*hullByWrapping(edged))), kCorners));
    EXPECT_EQ(hullByWrapping({at(3, 3)})->size(), 1);
    // An empty input gives a null pointer here, whereas hullByInsertion returns a polygon of size
    // 0, so callers need to check the result before using it.
    EXPECT_EQ(hullByWrapping({}), nullptr);
}

}  // namespace
