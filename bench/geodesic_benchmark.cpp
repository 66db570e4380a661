// One call of the fixed-ellipsoid inverse and direct geodesics on fixed lines,
// from a few metres (the terrain mesh's neighbouring grid points) to nearly
// antipodal points, where the iteration needs the most passes, and to lines
// so near the antipode that it refuses them. With GeographicLib installed
// (KALDER_BENCHMARKS=1 scripts/install-deps) its inverse on the same
// ellipsoid is the floor of the inverse (geodesic_peer_floor.cpp).
#include <benchmark/benchmark.h>

#include <iterator>

#include "bench/benchmark_floor.h"
#include "bench/geodesic_lines.h"
#include "geodesy/geodesics/fixed_geodesics.h"

const char* const kBenchmarkFloor = "GeographicLib, for the inverse";

namespace {

void VincentyInverse(benchmark::State& state) {
    const GeodesicLine& line = kLines[state.range(0)];
    state.SetLabel(line.name);
    const Point3d p1 = geodesicPoint(line.lat1, line.lon1);
    const Point3d p2 = geodesicPoint(line.lat2, line.lon2);
    for (auto _ : state) {
        double azimuth = 0.0;
        benchmark::DoNotOptimize(vincentyInverse(p1, p2, &azimuth));
        benchmark::DoNotOptimize(azimuth);
    }
}

void VincentyDirect(benchmark::State& state) {
    const GeodesicLine& line = kLines[state.range(0)];
    state.SetLabel(line.name);
    const Point3d p1 = geodesicPoint(line.lat1, line.lon1);
    double azimuth = 0.0;
    const double distance = vincentyInverse(p1, geodesicPoint(line.lat2, line.lon2), &azimuth);
    for (auto _ : state) {
        benchmark::DoNotOptimize(vincentyDirect(p1, distance, azimuth));
    }
}

}  // namespace

// The argument is a line's number, not a size: named, it stays out of the
// growth table.
BENCHMARK(VincentyInverse)->DenseRange(0, std::size(kLines) - 1)->ArgName("line");
// The refused lines have no direct problem to solve.
BENCHMARK(VincentyDirect)->DenseRange(0, kSettlingLines - 1)->ArgName("line");
