// rtg and rtgq on a mesh of 100,000 points beside Triangle called directly on
// the same points with the same switches, the result written back into a
// mesh as the primitives do.
#include <benchmark/benchmark.h>

#include <random>
#include <vector>

#include "bench/benchmark_floor.h"
#include "bench/triangle_direct.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/scene/tri_object.h"
#include "host/script/values.h"
#include "plugin/primitives.h"

const char* const kBenchmarkFloor = "Triangle";

namespace {

// A 316 x 316 quad grid (100,489 points), its points jittered so that no
// four are on one circle, heights rolling.
const Mesh& sourceMesh() {
    // Built once from a fixed seed, so the primitives and the floor get identical points.
    static const Mesh made = [] {
        Mesh mesh = planeGrid(1000.0f, 1000.0f, 316, 316);
        std::mt19937 random(7);
        std::uniform_real_distribution<float> jitter(-0.8f, 0.8f);
        for (Point3& p : mesh.verts) {
            // Grid lines are about 3.16 apart (1000 / 316), so shifts of up to 0.8 each way cannot
            // make neighbours meet or swap places.
            p.x += jitter(random);
            p.y += jitter(random);
            // Taken after the jitter, so z follows the moved x and y: a point at (100, 50) gets 1
            // + 1 = 2.
            p.z = 0.01f * p.x + 0.02f * p.y;
        }
        return mesh;
    }();
    return made;
}

Mesh& nodeMesh(INode* node) {
    return static_cast<TriObject*>(node->GetObjectRef())->mesh;
}

// rtg with no argument beyond the node, rtgq with the angle.
void retriangulate(benchmark::State& state, Value* (*primitive)(Value**, int)) {
    INode* node = createMeshNode(sourceMesh());
    Value* args[] = {MAXNode::intern(node), new Float(static_cast<float>(state.range(0)))};
    // Arg(0) passes the node alone; Arg(20) passes the angle 20 as well.
    const int count = state.range(0) > 0 ? 2 : 1;
    for (auto _ : state) {
        state.PauseTiming();
        // The primitive's result stays in the node, so without this untimed reset each pass would
        // start from the last one's output.
        nodeMesh(node) = sourceMesh();
        state.ResumeTiming();
        benchmark::DoNotOptimize(primitive(args, count));
    }
    state.counters["faces"] = nodeMesh(node).getNumFaces();
}

void Rtg(benchmark::State& state) {
    retriangulate(state, rtg_cf);
}

void Rtgq(benchmark::State& state) {
    retriangulate(state, rtgq_cf);
}

void directly(benchmark::State& state, const char* switches) {
    // Declared outside the loop so that the last result is still there for the face count.
    Mesh mesh;
    for (auto _ : state) {
        state.PauseTiming();
        mesh = sourceMesh();
        state.ResumeTiming();
        std::vector<float> xyz;
        xyz.reserve(3 * mesh.verts.size());
        for (const Point3& p : mesh.verts) {
            xyz.push_back(p.x);
            xyz.push_back(p.y);
            xyz.push_back(p.z);
        }
        // Scoped to one pass, so freeing Triangle's arrays is part of the measured time.
        DirectTriangulation out;
        triangulateDirectly(xyz, switches, out);
        mesh = Mesh();
        // Sizes come from the output, not the source, because the q switch can add points.
        mesh.setNumVerts(out.pointCount);
        mesh.setNumFaces(out.triangleCount);
        for (int i = 0; i < out.pointCount; ++i)
            mesh.verts[static_cast<size_t>(i)] =
                Point3(out.points[2 * i], out.points[2 * i + 1], out.heights[i]);
        for (int m = 0; m < out.triangleCount; ++m) {
            Face& face = mesh.faces[static_cast<size_t>(m)];
            // The z switch numbers points from zero, so the corners need no shift.
            face.setVerts(out.triangles[3 * m], out.triangles[3 * m + 1], out.triangles[3 * m + 2]);
            face.smGroup = 1;
        }
        benchmark::DoNotOptimize(mesh.faces.data());
    }
    state.counters["faces"] = mesh.getNumFaces();
}

void RtgFloor(benchmark::State& state) {
    directly(state, "zQ");
}

void RtgqFloor(benchmark::State& state) {
    // The angle is fixed in this text and directly() ignores the benchmark's argument, so a change
    // to Rtgq's Arg(20) must be made here too.
    directly(state, "zq20.000000Q");
}

}  // namespace

BENCHMARK(Rtg)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(RtgFloor)->Arg(0)->Unit(benchmark::kMillisecond);
BENCHMARK(Rtgq)->Arg(20)->Unit(benchmark::kMillisecond);
BENCHMARK(RtgqFloor)->Arg(20)->Unit(benchmark::kMillisecond);
