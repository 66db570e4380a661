// The bst library's Delaunay triangulation beside Triangle's on the same
// points, on layouts that stress a search for third points in different
// ways (tests/extensions/geometry/bst/delaunay_layouts.h): uniform points,
// ten tight clusters, points on a circle (rounded, so nearly cocircular), a
// square integer grid (every cell cocircular), a near-collinear strip and a
// line with one point on each side; and points on an ellipse at jittered
// angles, where every triangle is a sliver. Sizes 1,000 to 64,000 (16,000
// for the strip). The aims: within 10x Triangle on every layout, and time
// growing at most as n^1.2.
#include <benchmark/benchmark.h>

#include <cmath>
#include <memory>
#include <random>
#include <vector>

#include "bench/benchmark_floor.h"
#include "bench/triangle_direct.h"
#include "extensions/geometry/bst/bst_delaunay.h"
#include "geometry/math/angles.h"
#include "tests/extensions/geometry/bst/delaunay_layouts.h"

const char* const kBenchmarkFloor = "Triangle";

namespace {

using namespace bsttest;

// Point i at angle 2 pi (i + 0.2 + 0.6 u) / n, u uniform in [0, 1).
std::vector<Point3d> ellipsePoints(int n) {
    std::mt19937 random(static_cast<unsigned>(n));
    std::uniform_real_distribution<double> unit(0, 1);
    std::vector<Point3d> points;
    for (int i = 0; i < n; ++i) {
        const double angle = Angle::kTwoPi * (i + 0.2 + 0.6 * unit(random)) / n;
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

// Ours on a layout of state.range(0) points, or its floor (Triangle).
void Delaunay(benchmark::State& state, std::vector<Point3d> (*layout)(int), bool floor) {
    const std::vector<Point3d> points = layout(static_cast<int>(state.range(0)));
    if (floor)
        triangleRun(state, points);
    else
        bst(state, points);
}

std::vector<Point3d> uniform(int n) {
    return uniformLayout(n, static_cast<unsigned>(n));
}

std::vector<Point3d> clustered(int n) {
    return clusteredLayout(n, static_cast<unsigned>(n));
}

std::vector<Point3d> nearCollinear(int n) {
    return nearCollinearLayout(n, static_cast<unsigned>(n));
}

void upTo64k(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(4000)->Arg(16000)->Arg(64000)->Unit(benchmark::kMillisecond);
}

void upTo16k(benchmark::internal::Benchmark* b) {
    b->Arg(1000)->Arg(4000)->Arg(16000)->Unit(benchmark::kMillisecond);
}

}  // namespace

BENCHMARK_CAPTURE(Delaunay, Uniform, uniform, false)->Apply(upTo64k);
BENCHMARK_CAPTURE(Delaunay, UniformFloor, uniform, true)->Apply(upTo64k);
BENCHMARK_CAPTURE(Delaunay, Clustered, clustered, false)->Apply(upTo64k);
BENCHMARK_CAPTURE(Delaunay, ClusteredFloor, clustered, true)->Apply(upTo64k);
BENCHMARK_CAPTURE(Delaunay, Circle, circleLayout, false)->Apply(upTo64k);
BENCHMARK_CAPTURE(Delaunay, CircleFloor, circleLayout, true)->Apply(upTo64k);
BENCHMARK_CAPTURE(Delaunay, Grid, squareGridLayout, false)->Apply(upTo64k);
BENCHMARK_CAPTURE(Delaunay, GridFloor, squareGridLayout, true)->Apply(upTo64k);
BENCHMARK_CAPTURE(Delaunay, NearCollinear, nearCollinear, false)->Apply(upTo16k);
BENCHMARK_CAPTURE(Delaunay, NearCollinearFloor, nearCollinear, true)->Apply(upTo16k);
BENCHMARK_CAPTURE(Delaunay, LinePlusTwo, linePlusTwoLayout, false)->Apply(upTo64k);
BENCHMARK_CAPTURE(Delaunay, LinePlusTwoFloor, linePlusTwoLayout, true)->Apply(upTo64k);
BENCHMARK_CAPTURE(Delaunay, Ellipse, ellipsePoints, false)->Apply(upTo64k);
BENCHMARK_CAPTURE(Delaunay, EllipseFloor, ellipsePoints, true)->Apply(upTo64k);
