// Quaternion products, turns, normalisation and matrices, and the affine
// matrix inverse, each beside Eigen's counterpart on the same random inputs
// (built only when Eigen is installed: KALDER_BENCHMARKS=1 scripts/install-deps).
// Each iteration works through a batch, so that neither side is timed on one
// input the compiler could keep in registers.
#include <benchmark/benchmark.h>

#include <Eigen/Geometry>
#include <random>
#include <vector>

#include "bench/benchmark_floor.h"
#include "extensions/geometry/math/quat3d.h"
#include "geometry/math/matrix3d.h"

const char* const kBenchmarkFloor = "Eigen";

namespace {

constexpr int kBatch = 1024;

struct Inputs {
    std::vector<Quat3d> quats, others;
    std::vector<Point3d> points;
    std::vector<Matrix3d> matrices;
    std::vector<Eigen::Quaterniond> eigenQuats, eigenOthers;
    std::vector<Eigen::Vector3d> eigenPoints;
    std::vector<Eigen::Affine3d> eigenMatrices;
};

// Unit quaternions (Eigen's turn and matrix assume them), points, and affine
// matrices made of a turn, a scale and a translation.
const Inputs& inputs() {
    static const Inputs made = [] {
        Inputs in;
        std::mt19937 rng(70);
        std::normal_distribution<double> normal;
        std::uniform_real_distribution<double> scale(0.5, 2.0);
        const auto unit = [&] {
            return Quat3d(normal(rng), normal(rng), normal(rng), normal(rng)).normalized();
        };
        const auto eigen = [](const Quat3d& q) { return Eigen::Quaterniond(q.w, q.x, q.y, q.z); };
        for (int i = 0; i < kBatch; ++i) {
            in.quats.push_back(unit());
            in.others.push_back(unit());
            in.points.emplace_back(normal(rng), normal(rng), normal(rng));
            Matrix3d m = in.quats.back().toMatrix();
            m.scale(Point3d(scale(rng), scale(rng), scale(rng)), true);
            m.Row3 = Point3d(normal(rng), normal(rng), normal(rng)) * 100.0;
            in.matrices.push_back(m);

            in.eigenQuats.push_back(eigen(in.quats.back()));
            in.eigenOthers.push_back(eigen(in.others.back()));
            in.eigenPoints.emplace_back(in.points.back().x, in.points.back().y, in.points.back().z);
            // Eigen's column vectors: the linear part is our 3x3 part transposed.
            Eigen::Affine3d a = Eigen::Affine3d::Identity();
            for (int r = 0; r < 3; ++r) {
                for (int c = 0; c < 3; ++c)
                    a.linear()(c, r) = m.row(r)[c];
                a.translation()(r) = m.Row3[r];
            }
            in.eigenMatrices.push_back(a);
        }
        return in;
    }();
    return made;
}

template <typename Body>
void overBatch(benchmark::State& state, Body&& body) {
    for (auto _ : state) {
        for (int i = 0; i < kBatch; ++i)
            body(static_cast<std::size_t>(i));
    }
    state.SetItemsProcessed(state.iterations() * kBatch);
}

void QuatMultiply(benchmark::State& state) {
    const Inputs& in = inputs();
    overBatch(state, [&](std::size_t i) {
        Quat3d q = in.quats[i] * in.others[i];
        benchmark::DoNotOptimize(q);
    });
}

void QuatMultiplyFloor(benchmark::State& state) {
    const Inputs& in = inputs();
    overBatch(state, [&](std::size_t i) {
        Eigen::Quaterniond q = in.eigenQuats[i] * in.eigenOthers[i];
        benchmark::DoNotOptimize(q);
    });
}

void QuatRotate(benchmark::State& state) {
    const Inputs& in = inputs();
    overBatch(state, [&](std::size_t i) {
        Point3d p = in.quats[i].rotate(in.points[i]);
        benchmark::DoNotOptimize(p);
    });
}

void QuatRotateFloor(benchmark::State& state) {
    const Inputs& in = inputs();
    overBatch(state, [&](std::size_t i) {
        Eigen::Vector3d p = in.eigenQuats[i] * in.eigenPoints[i];
        benchmark::DoNotOptimize(p);
    });
}

void QuatNormalize(benchmark::State& state) {
    const Inputs& in = inputs();
    overBatch(state, [&](std::size_t i) {
        Quat3d q = in.others[i];
        q *= 3.0;
        benchmark::DoNotOptimize(q.normalize());
    });
}

void QuatNormalizeFloor(benchmark::State& state) {
    const Inputs& in = inputs();
    overBatch(state, [&](std::size_t i) {
        Eigen::Quaterniond q(in.eigenOthers[i].coeffs() * 3.0);
        q.normalize();
        benchmark::DoNotOptimize(q);
    });
}

// Ours gives the turn of the normalised copy of any quaternion, in a 4x3
// matrix with zero translation. The floor does the same work: Eigen's
// matrix assumes a unit quaternion, so it normalises first (Eigen's way to
// take the turn of any quaternion) and fills a 3x4 matrix.
void QuatToMatrix(benchmark::State& state) {
    const Inputs& in = inputs();
    overBatch(state, [&](std::size_t i) {
        Matrix3d m = in.quats[i].toMatrix();
        benchmark::DoNotOptimize(m);
    });
}

void QuatToMatrixFloor(benchmark::State& state) {
    const Inputs& in = inputs();
    overBatch(state, [&](std::size_t i) {
        Eigen::Matrix<double, 3, 4> m;
        m.leftCols<3>() = in.eigenQuats[i].normalized().toRotationMatrix();
        m.col(3).setZero();
        benchmark::DoNotOptimize(m);
    });
}

// The same matrix beside Eigen's without the normalisation, which only a
// caller that knows its quaternion is unit may skip: ours still checks.
void QuatToMatrixOfUnit(benchmark::State& state) {
    QuatToMatrix(state);
}

void QuatToMatrixOfUnitFloor(benchmark::State& state) {
    const Inputs& in = inputs();
    overBatch(state, [&](std::size_t i) {
        Eigen::Matrix<double, 3, 4> m;
        m.leftCols<3>() = in.eigenQuats[i].toRotationMatrix();
        m.col(3).setZero();
        benchmark::DoNotOptimize(m);
    });
}

// Eigen's affine inverse, which knows the last row is (0, 0, 0, 1), as ours
// does for every matrix.
void MatrixInverse(benchmark::State& state) {
    const Inputs& in = inputs();
    overBatch(state, [&](std::size_t i) {
        Matrix3d m = inverse(in.matrices[i]);
        benchmark::DoNotOptimize(m);
    });
}

void MatrixInverseFloor(benchmark::State& state) {
    const Inputs& in = inputs();
    overBatch(state, [&](std::size_t i) {
        Eigen::Affine3d m = in.eigenMatrices[i].inverse(Eigen::Affine);
        benchmark::DoNotOptimize(m);
    });
}

}  // namespace

BENCHMARK(QuatMultiply);
BENCHMARK(QuatMultiplyFloor);
BENCHMARK(QuatRotate);
BENCHMARK(QuatRotateFloor);
BENCHMARK(QuatNormalize);
BENCHMARK(QuatNormalizeFloor);
BENCHMARK(QuatToMatrix);
BENCHMARK(QuatToMatrixFloor);
BENCHMARK(QuatToMatrixOfUnit);
BENCHMARK(QuatToMatrixOfUnitFloor);
BENCHMARK(MatrixInverse);
BENCHMARK(MatrixInverseFloor);
