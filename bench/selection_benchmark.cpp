// Face selection by a shape's spline on a mesh of a million faces, with
// outlines of 4, 64 and 1000 points, beside the plain loop a user would write
// for the same answer: every face centre, taken to world space, against
// every edge of the outline.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "bench/benchmark_floor.h"
#include "bench/selection_inputs.h"
#include "host/scene/bit_array.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/scene/shape_builders.h"
#include "host/scene/tri_object.h"
#include "plugin/primitives.h"

const char* const kBenchmarkFloor = "a plain loop over faces and outline edges";

namespace {

struct Scene {
    INode* mesh = nullptr;
    INode* shapes[3] = {};
};

int shapeIndex(int points) {
    return points == 4 ? 0 : (points == 64 ? 1 : 2);
}

const Scene& scene() {
    static const Scene made = [] {
        Scene s;
        s.mesh =
            createMeshNode(planeGrid(kSelectionPlaneSide, kSelectionPlaneSide, kQuads, kQuads));
        Matrix3 placed = RotateZMatrix(0.2f);
        placed.SetTrans(Point3(5.0f, -3.0f, 2.0f));
        s.mesh->SetNodeTM(0, placed);
        for (int n : {4, 64, 1000})
            s.shapes[shapeIndex(n)] = createShapeNode(shapeFromPointLists({outline(n)}, true));
        return s;
    }();
    return made;
}

void SelectFacesSpline(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    Value* args[] = {MAXNode::intern(scene().mesh), MAXNode::intern(scene().shapes[shapeIndex(n)])};
    for (auto _ : state)
        benchmark::DoNotOptimize(SelectFacesSpline_cf(args, 2));
}

// The plain loop: centres by the host's transform written inline, and the
// crossing rule over every edge of the closed outline.
void SelectFacesSplineFloor(benchmark::State& state) {
    const int n = static_cast<int>(state.range(0));
    std::vector<Point3> polygon = outline(n);
    polygon.push_back(polygon.front());
    Mesh& mesh = static_cast<TriObject*>(scene().mesh->GetObjectRef())->mesh;
    const Matrix3 tm = scene().mesh->GetObjectTM(0);
    const Point3 r0 = tm.GetRow(0), r1 = tm.GetRow(1), r2 = tm.GetRow(2), r3 = tm.GetRow(3);
    for (auto _ : state) {
        BitArray selection(mesh.getNumFaces());
        for (int f = 0; f < selection.GetSize(); ++f) {
            const Face& face = mesh.faces[static_cast<size_t>(f)];
            const Point3 c =
                (mesh.verts[face.v[0]] + mesh.verts[face.v[1]] + mesh.verts[face.v[2]]) / 3.0f;
            const Point3 p = r0 * c.x + r1 * c.y + r2 * c.z + r3;
            bool inside = false;
            for (size_t i = 0; i + 1 < polygon.size(); ++i) {
                const Point3& a = polygon[i];
                const Point3& b = polygon[i + 1];
                if ((a.y > p.y) != (b.y > p.y) &&
                    a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x) > p.x)
                    inside = !inside;
            }
            if (inside)
                selection.Set(f);
        }
        mesh.faceSel = std::move(selection);
        benchmark::DoNotOptimize(mesh.faceSel);
    }
}

}  // namespace

BENCHMARK(SelectFacesSpline)->Arg(4)->Arg(64)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(SelectFacesSplineFloor)->Arg(4)->Arg(64)->Arg(1000)->Unit(benchmark::kMillisecond);
