// Shortest routes across jittered grids of 16 x 16, 32 x 32 and 64 x 64
// junctions: the time of one query from a corner to the opposite corner,
// which settles nearly every junction.
#include <benchmark/benchmark.h>

#include <map>

#include "tests/geometry/shape/route_grid.h"

namespace {

// One grid per size, built once: building the graph is not what is measured.
const JitteredGrid& grid(int size) {
    static std::map<int, std::unique_ptr<JitteredGrid>> grids;
    auto& g = grids[size];
    if (!g)
        g = std::make_unique<JitteredGrid>(size, 33u);
    return *g;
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

}  // namespace

BENCHMARK(ShortestPathAcrossGrid)->Arg(16)->Arg(32)->Arg(64)->Unit(benchmark::kMillisecond);
BENCHMARK_MAIN();
