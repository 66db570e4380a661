// Route graphs over a Shape's splines: junctions, edges, shortest routes and
// the greedy walk, and the rule that no pointer outlives the graph.
#include <gtest/gtest.h>

#include <cmath>
#include <map>

#include "geometry/shape/route_search.h"
#include "geometry/shape/shape.h"
#include "tests/geometry/shape/route_grid.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
const Point3d P(0, 0, 0), Q(10, 0, 0), R(10, 10, 0);

Spline* addLine(Shape& network, std::initializer_list<Point3d> points, const char* name,
                double speed = 0.0) {
    auto s = std::make_unique<Spline>(polyline(points));
    s->Name = QString::fromLatin1(name);
    s->setSpeed(speed);
    Spline* added = s.get();
    network.addSpline(std::move(s));
    return added;
}

// The triangle of the ways A (P to Q), B (Q to R) and the long way round C
// (P to R, about 31.6 long), with speeds that make C the fastest.
struct Triangle {
    Shape network;
    Spline* a;
    Spline* b;
    Spline* c;
    Triangle() {
        a = addLine(network, {P, Q}, "A", 1.0);
        b = addLine(network, {Q, R}, "B", 1.0);
        c = addLine(network, {P, {-5, 15, 0}, R}, "C", 10.0);
        network.buildRouteGraph(false, 0.01);
    }
    int at(const Point3d& p) const {
        for (int i = 0; i < network.nodeCount(); ++i) {
            if ((network.nodePosition(i) - p).length() < 1e-9) {
                return i;
            }
        }
        return -1;
    }
};

std::vector<Point3d> points(const Spline& s) {
    std::vector<Point3d> result;
    for (int i = 0; i < s.count(); ++i) {
        result.push_back(s.knotPoint(i));
    }
    return result;
}

void expectPoints(const Spline& s, const std::vector<Point3d>& expected) {
    const std::vector<Point3d> actual = points(s);
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < expected.size(); ++i) {
        expectNear(actual[i], expected[i], 1e-9);
    }
}
}  // namespace

TEST(RouteGraph, TriangleJunctionsAndEdges) {
    Triangle t;
    ASSERT_EQ(t.network.nodeCount(), 3);
    ASSERT_EQ(t.network.edges().size(), 3);
    const int p = t.at(P), q = t.at(Q), r = t.at(R);
    ASSERT_GE(p, 0);
    ASSERT_GE(q, 0);
    ASSERT_GE(r, 0);
    EXPECT_EQ(t.a->firstJunction, t.network.node(p));
    EXPECT_EQ(t.a->lastJunction, t.network.node(q));
    EXPECT_EQ(t.b->firstJunction, t.network.node(q));
    EXPECT_EQ(t.c->lastJunction, t.network.node(r));
    EXPECT_EQ(t.network.node(q)->count(), 2);  // A and B meet at Q
    EXPECT_FALSE(t.network.node(q)->ownsSplines());
    const RouteEdge& c = t.network.edges()[2];
    EXPECT_EQ(c.from, p);
    EXPECT_EQ(c.to, r);
    EXPECT_NEAR(c.length, 2 * std::sqrt(250.0), 1e-9);
    EXPECT_NEAR(c.time, c.length / 10.0, 1e-9);
    EXPECT_EQ(c.spline, t.c);
    for (const Spline* s : t.network) {
        EXPECT_EQ(s->owner(), &t.network);  // listing in junctions does not re-point owners
    }
    EXPECT_EQ(t.network.nodePosition(-1).x, 0.0);
    t.network.position = Point3d(7, 7, 7);
    expectSame(t.network.nodePosition(3), {7, 7, 7});
    EXPECT_EQ(t.network.node(3), nullptr);
}

