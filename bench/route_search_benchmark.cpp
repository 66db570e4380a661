// Shortest routes across jittered grids of 16 x 16, 32 x 32 and 64 x 64
// junctions: the time of one query from a corner to the opposite corner,
// which settles nearly every junction, beside a plain Dijkstra search (a
// binary heap over an adjacency list of the same junctions and way lengths)
// that returns the junctions of the route.
#include <benchmark/benchmark.h>

#include <cmath>
#include <functional>
#include <limits>
#include <map>
#include <queue>
#include <utility>
#include <vector>

#include "bench/benchmark_floor.h"
#include "tests/geometry/shape/route_grid.h"

const char* const kBenchmarkFloor = "a plain Dijkstra search over the same junctions";

namespace {

// One grid per size, built once: building the graph is not what is measured.
const JitteredGrid& grid(int size) {
    static std::map<int, std::unique_ptr<JitteredGrid>> grids;
    auto& g = grids[size];
    if (!g)
        g = std::make_unique<JitteredGrid>(size, 33u);
    return *g;
}

struct Edge {
    int to;
    double length;
};

// The grid's ways as an adjacency list over junction indices (i * size + j),
// each way's length that of its spline, usable in both directions.
std::vector<std::vector<Edge>> adjacency(const JitteredGrid& g) {
    std::map<std::pair<double, double>, int> junction;
    for (int k = 0; k < static_cast<int>(g.junctions.size()); ++k)
        junction[{g.junctions[k].x, g.junctions[k].y}] = k;
    std::vector<std::vector<Edge>> edges(g.junctions.size());
    for (const Spline* way : g.network.splines()) {
        const int a = junction.at({way->firstPoint().x, way->firstPoint().y});
        const int b = junction.at({way->lastPoint().x, way->lastPoint().y});
        edges[a].push_back({b, way->length()});
        edges[b].push_back({a, way->length()});
    }
    return edges;
}

struct Route {
    std::vector<int> junctions;  // target first; empty when there is no route
    double length = 0.0;
};

Route dijkstra(const std::vector<std::vector<Edge>>& edges, int start, int target) {
    std::vector<double> distance(edges.size(), std::numeric_limits<double>::infinity());
    std::vector<int> previous(edges.size(), -1);
    using Entry = std::pair<double, int>;
    std::priority_queue<Entry, std::vector<Entry>, std::greater<Entry>> open;
    distance[start] = 0.0;
    open.push({0.0, start});
    while (!open.empty()) {
        const auto [d, node] = open.top();
        open.pop();
        if (node == target)
            break;
        if (d > distance[node])
            continue;
        for (const Edge& edge : edges[node]) {
            if (d + edge.length < distance[edge.to]) {
                distance[edge.to] = d + edge.length;
                previous[edge.to] = node;
                open.push({distance[edge.to], edge.to});
            }
        }
    }
    Route route;
    for (int node = target; node != -1 && previous[target] != -1; node = previous[node])
        route.junctions.push_back(node);
    route.length = distance[target];
    return route;
}

void ShortestPathAcrossGrid(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const JitteredGrid& g = grid(size);
    const int start = g.nodeAt(g.at(0, 0));
    const int target = g.nodeAt(g.at(size - 1, size - 1));
    for (auto _ : state) {
        auto route = g.network.shortestPath(start, target, false);
        if (!route)
            state.SkipWithError("no route");
        benchmark::DoNotOptimize(route);
    }
    state.counters["junctions"] = size * size;
}

void ShortestPathAcrossGridFloor(benchmark::State& state) {
    const int size = static_cast<int>(state.range(0));
    const JitteredGrid& g = grid(size);
    const std::vector<std::vector<Edge>> edges = adjacency(g);
    // The floor must find the route ours finds, or the comparison is void.
    const double ours =
        g.network.shortestPath(g.nodeAt(g.at(0, 0)), g.nodeAt(g.at(size - 1, size - 1)), false)
            ->length();
    if (std::fabs(dijkstra(edges, 0, size * size - 1).length - ours) > 1e-9 * ours)
        state.SkipWithError("the floor's route is not as long as ours");
    for (auto _ : state) {
        Route route = dijkstra(edges, 0, size * size - 1);
        if (route.junctions.empty())
            state.SkipWithError("no route");
        benchmark::DoNotOptimize(route);
    }
    state.counters["junctions"] = size * size;
}

}  // namespace

BENCHMARK(ShortestPathAcrossGrid)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK(ShortestPathAcrossGridFloor)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
