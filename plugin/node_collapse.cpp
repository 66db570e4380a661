#include "plugin/node_collapse.h"

#include "host/scene/mesh_delta.h"
#include "host/scene/multi_mtl.h"
#include "host/scene/poly_object.h"
#include "host/scene/spline_shape.h"
#include "host/scene/tri_object.h"
#include "host/win/win_shim.h"
#include "plugin/collapse_forms.h"
#include "plugin/conventions.h"
#include "plugin/face_orientation.h"
#include "plugin/finite_frame.h"
#include "plugin/material_groups.h"
#include "plugin/node_points.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

namespace {

bool shiftHeld() {
    return GetKeyState(VK_SHIFT) < 0;
}

// The node's evaluated object when it is the node's own object of that class.
// A temporary copy will not do: the geometry would change only in the copy
// while the node transform changes for real, moving the node in the world.
Object* ownObjectOfClass(INode* node, TimeValue t, Class_ID id) {
    Object* object = node->EvalWorldState(t).obj;
    if (!object || object != node->GetObjectRef() || object->ClassID() != id)
        return nullptr;
    return object;
}

// Face access shared by the poly and the triangle-mesh collapse.
bool isLive(const MNMesh& mesh, int face) {
    return !mesh.f[static_cast<size_t>(face)].GetFlag(MN_DEAD);
}
bool isLive(const Mesh&, int) {
    return true;
}
int faceCount(const MNMesh& mesh) {
    return mesh.numf();
}
int faceCount(const Mesh& mesh) {
    return mesh.getNumFaces();
}
MtlID materialOf(const MNMesh& mesh, int face) {
    return mesh.f[static_cast<size_t>(face)].material;
}
MtlID materialOf(const Mesh& mesh, int face) {
    return mesh.getFaceMtlIndex(face);
}
void setMaterial(MNMesh& mesh, int face, MtlID id) {
    mesh.f[static_cast<size_t>(face)].material = id;
}
void setMaterial(Mesh& mesh, int face, MtlID id) {
    mesh.setFaceMtlIndex(face, id);
}

// Turns the live faces over when the pivot frame mirrors, and gives the node
// just the materials its faces use: with several, a new multi-material of
// one slot per material in the order they were met (each slot under the
// material's own name) and each face the slot of its material; with one,
// that material itself and identifier 0 on every live face. A node without
// material, or whose faces select none, keeps its material and identifiers.
template <typename FaceMesh>
void flipAndRegroupFaces(INode* node, FaceMesh& mesh, bool mirrored) {
    Mtl* material = node->GetMtl();
    std::vector<MaterialGroup> groups;
    for (int face = 0; face < faceCount(mesh); ++face) {
        if (!isLive(mesh, face))
            continue;
        if (material)
            addFaceToMaterialGroup(resolveSubMaterial(material, materialOf(mesh, face)), face,
                                   groups);
        if (mirrored)
            mesh.FlipNormal(face);
    }
    if (groups.size() == 1) {
        for (int face = 0; face < faceCount(mesh); ++face) {
            if (isLive(mesh, face))
                setMaterial(mesh, face, 0);
        }
        node->SetMtl(sharedMtl(groups.front().material));
    } else if (groups.size() > 1) {
        std::shared_ptr<MultiMtl> multi = NewDefaultMultiMtl();
        multi->SetNumSubMtls(static_cast<int>(groups.size()));
        for (size_t slot = 0; slot < groups.size(); ++slot) {
            Mtl* used = groups[slot].material;
            multi->SetSubMtlAndName(static_cast<int>(slot), used, used->GetName());
            for (int face : groups[slot].faces)
                setMaterial(mesh, face, static_cast<MtlID>(slot));
        }
        node->SetMtl(multi);
    }
}

bool collapseToPoly(INode* node, const Matrix3& toPivot, bool mirrored, TimeValue t,
                    float weldThreshold) {
    auto* poly = static_cast<PolyObject*>(ownObjectOfClass(node, t, polyObjectClassID));
    if (!poly)
        return false;
    MNMesh& mesh = poly->mm;
    if (shiftHeld())
        unifyPolyNormals(mesh);
    weldCollapsedPoly(mesh, weldThreshold);
    for (MNVert& vertex : mesh.v)
        vertex.p = vertex.p * toPivot;
    flipAndRegroupFaces(node, mesh, mirrored);
    mesh.EliminateDoubledMappingVerts();
    return true;
}

bool collapseToMesh(INode* node, const Matrix3& toPivot, bool mirrored, TimeValue t,
                    float weldThreshold) {
    auto* tri = static_cast<TriObject*>(ownObjectOfClass(node, t, triObjectClassID));
    if (!tri)
        return false;
    Mesh& mesh = tri->mesh;
    if (shiftHeld())
        unifyMeshNormals(mesh);
    if (weldThreshold != 0.0f) {
        BitArray everyVertex(mesh.getNumVerts());
        everyVertex.SetAll();
        MeshDelta weld(mesh);
        if (weld.WeldByThreshold(mesh, everyVertex, weldThreshold))
            weld.Apply(mesh);
    }
    for (Point3& vertex : mesh.verts)
        vertex = vertex * toPivot;
    flipAndRegroupFaces(node, mesh, mirrored);
    return true;
}

bool collapseToShape(INode* node, const Matrix3& toPivot, TimeValue t) {
    auto* shape = static_cast<SplineShape*>(ownObjectOfClass(node, t, splineShapeClassID));
    if (!shape)
        return false;
    moveShapeToPivot(shape->shape, toPivot);
    return true;
}

}  // namespace