TEST(RouteGraph, ShortestRoutesByLengthAndByTime) {
    Triangle t;
    const auto byLength = t.network.shortestPath(t.at(P), t.at(R), false);
    ASSERT_NE(byLength, nullptr);
    expectPoints(*byLength, {P, Q, R});  // A then B, Q not doubled
    EXPECT_EQ(byLength->Name, QStringLiteral("Spline"));
    EXPECT_EQ(byLength->owner(), nullptr);
    EXPECT_FALSE(byLength->hasFlag(Flag::RoutePassed));

    const auto byTime = t.network.shortestPath(t.at(P), t.at(R), true);
    ASSERT_NE(byTime, nullptr);
    expectPoints(*byTime, {P, {-5, 15, 0}, R});

    // Against its direction a way is used reversed.
    t.network.addFlags(Flag::RoutePassed);
    const auto back = t.network.shortestPath(t.at(R), t.at(P), false);
    ASSERT_NE(back, nullptr);
    expectPoints(*back, {R, Q, P});
    EXPECT_TRUE(back->hasFlag(Flag::RoutePassed));
    expectPoints(*t.b, {Q, R});  // the network is not changed

    // A way with (almost) no speed counts as taking no time.
    Triangle still;
    still.a->setSpeed(0.0005);
    still.network.buildRouteGraph(false, 0.01);
    EXPECT_EQ(still.network.edges()[0].time, 0.0);
    const auto viaA = still.network.shortestPath(still.at(P), still.at(Q), true);
    ASSERT_NE(viaA, nullptr);
    expectPoints(*viaA, {P, Q});
}

TEST(RouteGraph, NoRoute) {
    Triangle t;
    addLine(t.network, {{50, 50, 0}, {60, 50, 0}}, "apart");
    t.network.buildRouteGraph(false, 0.01);
    ASSERT_EQ(t.network.nodeCount(), 5);
    const int p = t.at(P);
    struct Row {
        const char* name;
        int start, target;
    } rows[] = {
        {"start is target", p, p},
        {"unreachable", p, t.at({50, 50, 0})},
        {"start out of range", -1, p},
        {"target out of range", p, 5},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        EXPECT_EQ(t.network.shortestPath(r.start, r.target, false), nullptr);
    }
    Shape empty;
    EXPECT_EQ(empty.shortestPath(0, 1, false), nullptr);
}

TEST(RouteGraph, EndsMeetWithinTheTolerance) {
    struct Row {
        const char* name;
        Point3d secondStart;
        bool flat;
        int nodes;
    } rows[] = {
        {"0.005 apart", {10.005, 0, 0}, false, 3},
        {"0.02 apart", {10.02, 0, 0}, false, 4},
        {"height only, flat", {10, 0, 3}, true, 3},
        {"height only", {10, 0, 3}, false, 4},
    };
    for (const Row& r : rows) {
        SCOPED_TRACE(r.name);
        Shape network;
        addLine(network, {P, Q}, "first");
        addLine(network, {r.secondStart, {20, 0, 0}}, "second");
        network.buildRouteGraph(r.flat, 0.01);
        EXPECT_EQ(network.nodeCount(), r.nodes);
        EXPECT_EQ(network.edges().size(), 2);
    }
}

TEST(RouteGraph, ClosedSplinesStayOutOfTheGraph) {
    Triangle t;
    auto loop = std::make_unique<Spline>(unitSquare());
    loop->addFlags(Flag::RouteMark);
    Spline* closed = loop.get();
    t.network.addSpline(std::move(loop));
    t.network.buildRouteGraph(false, 0.01);
    EXPECT_TRUE(closed->hasFlag(Flag::RouteExcluded));
    EXPECT_FALSE(closed->hasFlag(Flag::RouteMark));
    EXPECT_EQ(closed->firstJunction, nullptr);
    EXPECT_EQ(closed->owner(), &t.network);
    EXPECT_EQ(t.network.edges().size(), 3);
    EXPECT_EQ(t.network.nodeCount(), 3);
}

TEST(RouteGraph, ParallelWaysFollowTheRelaxedEdge) {
    // The long way between P and Q is listed first; the route must be the
    // short one the search measured.
    Shape network;
    addLine(network, {P, {5, 5, 0}, Q}, "long");
    addLine(network, {P, Q}, "short");
    network.buildRouteGraph(false, 0.01);
    ASSERT_EQ(network.nodeCount(), 2);
    const auto route = network.shortestPath(0, 1, false);
    ASSERT_NE(route, nullptr);
    expectPoints(*route, {P, Q});
}

