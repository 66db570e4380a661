// The elements of an editable poly (clusters of faces joined through shared
// edges): one new node per element, or the first element selected.
#include <memory>

#include "host/scene/mn_face_clusters.h"
#include "plugin/conventions.h"
#include "plugin/number_text.h"
#include "plugin/poly_access.h"
#include "plugin/primitives.h"

namespace {

// What both primitives do first: the count check, the node's editable poly
// at the current time with its live faces marked and clustered, and the face
// selection cleared, so that one cluster at a time can be selected. A node
// that is not geometry gets `undefined`; other geometry, which has no
// elements to select or detach, gets `otherGeometry` and is left unchanged:
// false from DetachElements, true from SelectOneFaceElements.
struct ElementCall {
    ElementCall(const TextChar* name, Value* otherGeometry, Value** arg_list, int count) {
        checkArgCount(name, 1, arg_list, count);
        node = arg_list[0]->to_node();
        t = currentTime();
        const NodePoly target = evalNodePoly(node, t);
        if (!target.poly) {
            refusal = target.geometric ? otherGeometry : &undefined;
            return;
        }
        mesh = &target.poly->mm;
        for (MNFace& face : mesh->f)
            face.SetFlag(MN_MARK, !face.GetFlag(MN_DEAD));
        clusters = MNFaceClusters(*mesh, MN_MARK);
        clearFlags(mesh->f, MN_SEL);
    }

    Value* refusal = nullptr;
    INode* node = nullptr;
    TimeValue t = 0;
    MNMesh* mesh = nullptr;
    MNFaceClusters clusters;
};

void selectCluster(MNMesh& mesh, const MNFaceClusters& clusters, int cluster) {
    for (int fi = 0; fi < mesh.numf(); ++fi) {
        if (clusters[fi] == cluster)
            mesh.f[static_cast<size_t>(fi)].SetFlag(MN_SEL);
    }
}

// The progress bar runs no work of its own: the detaching happens in the call.
DWORD noProgressWork(LPVOID) {
    return 0;
}

}  // namespace

Value* DetachElements_cf(Value** arg_list, int count) {
    ElementCall call(KT("DetachElements"), &false_value, arg_list, count);
    if (call.refusal)
        return call.refusal;
    INode* node = call.node;
    const TimeValue t = call.t;
    Interface* ip = coreInterface();
    ip->ProgressStart(KT("Detach"), true, noProgressWork, nullptr);
    const Text baseName = node->GetName();
    for (int i = 0; i < call.clusters.count; ++i) {
        selectCluster(*call.mesh, call.clusters, i);
        auto piece = std::make_unique<PolyObject>();
        call.mesh->DetachElementToObject(piece->mm, MN_SEL, true);
        const Text name = baseName + KT("_") + formatInt(i);
        INode* created = ip->CreateObjectNode(std::move(piece), name);
        const float share = static_cast<float>(i) / static_cast<float>(call.clusters.count);
        ip->ProgressUpdate(static_cast<int>(share * 100.0f), true, name);
        // The offset too, so that the piece stays where it was in the world.
        created->SetNodeTM(t, node->GetNodeTM(t));
        created->SetObjOffsetPos(node->GetObjOffsetPos());
        created->SetObjOffsetRot(node->GetObjOffsetRot());
        created->SetObjOffsetScale(node->GetObjOffsetScale());
    }
    ip->ProgressEnd();
    return &true_value;
}

Value* SelectOneFaceElements_cf(Value** arg_list, int count) {
    ElementCall call(KT("SelectOneFaceElements"), &true_value, arg_list, count);
    if (call.refusal)
        return call.refusal;
    if (call.clusters.count > 0)
        selectCluster(*call.mesh, call.clusters, 0);
    return &true_value;
}
