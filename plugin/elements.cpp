// The elements of an editable poly (clusters of faces joined through shared
// edges): one new node per element, or the first element selected.
#include <memory>

#include "host/scene/mn_face_clusters.h"
#include "plugin/conventions.h"
#include "plugin/number_text.h"
#include "plugin/poly_access.h"
#include "plugin/primitives.h"

namespace {

// Marks the live faces, clusters them and clears the face selection, so the
// caller can select one cluster at a time.
MNFaceClusters clusterLiveFaces(MNMesh& mesh) {
    for (MNFace& face : mesh.f)
        face.SetFlag(MN_MARK, !face.GetFlag(MN_DEAD));
    MNFaceClusters clusters(mesh, MN_MARK);
    clearFlags(mesh.f, MN_SEL);
    return clusters;
}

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
    checkArgCount(KT("DetachElements"), 1, arg_list, count);
    INode* node = arg_list[0]->to_node();
    const TimeValue t = currentTime();
    const NodePoly source = evalNodePoly(node, t);
    if (!source.geometric)
        return &undefined;
    if (!source.poly)
        return &false_value;
    MNMesh& mesh = source.poly->mm;
    const MNFaceClusters clusters = clusterLiveFaces(mesh);

    Interface* ip = coreInterface();
    ip->ProgressStart(KT("Detach"), true, noProgressWork, nullptr);
    const Text baseName = node->GetName();
    for (int i = 0; i < clusters.count; ++i) {
        selectCluster(mesh, clusters, i);
        auto piece = std::make_unique<PolyObject>();
        mesh.DetachElementToObject(piece->mm, MN_SEL, true);
        const Text name = baseName + KT("_") + formatInt(i);
        INode* created = ip->CreateObjectNode(std::move(piece), name);
        const float share = static_cast<float>(i) / static_cast<float>(clusters.count);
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
    checkArgCount(KT("SelectOneFaceElements"), 1, arg_list, count);
    INode* node = arg_list[0]->to_node();
    const NodePoly target = evalNodePoly(node, currentTime());
    if (!target.geometric)
        return &undefined;
    // Nothing can be selected in anything but an editable poly.
    if (!target.poly)
        return &false_value;
    MNMesh& mesh = target.poly->mm;
    const MNFaceClusters clusters = clusterLiveFaces(mesh);
    if (clusters.count > 0)
        selectCluster(mesh, clusters, 0);
    return &true_value;
}
