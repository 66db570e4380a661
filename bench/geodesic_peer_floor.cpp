// GeographicLib's inverse geodesic on the fixed ellipsoid, the floor of
// VincentyInverse on the same lines (built only when GeographicLib is found).
#include <benchmark/benchmark.h>
#include <GeographicLib/Geodesic.hpp>

#include <iterator>

#include "bench/geodesic_lines.h"

namespace {

void VincentyInverseFloor(benchmark::State& state) {
    const GeodesicLine& line = kLines[state.range(0)];
    state.SetLabel(line.name);
    const GeographicLib::Geodesic ellipsoid(6378138.12, 0.003352814);
    for (auto _ : state) {
        double distance = 0.0, azimuth1 = 0.0, azimuth2 = 0.0;
        ellipsoid.Inverse(line.lat1, line.lon1, line.lat2, line.lon2, distance, azimuth1, azimuth2);
        benchmark::DoNotOptimize(distance);
        benchmark::DoNotOptimize(azimuth1);
    }
}

}  // namespace

BENCHMARK(VincentyInverseFloor)->DenseRange(0, std::size(kLines) - 1)->ArgName("line");
