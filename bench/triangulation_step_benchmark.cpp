// The triangulation step of the later rtg on 1,000,000 grid points: our
// record in, the guarded Triangle call and the record out, with the height
// pass under an angle limit, beside Triangle called directly with the same
// switch text. Argument: the smallest angle (0 for none).
#include <benchmark/benchmark.h>

#include <cmath>
#include <random>
#include <string>
#include <vector>

#include "bench/benchmark_floor.h"
#include "bench/triangle_direct.h"
#include "plugin/triangle_adapter.h"

const char* const kBenchmarkFloor = "Triangle";

namespace {

// A 1000 x 1000 grid, jittered so that no four points are on one circle,
// with rolling heights; both sides triangulate the very same points.
const TriangulationRecord& gridRecord() {
    static const TriangulationRecord made = [] {
        TriangulationRecord record;
        std::mt19937 random(11);
        std::uniform_real_distribution<double> jitter(-0.3, 0.3);
        for (int row = 0; row < 1000; ++row) {
            for (int column = 0; column < 1000; ++column) {
                // Single precision, as the direct call reads the points.
                const float x = static_cast<float>(column + jitter(random));
                const float y = static_cast<float>(row + jitter(random));
                const float z = static_cast<float>(0.01 * x + 5.0 * std::sin(0.05 * y));
                record.points.push_back({x, y, z});
            }
        }
        return record;
    }();
    return made;
}

TriangleSwitches laterSwitches(int angle) {
    TriangleSwitches switches;
    switches.decimals = 3;
    switches.planarFirst = true;
    switches.minAngle = angle;
    return switches;
}

void TriangulationStep(benchmark::State& state) {
    const TriangleSwitches switches = laterSwitches(static_cast<int>(state.range(0)));
    size_t triangles = 0;
    for (auto _ : state) {
        TriangulationRecord output;
        if (!runTriangle(switches, gridRecord(), output))
            state.SkipWithError("refused");
        triangles = output.triangles.size();
        benchmark::DoNotOptimize(output.triangles.data());
    }
    state.counters["triangles"] = static_cast<double>(triangles);
}

void TriangulationStepFloor(benchmark::State& state) {
    const std::string text = triangleSwitchText(laterSwitches(static_cast<int>(state.range(0))));
    std::vector<float> xyz;
    for (const TriangulationPoint& p : gridRecord().points) {
        xyz.push_back(static_cast<float>(p.x));
        xyz.push_back(static_cast<float>(p.y));
        xyz.push_back(static_cast<float>(p.z));
    }
    int triangles = 0;
    for (auto _ : state) {
        DirectTriangulation out;
        triangulateDirectly(xyz, text.c_str(), out);
        triangles = out.triangleCount;
        benchmark::DoNotOptimize(out.triangles);
    }
    state.counters["triangles"] = triangles;
}

}  // namespace

BENCHMARK(TriangulationStep)->Arg(0)->Arg(25)->Unit(benchmark::kMillisecond);
BENCHMARK(TriangulationStepFloor)->Arg(0)->Arg(25)->Unit(benchmark::kMillisecond);