TEST(RouteGraph, AppendRouteEdge) {
    Triangle t;
    Shape* p = t.network.node(t.at(P));
    Shape* q = t.network.node(t.at(Q));
    Shape* r = t.network.node(t.at(R));
    Spline route;
    EXPECT_TRUE(route.appendRouteEdge(*q, *p));  // A, reversed
    EXPECT_FALSE(route.appendRouteEdge(*q, *q));
    EXPECT_TRUE(route.appendRouteEdge(*p, *r));  // C
    expectPoints(route, {Q, P, {-5, 15, 0}, R});
}

TEST(RouteGraph, RoutesBetweenPoints) {
    Triangle t;
    // Below half way along A its first junction counts, from half way on
    // its last.
    const auto fromP = t.network.shortestPathBetween({4, 1, 0}, {11, 6, 0}, false, false);
    ASSERT_NE(fromP, nullptr);
    expectPoints(*fromP, {P, Q, R});
    const auto fromQ = t.network.shortestPathBetween({6, -1, 0}, {11, 6, 0}, false, false);
    ASSERT_NE(fromQ, nullptr);
    expectPoints(*fromQ, {Q, R});
    // Both points near P's junction: no route.
    EXPECT_EQ(t.network.shortestPathBetween({4, 1, 0}, {1, -1, 0}, false, false), nullptr);

    Shape empty;
    EXPECT_EQ(empty.shortestPathBetween(P, Q, false, false), nullptr);
}

TEST(RouteGraph, NearestSplineSkipsExcludedOnes) {
    Triangle t;
    double param = -7;
    EXPECT_EQ(t.network.nearestSpline({5, 1, 0}, false, param), t.a);
    EXPECT_NEAR(param, 0.5, 1e-9);
    t.a->addFlags(Flag::RouteExcluded);
    EXPECT_EQ(t.network.nearestSpline({5, 1, 0}, false, param), t.b);
    t.network.setFlag(Flag::RouteExcluded, true);
    param = -7;
    EXPECT_EQ(t.network.nearestSpline({5, 1, 0}, false, param), nullptr);
    EXPECT_EQ(param, -7);
}

TEST(RouteGraph, TakeNearestEndTurnsTheSplineToThePoint) {
    Triangle t;
    Shape* q = t.network.node(t.at(Q));
    Shape* p = t.network.node(t.at(P));
    // A's last end and B's first end both lie at Q: A comes first.
    Spline* taken = q->takeNearestEnd({10, 0.5, 0});
    ASSERT_EQ(taken, t.a);
    EXPECT_TRUE(t.a->hasFlag(Flag::RouteExcluded));
    expectPoints(*t.a, {Q, P});
    EXPECT_EQ(t.a->firstJunction, q);
    EXPECT_EQ(q->Name, QStringLiteral("First Junction"));
    EXPECT_EQ(p->Name, QStringLiteral("Last Junction"));
    EXPECT_EQ(q->takeNearestEnd({10, 0.5, 0}), t.b);
    expectPoints(*t.b, {Q, R});  // its first end was the nearer
    EXPECT_EQ(q->takeNearestEnd({10, 0.5, 0}), nullptr);
}

TEST(RouteGraph, NearerJunction) {
    Shape network;
    Spline* a = addLine(network, {P, Q}, "A");
    EXPECT_EQ(a->nearerJunction(Q), nullptr);  // no graph yet
    network.buildRouteGraph(false, 0.01);
    // Q's junction lists only A, so the walk goes on from P's.
    Shape* first = a->firstJunction;
    EXPECT_EQ(a->nearerJunction(Q), first);
    EXPECT_TRUE(first->hasFlag(Flag::RouteExcluded));

    Triangle t;
    Shape* q = t.network.node(t.at(Q));
    EXPECT_EQ(t.a->nearerJunction({9, 0, 0}), q);
    EXPECT_EQ(t.a->nearerJunction({9, 0, 0}), t.network.node(t.at(P)));  // Q is walked
}