float tmParity(const Matrix3& tm) {
    return (tm.GetRow(0) ^ tm.GetRow(1)) % tm.GetRow(2);
}

bool collapseNode(INode* node, float weldThreshold) {
    if (!node || !acceptsWeldThreshold(weldThreshold))
        return false;
    Interface* ip = coreInterface();
    const TimeValue t = currentTime();
    Object* evaluated = node->EvalWorldState(t).obj;
    if (!evaluated)
        return false;
    const Matrix3 objectTM = node->GetObjTMAfterWSM(t);
    const Matrix3 nodeTM = node->GetNodeTM(t);
    Matrix3 pivot = nodeTM;
    pivot.NoScale();
    // A mirroring frame turned through all three axes is a proper rotation;
    // the geometry takes the mirror instead.
    const bool mirrored = tmParity(nodeTM) < 0.0f;
    if (mirrored)
        pivot.PreScale(Point3(-1.0f, -1.0f, -1.0f));
    // Nothing is collapsed unless every vertex, knot and handle stays finite
    // in the pivot frame (a node scaled past the single-precision range has
    // no such frame).
    Matrix3 toPivot;
    if (!keepsFiniteInFrame(objectTM, pivot, storedObjectPoints(node, t), &toPivot))
        return false;

    bool collapsed = false;
    if (evaluated->ClassID() == polyObjectClassID) {
        collapsed = ip->CollapseNode(node, true) &&
                    collapseToPoly(node, toPivot, mirrored, t, weldThreshold);
    } else if (evaluated->ClassID() == triObjectClassID) {
        collapsed = ip->CollapseNode(node, true) &&
                    collapseToMesh(node, toPivot, mirrored, t, weldThreshold);
    } else if (evaluated->CanConvertToType(splineShapeClassID)) {
        collapsed = ip->ConvertNode(node, splineShapeClassID) && collapseToShape(node, toPivot, t);
    } else if (evaluated->CanConvertToType(polyObjectClassID)) {
        collapsed = ip->ConvertNode(node, polyObjectClassID) &&
                    collapseToPoly(node, toPivot, mirrored, t, weldThreshold);
    }
    if (!collapsed)
        return false;
    node->SetObjOffsetPos(Point3());
    node->SetObjOffsetRot(Quat());
    node->SetObjOffsetScale(ScaleValue());
    node->SetNodeTM(t, pivot);
    ip->RedrawViews(t);
    return true;
}

Value* BrevCollapseNode_cf(Value** arg_list, int count) {
    checkArgCount(KT("BrevCollapseNode"), 1, arg_list, count);
    const float weldCore = keyArg(arg_list, count, n_weldCore, new Float(0.0f))->to_float();
    return collapseNode(arg_list[0]->to_node(), weldCore) ? &true_value : &false_value;
}

Value* checkNormals_cf(Value** arg_list, int count) {
    checkArgCount(KT("checkNormals"), 1, arg_list, count);
    INode* node = arg_list[0]->to_node();
    const TimeValue t = currentTime();
    Object* object = node->EvalWorldState(t).obj;
    if (object && object->ClassID() == polyObjectClassID)
        unifyPolyNormals(static_cast<PolyObject*>(object)->mm);
    else if (object && object->ClassID() == triObjectClassID)
        unifyMeshNormals(static_cast<TriObject*>(object)->mesh);
    coreInterface()->RedrawViews(t);
    return &ok;
}
