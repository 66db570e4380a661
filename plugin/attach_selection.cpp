// Merging every selected node that can become a triangle mesh into one new
// mesh node in world space, with one multi-material for all the materials the
// merged nodes carried.
#include <algorithm>
#include <array>
#include <limits>
#include <vector>

#include "host/scene/multi_mtl.h"
#include "host/scene/node_value.h"
#include "host/scene/shape_object.h"
#include "host/scene/tri_object.h"
#include "plugin/material_groups.h"
#include "plugin/node_collapse.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

namespace {

// Objects of this class convert to meshes, but the merge leaves them out.
constexpr Class_ID kNeverMergedClassID(0x8A63C0, 0);

using MapCounts = std::array<int, MAX_MESHMAPS>;

// The node's object as a triangle mesh (itself or a converted copy that the
// holder deletes); empty when the node is not to be merged: an object of the
// excluded class, a shape that does not show its render mesh, or anything
// that does not convert to a mesh.
ConvertedObject mergeableMesh(INode* node, TimeValue t) {
    Object* object = node->EvalWorldState(t).obj;
    if (!object || object->ClassID() == kNeverMergedClassID)
        return {};
    if (object->SuperClassID() == SHAPE_SUPER_CLASS &&
        !static_cast<ShapeObject*>(object)->GetDispRenderMesh())
        return {};
    return ConvertedObject(object, t, triObjectClassID);
}

const Mesh& meshOf(const ConvertedObject& object) {
    return static_cast<TriObject*>(object.get())->mesh;
}

// The slot of a material in the merged node's multi-material, in the order
// the materials were first met; the table grows as needed, up to the most
// slots a 16-bit face identifier can address (-1 past that). The table
// shares its materials: a merged node is deleted right after its faces took
// their slots, and it may have been the last holder of its material.
using SlotTable = std::vector<std::shared_ptr<Mtl>>;
int materialSlotIndex(SlotTable& slots, Mtl* material) {
    auto found = std::find_if(slots.begin(), slots.end(),
                              [material](const auto& slot) { return slot.get() == material; });
    if (found != slots.end())
        return static_cast<int>(found - slots.begin());
    if (slots.size() > std::numeric_limits<MtlID>::max())
        return -1;
    slots.push_back(sharedMtl(material));
    return static_cast<int>(slots.size()) - 1;
}

// The slot a merged face takes from its node's material; -1 keeps the face's
// own identifier (no material, a multi-material slot without one, or a full
// slot table).
int slotForFace(SlotTable& slots, Mtl* material, MtlID identifier) {
    if (!material)
        return -1;
    if (material->ClassID() == multiMtlClassID) {
        const int count = material->NumSubMtls();
        material = count > 0 ? material->GetSubMtl(identifier % count) : nullptr;
        if (!material)
            return -1;
    }
    return materialSlotIndex(slots, material);
}

// Where the next merged node goes in the new mesh.
struct MergeOffsets {
    int verts = 0;
    int faces = 0;
    MapCounts mapVerts{};
};

// Whether the source fits into what is left of the new mesh: the first pass
// sized it, and a source that grew since then is not merged.
bool fits(const Mesh& source, const Mesh& target, const MergeOffsets& at) {
    if (at.verts + source.getNumVerts() > target.getNumVerts() ||
        at.faces + source.getNumFaces() > target.getNumFaces())
        return false;
    for (int channel = 0; channel < MAX_MESHMAPS; ++channel) {
        if (!source.mapSupport(channel))
            continue;
        const int count = static_cast<int>(source.Map(channel).tv.size());
        if (!target.mapSupport(channel) || at.mapVerts[static_cast<size_t>(channel)] + count >
                                               static_cast<int>(target.Map(channel).tv.size()))
            return false;
    }
    return true;
}

// Copies the source, taken to world space by `tm`, into the new mesh at the
// offsets, faces turned over when `tm` mirrors, and moves the offsets on.
void mergeInto(Mesh& target, const Mesh& source, const Matrix3& tm, MergeOffsets& at) {
    for (int i = 0; i < source.getNumVerts(); ++i)
        target.verts[static_cast<size_t>(at.verts + i)] = source.verts[static_cast<size_t>(i)] * tm;
    for (int channel = 0; channel < MAX_MESHMAPS; ++channel) {
        if (!source.mapSupport(channel))
            continue;
        const MeshMap& from = source.Map(channel);
        MeshMap& to = target.Map(channel);
        int& offset = at.mapVerts[static_cast<size_t>(channel)];
        std::copy(from.tv.begin(), from.tv.end(), to.tv.begin() + offset);
        for (int f = 0; f < source.getNumFaces() && f < static_cast<int>(from.tf.size()); ++f) {
            TVFace face = from.tf[static_cast<size_t>(f)];
            for (std::uint32_t& index : face.t)
                index += static_cast<std::uint32_t>(offset);
            to.tf[static_cast<size_t>(at.faces + f)] = face;
        }
        offset += static_cast<int>(from.tv.size());
    }
    const bool mirrored = tmParity(tm) < 0.0f;
    for (int f = 0; f < source.getNumFaces(); ++f) {
        Face face = source.faces[static_cast<size_t>(f)];
        for (std::uint32_t& corner : face.v)
            corner += static_cast<std::uint32_t>(at.verts);
        target.faces[static_cast<size_t>(at.faces + f)] = face;
        if (mirrored)
            target.FlipNormal(at.faces + f);
    }
    at.verts += source.getNumVerts();
    at.faces += source.getNumFaces();
}

// Cuts the new mesh down to what was merged; a channel no merged mesh
// carried goes.
void trimTo(Mesh& mesh, const MergeOffsets& merged) {
    mesh.setNumVerts(merged.verts);
    mesh.setNumFaces(merged.faces);
    for (int channel = 0; channel < MAX_MESHMAPS; ++channel) {
        if (!mesh.mapSupport(channel))
            continue;
        const int count = merged.mapVerts[static_cast<size_t>(channel)];
        if (count == 0)
            mesh.setMapSupport(channel, false);
        else
            mesh.Map(channel).tv.resize(static_cast<size_t>(count));
    }
}

}  // namespace

