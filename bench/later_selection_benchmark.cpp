// The later builds' face selection by spline (SetFaceSelectionBySpline) on a
// mesh of a million faces, with one outline of 4, 64 or 1000 points, beside
// the plain loop a user would write for the same answer: every face centre
// against every edge of the outline. The aim is under 100 ns per face, that
// is under 100 ms a call.
#include <benchmark/benchmark.h>

#include <vector>

#include "bench/benchmark_floor.h"
#include "bench/selection_inputs.h"
#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/scene/shape_builders.h"
#include "host/scene/tri_object.h"
#include "host/script/values.h"
#include "plugin/primitives.h"
#include "tests/plugin/plain_crossing.h"

const char* const kBenchmarkFloor = "a plain loop over faces and outline edges";

namespace {

INode* meshNode() {
    static INode* const made = [] {
        INode* node =
            createMeshNode(planeGrid(kSelectionPlaneSide, kSelectionPlaneSide, kQuads, kQuads));
        node->SetNodeTM(0, RotateZMatrix(-0.3f));
        return node;
    }();
    return made;
}

INode* shapeNode(int n) {
    BezierShape shape = shapeFromPointLists({outline(n)}, true);
    shape.splineSel.Set(0);
    return createShapeNode(std::move(shape));
}

void SetFaceSelectionBySpline(benchmark::State& state) {
    Value* args[] = {MAXNode::intern(meshNode()),
                     MAXNode::intern(shapeNode(static_cast<int>(state.range(0)))), &keyarg_marker,
                     n_keep, &false_value};
    for (auto _ : state)
        benchmark::DoNotOptimize(SetFaceSelectionBySpline_cf(args, 5));
}

void SetFaceSelectionBySplineFloor(benchmark::State& state) {
    std::vector<Point3> polygon = outline(static_cast<int>(state.range(0)));
    polygon.push_back(polygon.front());
    Mesh& mesh = static_cast<TriObject*>(meshNode()->GetObjectRef())->mesh;
    const Matrix3 tm = meshNode()->GetObjectTM(0);
    for (auto _ : state) {
        mesh.faceSel.ClearAll();
        for (int f = 0; f < mesh.getNumFaces(); ++f) {
            const Face& face = mesh.faces[static_cast<size_t>(f)];
            const Point3 centre = (mesh.verts[face.v[0]] * tm + mesh.verts[face.v[1]] * tm +
                                   mesh.verts[face.v[2]] * tm) /
                                  3.0f;
            if (plainInside(centre, polygon))
                mesh.faceSel.Set(f);
        }
        benchmark::DoNotOptimize(mesh.faceSel);
    }
}

}  // namespace

BENCHMARK(SetFaceSelectionBySpline)->Arg(4)->Arg(64)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(SetFaceSelectionBySplineFloor)->Arg(4)->Arg(64)->Arg(1000)->Unit(benchmark::kMillisecond);
