// The later builds' face selection by spline (SetFaceSelectionBySpline) on a
// mesh of a million faces, with one outline of 4, 64 or 1000 points, beside
// the plain loop a user would write for the same answer: every face centre
// against every edge of the outline. The aim is under 100 ns per face, that
// is under 100 ms a call.
#include <benchmark/benchmark.h>

#include <cmath>
#include <vector>

#include "host/scene/interface.h"
#include "host/scene/mesh_builders.h"
#include "host/scene/node_value.h"
#include "host/scene/shape_builders.h"
#include "host/scene/tri_object.h"
#include "host/script/values.h"
#include "plugin/primitives.h"

namespace {

constexpr int kQuads = 707;  // 2 x 707 x 707 = 999,698 faces
constexpr float kSize = 1000.0f;

// A star-like outline of n points about the mesh's middle (a square for 4).
std::vector<Point3> outline(int n) {
    std::vector<Point3> points;
    for (int k = 0; k < n; ++k) {
        const double angle = 2.0 * M_PI * k / n + 0.1;
        const double radius = kSize * (n == 4 ? 0.45 : 0.3 + 0.1 * std::cos(5.0 * angle));
        points.emplace_back(radius * std::cos(angle) - 11.0, radius * std::sin(angle) + 6.0, 0.0);
    }
    return points;
}

INode* meshNode() {
    static INode* const made = [] {
        INode* node = createMeshNode(planeGrid(kSize, kSize, kQuads, kQuads));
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
            const Point3 p = (mesh.verts[face.v[0]] * tm + mesh.verts[face.v[1]] * tm +
                              mesh.verts[face.v[2]] * tm) /
                             3.0f;
            bool inside = false;
            for (size_t i = 0; i + 1 < polygon.size(); ++i) {
                const Point3& a = polygon[i];
                const Point3& b = polygon[i + 1];
                if ((a.y > p.y) != (b.y > p.y) &&
                    a.x + (p.y - a.y) / (b.y - a.y) * (b.x - a.x) > p.x)
                    inside = !inside;
            }
            if (inside)
                mesh.faceSel.Set(f);
        }
        benchmark::DoNotOptimize(mesh.faceSel);
    }
}

}  // namespace

BENCHMARK(SetFaceSelectionBySpline)->Arg(4)->Arg(64)->Arg(1000)->Unit(benchmark::kMillisecond);
BENCHMARK(SetFaceSelectionBySplineFloor)->Arg(4)->Arg(64)->Arg(1000)->Unit(benchmark::kMillisecond);
