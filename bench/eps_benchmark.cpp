// Reading EPS files of many two-knot subpaths that all start at one point and
// differ in length, beside the same subpaths with starts of their own (the
// floor: no subpath shares the duplicate index's neighbourhood with another).
// Run at 10,000 and 100,000 subpaths: linear reading takes ten times as long
// at the second, an exponent of log10(t100000 / t10000) = 1. The kept splines
// take some 900 bytes each, so the larger drawing outgrows the last-level
// cache and even a linear reader's exponent lies above 1 (the floor's too).
// The larger size runs only a few iterations, and one run's exponent moves by
// a few hundredths with the machine's load: compare runs with
// --benchmark_repetitions=5 (the medians are compared), on a shared machine
// pinned to one processor (taskset -c N).
#include <benchmark/benchmark.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include "bench/benchmark_floor.h"
#include "geometry/shape/shape.h"

const char* const kBenchmarkFloor = "the same subpaths with starts of their own";

namespace {

// The EPS text of `count` subpaths, each a line from its start to an end
// 0.003 further out than the one before; `sharedStart` puts every start at
// the origin, otherwise starts are 10 apart.
QByteArray drawing(int count, bool sharedStart) {
    QByteArray text = "%!PS-Adobe-3.0\n%%EndSetup\n";
    for (int i = 0; i < count; ++i) {
        const double start = sharedStart ? 0.0 : 10.0 * i;
        text += QByteArray::number(start, 'f', 3) + " 0 m\n" +
                QByteArray::number(start + 1.0 + 0.003 * i, 'f', 3) + " 5 l\n";
    }
    return text;
}

void readFile(benchmark::State& state, bool sharedStart) {
    const int count = static_cast<int>(state.range(0));
    QTemporaryDir dir;
    const QString path = QDir(dir.path()).filePath(QStringLiteral("subpaths.eps"));
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(drawing(count, sharedStart)) < 0) {
        state.SkipWithError("cannot write the EPS file");
        return;
    }
    file.close();
    int kept = 0;
    for (auto _ : state) {
        Shape shape;
        shape.loadEps(path);
        kept = shape.count();
    }
    state.counters["kept"] = kept;
}

void EpsSharedStarts(benchmark::State& state) {
    readFile(state, true);
}

void EpsSharedStartsFloor(benchmark::State& state) {
    readFile(state, false);
}

}  // namespace

BENCHMARK(EpsSharedStarts)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
BENCHMARK(EpsSharedStartsFloor)->Arg(10000)->Arg(100000)->Unit(benchmark::kMillisecond);
