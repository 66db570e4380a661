// One call of the fixed-ellipsoid inverse and direct geodesics on fixed lines,
// from a few metres (the terrain mesh's neighbouring grid points) to nearly
// antipodal points, where the iteration needs the most passes.
#include <benchmark/benchmark.h>

#include <cmath>
#include <iterator>

#include "geodesy/fixed_geodesics.h"

namespace {

constexpr double kDeg = M_PI / 180.0;

struct Line {
    const char* name;
    double lat1, lon1, lat2, lon2;
};

const Line kLines[] = {
    {"100 m", 0.0, 37.0, -0.00089062992215, 36.99984400921532},
    {"12 km", 55.0, 37.0, 55.1, 37.1},
    {"4395 km", 29.551643686, 133.189161707, 31.573292957, 179.279230605},
    {"nearly antipodal", 0.0, 0.0, 0.5, 179.5},
};

Point3d at(double latitude, double longitude) {
    return {longitude * kDeg, latitude * kDeg, 0.0};
}

void VincentyInverse(benchmark::State& state) {
    const Line& line = kLines[state.range(0)];
    state.SetLabel(line.name);
    const Point3d p1 = at(line.lat1, line.lon1);
    const Point3d p2 = at(line.lat2, line.lon2);
    for (auto _ : state) {
        double azimuth = 0.0;
        benchmark::DoNotOptimize(vincentyInverse(p1, p2, &azimuth));
        benchmark::DoNotOptimize(azimuth);
    }
}

void VincentyDirect(benchmark::State& state) {
    const Line& line = kLines[state.range(0)];
    state.SetLabel(line.name);
    const Point3d p1 = at(line.lat1, line.lon1);
    double azimuth = 0.0;
    const double distance = vincentyInverse(p1, at(line.lat2, line.lon2), &azimuth);
    for (auto _ : state) {
        benchmark::DoNotOptimize(vincentyDirect(p1, distance, azimuth));
    }
}

}  // namespace

BENCHMARK(VincentyInverse)->DenseRange(0, std::size(kLines) - 1);
BENCHMARK(VincentyDirect)->DenseRange(0, std::size(kLines) - 1);
BENCHMARK_MAIN();
