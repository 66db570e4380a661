// World-space surface area of a node and enclosed volume of several nodes,
// both measured on the triangle mesh a node evaluates to (a converted copy
// for objects that are not editable meshes, deleted afterwards).
#include <cmath>
#include <vector>

#include "geometry/math/point3d.h"
#include "plugin/conventions.h"
#include "plugin/host_conversions.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

namespace {

// Calls `visit` with the world-space corners of every face whose three
// vertices exist; a face naming a missing vertex has no place to measure.
template <typename Visit>
void forEachWorldTriangle(const NodeMesh& source, Visit visit) {
    const Mesh& mesh = source.mesh();
    const Matrix3& toWorld = source.objectToWorld();
    const auto vertexCount = static_cast<std::uint32_t>(mesh.getNumVerts());
    for (const Face& face : mesh.faces) {
        if (face.v[0] >= vertexCount || face.v[1] >= vertexCount || face.v[2] >= vertexCount)
            continue;
        visit(toPoint3d(mesh.verts[face.v[0]] * toWorld),
              toPoint3d(mesh.verts[face.v[1]] * toWorld),
              toPoint3d(mesh.verts[face.v[2]] * toWorld));
    }
}

double nodeArea(INode* node, TimeValue t) {
    const NodeMesh source = evalNodeMesh(node, t);
    double area = 0.0;
    if (source) {
        forEachWorldTriangle(source,
                             [&area](const Point3d& p0, const Point3d& p1, const Point3d& p2) {
                                 area += (p1 - p0).cross(p2 - p0).length() / 2.0;
                             });
    }
    return area;
}

// The signed tetrahedra over the world origin, summed and made positive, so
// a mesh with inward faces measures like one with outward faces.
double nodeVolume(INode* node, TimeValue t) {
    if (!node)
        return 0.0;
    const NodeMesh source = evalNodeMesh(node, t);
    double sixfold = 0.0;
    if (source) {
        forEachWorldTriangle(source,
                             [&sixfold](const Point3d& p0, const Point3d& p1, const Point3d& p2) {
                                 sixfold += p0.dot((p1 - p0).cross(p2 - p0));
                             });
    }
    return std::fabs(sixfold / 6.0);
}

}  // namespace

Value* getNodeArea_cf(Value** arg_list, int count) {
    checkArgCount(KT("getNodeArea"), 1, arg_list, count);
    INode* node = arg_list[0]->to_node();
    return new Float(static_cast<float>(nodeArea(node, currentTime())));
}

// The array is read in full, every element converted, before anything is
// measured, so a bad element fails the call without partial work.
Value* getNodesVolume_cf(Value** arg_list, int count) {
    checkArgCount(KT("getNodesVolume"), 1, arg_list, count);
    Value* argument = arg_list[0];
    if (argument == &undefined)
        return &false_value;
    if (!argument->is_collection())
        throw ConversionError(argument, KT("Array"));
    const auto* nodes = static_cast<Array*>(argument);
    std::vector<INode*> chosen;
    for (int i = 0; i < nodes->size(); ++i) {
        Value* element = (*nodes)[i];
        chosen.push_back(element == &undefined ? nullptr : element->to_node());
    }
    const TimeValue t = currentTime();
    double volume = 0.0;
    for (INode* node : chosen)
        volume += nodeVolume(node, t);
    return new Float(static_cast<float>(volume));
}