TEST(RouteGraph, WalkRouteReachesTheTarget) {
    Shape network;
    Spline* a = addLine(network, {P, Q}, "A");
    addLine(network, {Q, {20, 0, 0}}, "dead end");
    Spline* b = addLine(network, {Q, R}, "B");
    Spline* target = addLine(network, {R, {10, 20, 0}}, "T");
    network.buildRouteGraph(false, 0.01);
    a->addFlags(Flag::RouteExcluded);  // the walk starts on A
    {
        Shape route(Shape::Holding::Borrows);
        route.listSpline(a);
        ASSERT_TRUE(route.walkRoute({10, 15, 0}, target));
        ASSERT_EQ(route.count(), 3);
        EXPECT_EQ(route.spline(1), b);
        EXPECT_EQ(route.spline(2), target);
    }
    for (const Spline* s : network) {
        EXPECT_EQ(s->owner(), &network);
    }
    EXPECT_EQ(network.count(), 4);
}

TEST(RouteGraph, WalkRouteGivesUpAndTakesBackDeadEnds) {
    Shape network;
    Spline* a = addLine(network, {P, Q}, "A");
    addLine(network, {Q, {20, 0, 0}}, "dead end");
    addLine(network, {Q, R}, "B");
    Spline* island = addLine(network, {{50, 50, 0}, {60, 50, 0}}, "island");
    network.buildRouteGraph(false, 0.01);
    a->addFlags(Flag::RouteExcluded);
    Shape route(Shape::Holding::Borrows);
    route.listSpline(a);
    EXPECT_FALSE(route.walkRoute({55, 50, 0}, island));
    ASSERT_EQ(route.count(), 1);
    EXPECT_EQ(route.spline(0), a);

    Shape empty(Shape::Holding::Borrows);
    EXPECT_FALSE(empty.walkRoute(P, island));
    Shape owning;
    owning.addSpline(std::make_unique<Spline>(polyline({P, Q})));
    EXPECT_FALSE(owning.walkRoute(P, island));
    Shape loose(Shape::Holding::Borrows);
    Spline unconnected = polyline({P, Q});
    loose.listSpline(&unconnected);
    EXPECT_FALSE(loose.walkRoute(P, island));
}

TEST(RouteGraph, NoPointerOutlivesTheGraph) {
    Triangle t;
    // A way that becomes a loop loses its junctions at the next build, so
    // reversing it later touches nothing freed.
    t.c->Closed = true;
    t.network.buildRouteGraph(false, 0.01);
    EXPECT_EQ(t.c->firstJunction, nullptr);
    EXPECT_EQ(t.c->lastJunction, nullptr);
    t.c->reverse();

    // Taking a spline out drops the graph.
    ASSERT_GT(t.network.nodeCount(), 0);
    std::unique_ptr<Spline> taken = t.network.takeSpline(0);
    EXPECT_EQ(t.network.nodeCount(), 0);
    EXPECT_TRUE(t.network.edges().isEmpty());
    EXPECT_EQ(taken->firstJunction, nullptr);
    EXPECT_EQ(t.b->firstJunction, nullptr);
    taken->reverse();
    t.b->reverse();

    // Clearing and deleting drop it too.
    t.network.buildRouteGraph(false, 0.01);
    EXPECT_TRUE(t.network.deleteSpline(t.b));
    EXPECT_EQ(t.network.nodeCount(), 0);
    t.network.buildRouteGraph(false, 0.01);
    t.network.clear();
    EXPECT_EQ(t.network.nodeCount(), 0);

    // A route list being cleared leaves the network's junctions alone.
    Triangle u;
    {
        Shape list(Shape::Holding::Borrows);
        list.listSpline(u.a);
        list.clear();
    }
    EXPECT_NE(u.a->firstJunction, nullptr);
    u.network.deleteRouteNodes();
    EXPECT_EQ(u.a->firstJunction, nullptr);

    // Only the Shape holding a spline gives it junctions.
    Spline outsider = polyline({P, Q});
    outsider.connectJunctions(u.network, 0.01, false);
    EXPECT_EQ(outsider.firstJunction, nullptr);
    EXPECT_EQ(outsider.owner(), nullptr);
    Shape list(Shape::Holding::Borrows);
    list.listSpline(u.a);
    u.a->connectJunctions(list, 0.01, false);
    EXPECT_EQ(u.a->firstJunction, nullptr);
    EXPECT_EQ(u.a->owner(), &u.network);
}

