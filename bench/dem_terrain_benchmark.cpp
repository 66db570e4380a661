// GetDEM_uv on a 2000 x 2000 grid, beside its floor that reads the same grid
// through GDAL and solves as many inverse geodesics: the difference is the
// mesh building. Each reports the process's peak resident memory so far.
#include <benchmark/benchmark.h>
#include <sys/resource.h>

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QTemporaryDir>
#include <QtEndian>
#include <vector>

#include <gdal.h>

#include "bench/benchmark_floor.h"
#include "geodesy/geodesics/fixed_geodesics.h"
#include "geometry/math/angles.h"
#include "host/scene/interface.h"
#include "host/script/values.h"
#include "plugin/primitives.h"

const char* const kBenchmarkFloor = "GDAL read + inverse geodesics";

namespace {

// The grid: samples along each side, and the spacing between them in degrees.
constexpr int kGridSamples = 2000;
constexpr double kGridStepDegrees = 0.0001;

// The grid, written once for all benchmarks.
const QString& gridPath() {
    // Both statics live until the program exits, so the files outlast every benchmark and the
    // directory is then deleted with them. The lambda runs once, on the first call.
    static QTemporaryDir dir;
    static const QString path = [] {
        QByteArray data(kGridSamples * kGridSamples * 2, Qt::Uninitialized);
        for (int r = 0; r < kGridSamples; ++r) {
            for (int c = 0; c < kGridSamples; ++c) {
                // Heights repeat between 100 and 499: column 0 of row 0 gives 100, column 1 gives
                // 107, and column 100 gives 100 + 700 % 400 = 400.
                const qint16 sample = static_cast<qint16>(100 + (c * 7 + r * 3) % 400);
                qToLittleEndian(sample, data.data() + 2 * (r * kGridSamples + c));
            }
        }
        QFile bil(dir.filePath("dem.bil"));
        QFile hdr(dir.filePath("dem.hdr"));
        if (bil.open(QIODevice::WriteOnly))
            bil.write(data);
        if (hdr.open(QIODevice::WriteOnly)) {
            // Each arg call fills every occurrence of the lowest marker left, so 2000 goes to both
            // NROWS and NCOLS, and 0.0001 to both XDIM and YDIM.
            hdr.write(QStringLiteral("BYTEORDER I\nLAYOUT BIL\nNROWS %1\nNCOLS %1\nNBANDS 1\n"
                                     "NBITS 16\nPIXELTYPE SIGNEDINT\nULXMAP 37.0\nULYMAP 55.5\n"
                                     "XDIM %2\nYDIM %2\n")
                          .arg(kGridSamples)
                          .arg(kGridStepDegrees)
                          .toLatin1());
        }
        return bil.fileName();
    }();
    return path;
}

void reportPeakMemory(benchmark::State& state) {
    rusage usage{};
    getrusage(RUSAGE_SELF, &usage);
    // Linux gives ru_maxrss in KiB, so dividing by 1024 yields MiB. It is a high-water mark for
    // the process and does not fall when memory is freed.
    state.counters["peak_MiB"] = static_cast<double>(usage.ru_maxrss) / 1024.0;
}

void GetDemUv(benchmark::State& state) {
    // Fetched before the timed loop, so writing the grid is not measured.
    const Text path = fromQString(gridPath());
    for (auto _ : state) {
        Value* args[] = {new String(path), new String(Text(KT("0"))), new String(Text(KT("0")))};
        benchmark::DoNotOptimize(GetDEM_uv_cf(args, 3));
        // Clearing the scene is kept out of the timing, and the next iteration does not start with
        // this one's result in it.
        state.PauseTiming();
        GetCOREInterface()->resetScene();
        state.ResumeTiming();
    }
    reportPeakMemory(state);
}

void GetDemUvFloor(benchmark::State& state) {
    GDALAllRegister();
    const QByteArray path = QFile::encodeName(gridPath());
    for (auto _ : state) {
        GDALDatasetH dataset = GDALOpen(path.constData(), GA_ReadOnly);
        if (!dataset) {
            state.SkipWithError("GDAL cannot open the grid");
            return;
        }
        std::vector<qint16> samples(static_cast<size_t>(kGridSamples) * kGridSamples);
        const CPLErr error =
            GDALRasterIO(GDALGetRasterBand(dataset, 1), GF_Read, 0, 0, kGridSamples, kGridSamples,
                         samples.data(), kGridSamples, kGridSamples, GDT_Int16, 0, 0);
        // Closed before the error check, so the failing path releases the dataset too.
        GDALClose(dataset);
        if (error != CE_None) {
            state.SkipWithError("GDAL cannot read the grid");
            return;
        }
        const Point3d origin(37.0 * Angle::kRadiansPerDegree, 55.5 * Angle::kRadiansPerDegree, 0.0);
        double sum = 0.0;
        for (int r = 0; r < kGridSamples; ++r) {
            for (int c = 0; c < kGridSamples; ++c) {
                double azimuth = 0.0;
                // Row 0 is the northern edge, so latitude falls as r grows: the last row lies at
                // 55.5 - 0.1999 = 55.3001 degrees.
                const Point3d p((37.0 + kGridStepDegrees * c) * Angle::kRadiansPerDegree,
                                (55.5 - kGridStepDegrees * r) * Angle::kRadiansPerDegree, 0);
                // Adding both results to a sum that is used later keeps the compiler from dropping
                // any of the 4,000,000 solutions.
                sum += vincentyInverse(origin, p, &azimuth) + azimuth;
            }
        }
        benchmark::DoNotOptimize(sum);
    }
    reportPeakMemory(state);
}

}  // namespace

// The floor first, so its peak memory is not the mesh's.
BENCHMARK(GetDemUvFloor)->Unit(benchmark::kMillisecond)->Iterations(2);
// Running second, its peak also includes whatever the floor reached before it.
BENCHMARK(GetDemUv)->Unit(benchmark::kMillisecond)->Iterations(2);
