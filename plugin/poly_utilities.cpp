// Small editable-poly utilities: placing one vertex at a world position, and
// selecting the faces whose perimeter matches the selected face's. They check
// their arguments' kinds themselves and name a wrong one on the listener.
#include <cmath>

#include "host/scene/node_value.h"
#include "plugin/conventions.h"
#include "plugin/poly_access.h"
#include "plugin/primitives.h"

namespace {

// The sum of the face's edge lengths in object space.
float polygonPerimeter(const MNMesh& mesh, const MNFace& face) {
    float perimeter = 0.0f;
    for (int i = 0; i < face.deg(); ++i) {
        const Point3 a = mesh.v[static_cast<size_t>(face.vtx[static_cast<size_t>(i)])].p;
        const Point3 b =
            mesh.v[static_cast<size_t>(face.vtx[static_cast<size_t>((i + 1) % face.deg())])].p;
        perimeter += (b - a).Length();
    }
    return perimeter;
}

bool isLiveSelected(const MNFace& face) {
    return face.GetFlag(MN_SEL) && !face.GetFlag(MN_DEAD);
}

}  // namespace

Value* SetPolyPoint_cf(Value** arg_list, int count) {
    checkArgCount(KT("SetPolyPoint"), 3, arg_list, count);
    if (!dynamic_cast<MAXNode*>(arg_list[0])) {
        listenerPrint(KT("is not node\n"));
        return &false_value;
    }
    if (!dynamic_cast<Integer*>(arg_list[1])) {
        listenerPrint(KT("is not index\n"));
        return &false_value;
    }
    if (!dynamic_cast<Point3Value*>(arg_list[2])) {
        listenerPrint(KT("is not Point3\n"));
        return &false_value;
    }
    INode* node = arg_list[0]->to_node();
    const int index = arg_list[1]->to_int();
    const Point3 world = arg_list[2]->to_point3();
    const TimeValue t = currentTime();
    // Through the object transform, so that an object offset is honoured.
    const Matrix3 toWorld = node->GetObjectTM(t);
    const NodePoly target = evalNodePoly(node, t);
    if (!target.poly)
        return &false_value;
    MNMesh& mesh = target.poly->mm;
    if (index < 0 || index >= mesh.numv())
        return &false_value;
    mesh.v[static_cast<size_t>(index)].p = world * Inverse(toWorld);
    return &true_value;
}

Value* SelectSimilarPolygon_cf(Value** arg_list, int count) {
    checkArgCount(KT("SelectSimilarPolygon"), 1, arg_list, count);
    if (!dynamic_cast<MAXNode*>(arg_list[0])) {
        listenerPrint(KT("is not node\n"));
        return &false_value;
    }
    INode* node = arg_list[0]->to_node();
    const NodePoly target = evalNodePoly(node, currentTime());
    if (!target.poly)
        return &false_value;
    MNMesh& mesh = target.poly->mm;
    const MNFace* reference = nullptr;
    for (const MNFace& face : mesh.f) {
        if (isLiveSelected(face)) {
            reference = &face;
            break;
        }
    }
    // Without a selected face there is no perimeter to match.
    if (!reference)
        return &false_value;
    const float referencePerimeter = polygonPerimeter(mesh, *reference);
    for (MNFace& face : mesh.f) {
        const float difference = polygonPerimeter(mesh, face) - referencePerimeter;
        face.SetFlag(MN_SEL,
                     !face.GetFlag(MN_DEAD) && std::fabs(static_cast<double>(difference)) < 0.01);
    }
    return &true_value;
}
