// The terrain cache on a terrain of a million faces beside a plain uniform
// grid over the same faces (one flat array of face indices filled by a count
// pass, a prefix sum and a fill pass, faces filed by their XY box, a
// watertight ray test): building the cells (time and the memory the cells
// hold) and a million rays straight down, a quarter of them through grid
// lines and a quarter through grid corners.
#include <benchmark/benchmark.h>
#include <malloc.h>

#include <algorithm>
#include <cmath>
#include <random>
#include <vector>

#include "bench/benchmark_floor.h"
#include "host/math/ray.h"
#include "host/scene/mesh_builders.h"
#include "plugin/terrain_grid.h"

const char* const kBenchmarkFloor = "flat-array grid";

namespace {

constexpr int kQuads = 707;              // 999,698 faces
constexpr float kTerrainSide = 5000.0f;  // the terrain plane's side length
constexpr int kRays = 1000000;

const TerrainGrid& filledGrid() {
    static const TerrainGrid made = [] {
        Mesh mesh = planeGrid(kTerrainSide, kTerrainSide, kQuads, kQuads);
        for (Point3& p : mesh.verts)
            p.z = 40.0f * std::sin(p.x * 0.003f) * std::cos(p.y * 0.002f);
        TerrainGrid grid;
        grid.addMesh(mesh, Matrix3(), false);
        return grid;
    }();
    return made;
}

double heapMiB() {
    const struct mallinfo2 info = mallinfo2();
    return static_cast<double>(info.uordblks + info.hblkhd) / (1024.0 * 1024.0);
}

// Random points over the terrain, then points on the grid's vertical lines,
// then on its corners.
const std::vector<Ray>& rays() {
    static const std::vector<Ray> made = [] {
        std::mt19937 random(11);
        std::uniform_real_distribution<float> anywhere(-kTerrainSide / 2, kTerrainSide / 2);
        std::uniform_int_distribution<int> line(0, kQuads);
        const auto gridLine = [](int i) { return -kTerrainSide / 2 + kTerrainSide * i / kQuads; };
        std::vector<Ray> list;
        for (int k = 0; k < kRays; ++k) {
            Point3 p(anywhere(random), anywhere(random), 1000.0f);
            if (k >= kRays / 2)
                p.x = gridLine(line(random));
            if (k >= 3 * kRays / 4)
                p.y = gridLine(line(random));
            list.push_back(Ray{p, Point3(0.0f, 0.0f, -1.0f)});
        }
        std::shuffle(list.begin(), list.end(), random);
        return list;
    }();
    return made;
}

// The floor: a uniform grid of the same cell size over the same box.
class UniformGrid {
  public:
    explicit UniformGrid(const TerrainGrid& terrain) : terrain_(terrain) {
        low_ = terrain.minimum();
        const float w = terrain.maximum().x - low_.x, h = terrain.maximum().y - low_.y;
        size_ = std::sqrt(w * h / (static_cast<float>(terrain.faces().size()) * 0.5f));
        columns_ = static_cast<int>(w / size_) + 1;
        rows_ = static_cast<int>(h / size_) + 1;
        const size_t cells = static_cast<size_t>(columns_) * rows_;
        start_.assign(cells + 1, 0);
        forEachCell([this](size_t cell, int) { ++start_[cell + 1]; });
        for (size_t k = 0; k < cells; ++k)
            start_[k + 1] += start_[k];
        faces_.resize(static_cast<size_t>(start_[cells]));
        std::vector<int> next(start_.begin(), start_.end() - 1);
        forEachCell(
            [&](size_t cell, int face) { faces_[static_cast<size_t>(next[cell]++)] = face; });
    }

    bool intersect(const Ray& ray, Point3& hit) const {
        const float cx = (ray.p.x - low_.x) / size_, cy = (ray.p.y - low_.y) / size_;
        if (!(cx >= 0.0f && cy >= 0.0f && cx < columns_ && cy < rows_))
            return false;
        const size_t cell = static_cast<size_t>(cy) * columns_ + static_cast<size_t>(cx);
        for (int k = start_[cell]; k < start_[cell + 1]; ++k) {
            const int f = faces_[static_cast<size_t>(k)];
            const auto& face = terrain_.faces()[static_cast<size_t>(f)];
            if (watertightDown(ray.p, terrain_.vertices()[static_cast<size_t>(face[0])],
                               terrain_.vertices()[static_cast<size_t>(face[1])],
                               terrain_.vertices()[static_cast<size_t>(face[2])], hit))
                return true;
        }
        return false;
    }