namespace {
// A chain of n diamonds v0 ... vn along x, two ways between neighbours: a
// long one listed first and the straight one. The long ways are longer by
// halving amounts, so every improvement found at one diamond would run again
// through all the diamonds after it in a search that re-expands improved
// nodes: about 2^n expansions.
void addDiamondChain(Shape& network, int n) {
    for (int i = 0; i < n; ++i) {
        const Point3d from(10.0 * i, 0, 0), to(10.0 * (i + 1), 0, 0);
        const double extra = std::ldexp(1.0, n - i);
        const double half = (10.0 + extra) / 2.0;
        const double height = std::sqrt(half * half - 25.0);
        addLine(network, {from, from + Point3d(5, height, 0), to}, "long");
        addLine(network, {from, to}, "short");
    }
    network.buildRouteGraph(false, 0.01);
}
}  // namespace

TEST(RouteGraph, SearchWithinItsWorkLimit) {
    Shape network;
    addDiamondChain(network, 10);
    ASSERT_EQ(network.nodeCount(), 11);
    const auto route = network.shortestPath(0, 10, false);
    ASSERT_NE(route, nullptr);
    EXPECT_EQ(route->count(), 11);
    EXPECT_NEAR(route->length(), 100.0, 1e-9);

    // Settling v10 takes the edges of v0 ... v9 first: 2 + 9 * 4 relaxations.
    RouteSearch search(network.edges(), network.nodeCount(), false, 37);
    search.run(0, 10);
    EXPECT_TRUE(search.exhausted());
    EXPECT_TRUE(search.routeEdges().empty());
    RouteSearch enough(network.edges(), network.nodeCount(), false, 38);
    enough.run(0, 10);
    EXPECT_FALSE(enough.exhausted());
    EXPECT_EQ(enough.routeEdges().size(), 10u);
    EXPECT_NEAR(enough.state(10).distance, 100.0, 1e-9);
}

TEST(RouteGraph, ExhaustedSearchGivesNoRoute) {
    // A chain that a re-expanding search could not finish within the default
    // limit is answered.
    Shape chain;
    addDiamondChain(chain, 22);
    const auto route = chain.shortestPath(0, 22, false);
    ASSERT_NE(route, nullptr);
    EXPECT_NEAR(route->length(), 220.0, 1e-9);

    // A grid whose far corner needs more relaxations than the limit allows.
    const JitteredGrid grid(12, 7);
    const int start = grid.nodeAt(grid.at(0, 0));
    const int target = grid.nodeAt(grid.at(11, 11));
    RouteSearch search(grid.network.edges(), grid.network.nodeCount(), false, 200);
    search.run(start, target);
    EXPECT_TRUE(search.exhausted());
    EXPECT_FALSE(search.state(target).reached);
    EXPECT_TRUE(search.routeEdges().empty());
}

TEST(RouteGraph, EqualRoutesKeepTheFirstInEdgeOrder) {
    // Two ways of equal length between the same junctions, and two equally
    // long routes round a square: the way listed first is taken.
    Shape parallel;
    addLine(parallel, {P, {5, 5, 0}, Q}, "upper");
    addLine(parallel, {P, {5, -5, 0}, Q}, "lower");
    parallel.buildRouteGraph(false, 0.01);
    const auto upper = parallel.shortestPath(0, 1, false);
    ASSERT_NE(upper, nullptr);
    expectPoints(*upper, {P, {5, 5, 0}, Q});

    Shape square;
    const Point3d S(0, 10, 0);
    addLine(square, {P, Q}, "P-Q");
    addLine(square, {P, S}, "P-S");
    addLine(square, {S, R}, "S-R");
    addLine(square, {Q, R}, "Q-R");
    square.buildRouteGraph(false, 0.01);
    int p = -1, r = -1;
    for (int i = 0; i < square.nodeCount(); ++i) {
        if ((square.nodePosition(i) - P).length() < 1e-9)
            p = i;
        if ((square.nodePosition(i) - R).length() < 1e-9)
            r = i;
    }
    const auto viaQ = square.shortestPath(p, r, false);
    ASSERT_NE(viaQ, nullptr);
    expectPoints(*viaQ, {P, Q, R});
}

