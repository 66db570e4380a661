// The bst library's Delaunay triangulation beside Triangle's on the same
// points: uniform random points (1,000, 4,000 and 16,000) and points on an
// ellipse with semi-axes 1000 and 600 at jittered angles (2,500 and 16,000),
// where every triangle is a sliver. The aims: 16,000 uniform points within
// 10x Triangle, and time growing at most as n^1.2 from 1,000 to 16,000.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bench/benchmark_floor.h"
#include "bench/triangle_direct.h"
#include "extensions/geometry/bst/bst_delaunay.h"

const char* const kBenchmarkFloor = "Triangle";

namespace {

std::vector<Point3d> uniformPoints(int n) {
    std::mt19937 random(static_cast<unsigned>(n));
    std::uniform_real_distribution<double> coordinate(0, 1000);
    std::vector<Point3d> points;
    for (int i = 0; i < n; ++i)
        points.emplace_back(coordinate(random), coordinate(random), 0);
    return points;
}

// Point i at angle 2 pi (i + 0.2 + 0.6 u) / n, u uniform in [0, 1).
std::vector<Point3d> ellipsePoints(int n) {
    std::mt19937 random(static_cast<unsigned>(n));
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Point3d> points;
    for (int i = 0; i < n; ++i) {
        const double angle = 2 * M_PI * (i + 0.2 + 0.6 * unit(random)) / n;
        points.emplace_back(1000 * std::cos(angle), 600 * std::sin(angle), 0);
    }
    return points;
}

void bst(benchmark::State& state, const std::vector<Point3d>& input) {
    std::vector<std::unique_ptr<bstPoint>> points;
    bstPointRing ring;
    for (const Point3d& p : input) {
        points.push_back(std::make_unique<bstPoint>(p, static_cast<int>(points.size())));
        ring.insert(points.back().get());
    }
    int triangles = 0;
    for (auto _ : state)
        triangles = triangulateDelaunay(ring)->count();
    state.counters["triangles"] = triangles;
}

void triangleRun(benchmark::State& state, const std::vector<Point3d>& input) {
    std::vector<double> xy, heights;
    for (const Point3d& p : input) {
        xy.push_back(p.x);
        xy.push_back(p.y);
        heights.push_back(p.z);
    }
    int triangles = 0;
    for (auto _ : state) {
        DirectTriangulation out;
        triangulateDirectly(xy, heights, "zQ", out);
        triangles = out.triangleCount;
    }
    state.counters["triangles"] = triangles;
}

void Uniform(benchmark::State& state) {
    bst(state, uniformPoints(static_cast<int>(state.range(0))));
}

void UniformFloor(benchmark::State& state) {
    triangleRun(state, uniformPoints(static_cast<int>(state.range(0))));
}

void Ellipse(benchmark::State& state) {
    bst(state, ellipsePoints(static_cast<int>(state.range(0))));
}

void EllipseFloor(benchmark::State& state) {
    triangleRun(state, ellipsePoints(static_cast<int>(state.range(0))));
}

}  // namespace

BENCHMARK(Uniform)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(UniformFloor)->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(Ellipse)->Arg(2500)->Arg(16000)->Unit(benchmark::kMillisecond);
BENCHMARK(EllipseFloor)->Arg(2500)->Arg(16000)->Unit(benchmark::kMillisecond);