  private:
    // Calls visit(cell, face) for every cell each face's XY box covers.
    template <typename Visit>
    void forEachCell(Visit&& visit) const {
        for (size_t f = 0; f < terrain_.faces().size(); ++f) {
            const auto& face = terrain_.faces()[f];
            float x0 = 1e30f, x1 = -1e30f, y0 = 1e30f, y1 = -1e30f;
            for (int v : face) {
                const Point3& p = terrain_.vertices()[static_cast<size_t>(v)];
                x0 = std::min(x0, p.x), x1 = std::max(x1, p.x);
                y0 = std::min(y0, p.y), y1 = std::max(y1, p.y);
            }
            for (int r = row(y0); r <= row(y1); ++r)
                for (int c = column(x0); c <= column(x1); ++c)
                    visit(static_cast<size_t>(r) * columns_ + c, static_cast<int>(f));
        }
    }

    int column(float x) const {
        return std::clamp(static_cast<int>((x - low_.x) / size_), 0, columns_ - 1);
    }
    int row(float y) const {
        return std::clamp(static_cast<int>((y - low_.y) / size_), 0, rows_ - 1);
    }

    // The watertight test for a ray straight down: edge sides as 2-D cross
    // products of the corners' offsets, then the height by their weights.
    static bool watertightDown(const Point3& o, const Point3& p0, const Point3& p1,
                               const Point3& p2, Point3& hit) {
        const float ax = p0.x - o.x, ay = p0.y - o.y, bx = p1.x - o.x, by = p1.y - o.y;
        const float cx = p2.x - o.x, cy = p2.y - o.y;
        const float u = cx * by - cy * bx, v = ax * cy - ay * cx, w = bx * ay - by * ax;
        if ((u < 0 || v < 0 || w < 0) && (u > 0 || v > 0 || w > 0))
            return false;
        const float det = u + v + w;
        if (det == 0.0f)
            return false;
        hit = Point3(o.x, o.y, (u * p0.z + v * p1.z + w * p2.z) / det);
        return true;
    }

    const TerrainGrid& terrain_;
    Point3 low_;
    float size_ = 1.0f;
    int columns_ = 1, rows_ = 1;
    // The faces of cell k are faces_[start_[k] .. start_[k + 1]).
    std::vector<int> start_;
    std::vector<int> faces_;
};

void TerrainBuild(benchmark::State& state) {
    TerrainGrid grid = filledGrid();
    double held = 0.0;
    for (auto _ : state) {
        state.PauseTiming();
        grid.clear(false);
        const double before = heapMiB();
        state.ResumeTiming();
        grid.build(false);
        held = heapMiB() - before;
    }
    state.counters["cells_MiB"] = held;
}

void TerrainBuildFloor(benchmark::State& state) {
    const TerrainGrid& grid = filledGrid();
    double held = 0.0;
    for (auto _ : state) {
        const double before = heapMiB();
        UniformGrid uniform(grid);
        held = heapMiB() - before;
        benchmark::DoNotOptimize(uniform);
    }
    state.counters["cells_MiB"] = held;
}

template <typename Intersect>
void castRays(benchmark::State& state, Intersect&& intersect) {
    const std::vector<Ray>& list = rays();
    int missed = 0;
    for (auto _ : state) {
        missed = 0;
        for (const Ray& ray : list) {
            Point3 hit;
            if (!intersect(ray, hit))
                ++missed;
            benchmark::DoNotOptimize(hit);
        }
    }
    state.counters["rays_per_s"] = benchmark::Counter(
        static_cast<double>(list.size()), benchmark::Counter::kIsIterationInvariantRate);
    state.counters["missed"] = missed;
}

void TerrainRays(benchmark::State& state) {
    TerrainGrid grid = filledGrid();
    grid.build(false);
    castRays(state, [&grid](const Ray& ray, Point3& hit) {
        return grid.intersect(ray, hit, false, false);
    });
}

void TerrainRaysFloor(benchmark::State& state) {
    const UniformGrid uniform(filledGrid());
    castRays(state,
             [&uniform](const Ray& ray, Point3& hit) { return uniform.intersect(ray, hit); });
}

}  // namespace

BENCHMARK(TerrainBuild)->Unit(benchmark::kMillisecond);
BENCHMARK(TerrainBuildFloor)->Unit(benchmark::kMillisecond);
BENCHMARK(TerrainRays)->Unit(benchmark::kMillisecond);
BENCHMARK(TerrainRaysFloor)->Unit(benchmark::kMillisecond);