namespace {
// Distances from `start` by a plain Dijkstra over the grid's ways (junctions
// by grid index), each way measured by its own length, scanning every
// junction for the nearest.
std::vector<double> plainDijkstra(const JitteredGrid& grid, int start) {
    const int n = grid.size * grid.size;
    std::map<std::pair<double, double>, int> byPlace;
    for (int k = 0; k < n; ++k)
        byPlace[{grid.junctions[static_cast<size_t>(k)].x,
                 grid.junctions[static_cast<size_t>(k)].y}] = k;
    const auto index = [&](const Point3d& p) { return byPlace.at({p.x, p.y}); };
    std::vector<std::vector<std::pair<int, double>>> ways(static_cast<size_t>(n));
    for (const Spline* s : grid.network) {
        const int a = index(s->firstPoint());
        const int b = index(s->lastPoint());
        ways[static_cast<size_t>(a)].push_back({b, s->length()});
        ways[static_cast<size_t>(b)].push_back({a, s->length()});
    }
    std::vector<double> distance(static_cast<size_t>(n), HUGE_VAL);
    std::vector<bool> done(static_cast<size_t>(n), false);
    distance[static_cast<size_t>(start)] = 0;
    for (;;) {
        int u = -1;
        for (int k = 0; k < n; ++k) {
            if (!done[static_cast<size_t>(k)] &&
                (u < 0 || distance[static_cast<size_t>(k)] < distance[static_cast<size_t>(u)]))
                u = k;
        }
        if (u < 0 || distance[static_cast<size_t>(u)] == HUGE_VAL)
            return distance;
        done[static_cast<size_t>(u)] = true;
        for (const auto& [v, length] : ways[static_cast<size_t>(u)]) {
            const double x = distance[static_cast<size_t>(u)] + length;
            if (x < distance[static_cast<size_t>(v)])
                distance[static_cast<size_t>(v)] = x;
        }
    }
}
}  // namespace

TEST(RouteGraph, JitteredGridsMatchAPlainDijkstra) {
    // 17 x 17 was beyond the depth-first search's limit; 64 x 64 is the
    // largest network the search is meant to answer promptly.
    for (int size : {8, 17, 64}) {
        SCOPED_TRACE(size);
        const JitteredGrid grid(size, 1000u + static_cast<unsigned>(size));
        ASSERT_EQ(grid.network.nodeCount(), size * size);
        const int last = size - 1;
        const std::pair<int, int> ends[][2] = {{{0, 0}, {last, last}}, {{size / 2, 1}, {1, last}}};
        for (const auto& e : ends) {
            const int from = e[0].first * size + e[0].second;
            const int to = e[1].first * size + e[1].second;
            const double expected = plainDijkstra(grid, from)[static_cast<size_t>(to)];
            const auto route = grid.network.shortestPath(
                grid.nodeAt(grid.junctions[static_cast<size_t>(from)]),
                grid.nodeAt(grid.junctions[static_cast<size_t>(to)]), false);
            ASSERT_NE(route, nullptr);
            EXPECT_NEAR(route->updateLengths(), expected, 1e-9 * expected);
            expectNear(route->firstPoint(), grid.junctions[static_cast<size_t>(from)], 1e-12);
            expectNear(route->lastPoint(), grid.junctions[static_cast<size_t>(to)], 1e-12);
        }
    }
}

TEST(RouteGraph, NodesOutsideTheGraphReachNothing) {
    Shape network;
    addDiamondChain(network, 2);
    const int n = network.nodeCount();
    const struct {
        int start, target;
    } cases[] = {{-1, 2}, {n, 0}, {0, n}, {0, -3}, {n + 5, n + 5}};
    for (const auto& c : cases) {
        RouteSearch search(network.edges(), n, false);
        search.run(c.start, c.target);
        EXPECT_FALSE(search.exhausted());
        EXPECT_TRUE(search.routeEdges().empty()) << c.start << " -> " << c.target;
        const bool startInside = c.start >= 0 && c.start < n;
        for (int node = 0; node < n && !startInside; ++node)
            EXPECT_FALSE(search.state(node).reached) << node;
    }
    RouteSearch search(network.edges(), n, false);
    search.init(0, 2);
    search.relaxFrom(n);
    search.relaxEdge(0, -1, 1);
    search.relaxEdge(network.edges().size(), 0, 1);
    EXPECT_FALSE(search.state(1).reached);
}