Value* AttachSelection_cf(Value**, int) {
    Interface* ip = coreInterface();
    const TimeValue t = currentTime();
    std::unique_ptr<TriObject> created = CreateNewTriObject();
    Mesh& merged = created->mesh;
    INode* result = ip->CreateObjectNode(std::move(created));
    result->SetNodeTM(t, Matrix3());
    merged.Init();

    // First pass: leave out what cannot be merged, and size the new mesh.
    int numVerts = 0;
    int numFaces = 0;
    MapCounts mapVerts{};
    bool named = false;
    for (int i = 0; i < ip->GetSelNodeCount();) {
        INode* node = ip->GetSelNode(i);
        const ConvertedObject source = mergeableMesh(node, t);
        if (!source) {
            ip->DeSelectNode(node);
            continue;
        }
        if (!named) {
            result->SetName(node->GetName());
            named = true;
        }
        const Mesh& mesh = meshOf(source);
        numVerts += mesh.getNumVerts();
        numFaces += mesh.getNumFaces();
        for (int channel = 0; channel < MAX_MESHMAPS; ++channel) {
            if (mesh.mapSupport(channel))
                mapVerts[static_cast<size_t>(channel)] +=
                    static_cast<int>(mesh.Map(channel).tv.size());
        }
        ++i;
    }
    merged.setNumVerts(numVerts);
    merged.setNumFaces(numFaces);
    for (int channel = 0; channel < MAX_MESHMAPS; ++channel) {
        if (mapVerts[static_cast<size_t>(channel)] == 0)
            continue;
        merged.setMapSupport(channel);
        merged.Map(channel).tv.resize(static_cast<size_t>(mapVerts[static_cast<size_t>(channel)]));
    }

    // Merge pass, always on the first selected node: a merged node is
    // deleted, one that cannot be merged now is only deselected.
    SlotTable slots;
    MergeOffsets at;
    while (ip->GetSelNodeCount() > 0) {
        INode* node = ip->GetSelNode(0);
        const ConvertedObject source = mergeableMesh(node, t);
        if (!source || !fits(meshOf(source), merged, at)) {
            ip->DeSelectNode(node);
            continue;
        }
        const int firstFace = at.faces;
        mergeInto(merged, meshOf(source), node->GetObjTMAfterWSM(t), at);
        for (int f = firstFace; f < at.faces; ++f) {
            Face& face = merged.faces[static_cast<size_t>(f)];
            const int slot = slotForFace(slots, node->GetMtl(), face.getMatID());
            if (slot >= 0)
                face.setMatID(static_cast<MtlID>(slot));
        }
        ip->DeleteNode(node);
    }
    trimTo(merged, at);

    if (!slots.empty()) {
        std::shared_ptr<MultiMtl> multi = NewDefaultMultiMtl();
        multi->SetNumSubMtls(static_cast<int>(slots.size()));
        for (size_t i = 0; i < slots.size(); ++i)
            multi->SetSubMtlAndName(static_cast<int>(i), slots[i].get(), slots[i]->GetName());
        result->SetMtl(multi);
    }
    ip->SelectNode(result);
    ip->RedrawViews(t);
    return MAXNode::intern(result);
}
