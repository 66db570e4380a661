// Knots every step along a road 1 km long (62,500, 250,000 and 1,000,000
// knots made) and every segment of it cut into equal pieces, beside the
// floor of building as many corner knots one after another and measuring
// them once. The road is a gentle S of 1,024 segments about 1 m long; the
// same S of two curved segments 500 m long shows what measuring the rest of
// a long curved segment after every cut costs (the cut knots and lengths
// are those of inserting one by one, which measured it too), and a straight
// 1 km line the least a walk costs. The growth printed at the end is the
// exponent of the time in the knot count. Built for the first builds and,
// as later_spline_edit_benchmark, for the later ones with their own modes.
#include <benchmark/benchmark.h>

#include <cmath>

#include <QVector>

#include "bench/benchmark_floor.h"
#include "geometry/spline/spline.h"

const char* const kBenchmarkFloor = "corner knots built one by one";

namespace {
// A gentle S of three smooth knots, 1 km from end to end.
Spline road() {
    Spline s;
    const auto knot = [&](double x, double y, double dx, double dy) {
        s.insertKnot(Knot(Point3d(x, y, 0), Point3d(x - dx, y - dy, 0), Point3d(x + dx, y + dy, 0),
                          static_cast<int>(Knot::Aligned)));
    };
    knot(0, 0, 150, 40);
    knot(500, 60, 170, 0);
    knot(1000, 0, 150, -40);
    s.updateLengths();
    return s;
}

// The same road cut into `pieces` segments of equal length.
Spline cutRoad(int pieces) {
    Spline s = road();
    s.subdivide(pieces / 2);
    return s;
}

double stepFor(const Spline& s, benchmark::State& state) {
    return s.length() / static_cast<double>(state.range(0));
}

void walkEvery(benchmark::State& state, const Spline& base) {
    const double step = stepFor(base, state);
    int knots = 0;
    for (auto _ : state) {
        Spline s = base;
        s.insertKnotsEvery(step, false);
        knots = s.count();
        benchmark::DoNotOptimize(s);
    }
    state.counters["knots"] = knots;
}

void InsertKnotsEvery(benchmark::State& state) {
    walkEvery(state, cutRoad(1024));
}

void InsertKnotsEveryOnLongCurves(benchmark::State& state) {
    walkEvery(state, road());
}

void InsertKnotsEveryOnALine(benchmark::State& state) {
    walkEvery(state, Spline(QVector<Point3d>{{0, 0, 0}, {1000, 0, 0}}));
}

void Subdivide(benchmark::State& state) {
    const Spline base = cutRoad(16);
    const int n = static_cast<int>(state.range(0) / base.count());
    int knots = 0;
    for (auto _ : state) {
        Spline s = base;
        s.subdivide(n);
        knots = s.count();
        benchmark::DoNotOptimize(s);
    }
    state.counters["knots"] = knots;
}

// The floor: as many corner knots along the road's chord, added one after
// another and measured once.
void FloorOfKnots(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    for (auto _ : state) {
        Spline s;
        for (int i = 0; i <= n; ++i) {
            s.addPoint(1000.0 * i / n, 0.0, 0.0);
        }
        s.updateLengths();
        benchmark::DoNotOptimize(s);
    }
    state.counters["knots"] = n + 1;
}
void InsertKnotsEveryFloor(benchmark::State& state) {
    FloorOfKnots(state);
}
void InsertKnotsEveryOnLongCurvesFloor(benchmark::State& state) {
    FloorOfKnots(state);
}
void InsertKnotsEveryOnALineFloor(benchmark::State& state) {
    FloorOfKnots(state);
}
void SubdivideFloor(benchmark::State& state) {
    FloorOfKnots(state);
}

#if KALDER_GENERATION >= 4
void InsertKnotsEveryLater(benchmark::State& state, bool anchored, bool halving) {
    const Spline base = cutRoad(1024);
    const double step = stepFor(base, state) * (halving ? 2.0 : 1.0);
    int knots = 0;
    for (auto _ : state) {
        Spline s = base;
        s.insertKnotsEvery(step, anchored, halving);
        knots = s.count();
        benchmark::DoNotOptimize(s);
    }
    state.counters["knots"] = knots;
}
void InsertKnotsEveryStepping(benchmark::State& state) {
    InsertKnotsEveryLater(state, false, false);
}
void InsertKnotsEveryAnchored(benchmark::State& state) {
    InsertKnotsEveryLater(state, true, false);
}
void InsertKnotsEveryHalving(benchmark::State& state) {
    InsertKnotsEveryLater(state, false, true);
}
void InsertKnotsEverySteppingFloor(benchmark::State& state) {
    FloorOfKnots(state);
}
void InsertKnotsEveryAnchoredFloor(benchmark::State& state) {
    FloorOfKnots(state);
}
void InsertKnotsEveryHalvingFloor(benchmark::State& state) {
    FloorOfKnots(state);
}
#endif

}  // namespace

#define KNOT_COUNTS ->Arg(62500)->Arg(250000)->Arg(1000000)->Unit(benchmark::kMillisecond)
BENCHMARK(InsertKnotsEvery) KNOT_COUNTS;
BENCHMARK(InsertKnotsEveryFloor) KNOT_COUNTS;
BENCHMARK(InsertKnotsEveryOnLongCurves) KNOT_COUNTS;
BENCHMARK(InsertKnotsEveryOnLongCurvesFloor) KNOT_COUNTS;
BENCHMARK(InsertKnotsEveryOnALine) KNOT_COUNTS;
BENCHMARK(InsertKnotsEveryOnALineFloor) KNOT_COUNTS;
BENCHMARK(Subdivide) KNOT_COUNTS;
BENCHMARK(SubdivideFloor) KNOT_COUNTS;
#if KALDER_GENERATION >= 4
BENCHMARK(InsertKnotsEveryStepping) KNOT_COUNTS;
BENCHMARK(InsertKnotsEverySteppingFloor) KNOT_COUNTS;
BENCHMARK(InsertKnotsEveryAnchored) KNOT_COUNTS;
BENCHMARK(InsertKnotsEveryAnchoredFloor) KNOT_COUNTS;
BENCHMARK(InsertKnotsEveryHalving) KNOT_COUNTS;
BENCHMARK(InsertKnotsEveryHalvingFloor) KNOT_COUNTS;
#endif
