#include "plugin/attach_selection_merge.h"

#include <algorithm>
#include <limits>

#include "host/scene/multi_mtl.h"
#include "host/scene/shape_object.h"
#include "host/scene/tri_object.h"
#include "plugin/node_collapse.h"

namespace {

// Objects of this class convert to meshes, but the merge leaves them out.
constexpr Class_ID kNeverMergedClassID(0x8A63C0, 0);

// The node's object as a triangle mesh (itself or a converted copy that the
// holder deletes); empty when the node is not to be merged.
ConvertedObject mergeableMesh(INode* node, TimeValue t) {
    Object* object = node->EvalWorldState(t).obj;
    if (!object || object->ClassID() == kNeverMergedClassID || isOutlineShape(object))
        return {};
    return ConvertedObject(object, t, triObjectClassID);
}

const Mesh& meshOf(const ConvertedObject& object) {
    return static_cast<TriObject*>(object.get())->mesh;
}

int mapVertCount(const Mesh& mesh, int channel) {
    return static_cast<int>(mesh.Map(channel).tv.size());
}

}  // namespace

bool isOutlineShape(const Object* object) {
    return object && object->ClassID() != kNeverMergedClassID &&
           object->SuperClassID() == SHAPE_SUPER_CLASS &&
           !static_cast<const ShapeObject*>(object)->GetDispRenderMesh();
}

SelectionMerge::SelectionMerge(Interface* ip, TimeValue t) : ip_(ip), t_(t) {
    std::unique_ptr<TriObject> created = CreateNewTriObject();
    mesh_ = &created->mesh;
    result_ = ip->CreateObjectNode(std::move(created));
    result_->SetNodeTM(t, Matrix3());
    mesh_->Init();
}

bool SelectionMerge::count(INode* node) {
    const ConvertedObject source = mergeableMesh(node, t_);
    if (!source)
        return false;
    if (!named_) {
        result_->SetName(node->GetName());
        named_ = true;
    }
    const Mesh& mesh = meshOf(source);
    size_.verts += mesh.getNumVerts();
    size_.faces += mesh.getNumFaces();
    for (int channel = 0; channel < MAX_MESHMAPS; ++channel) {
        if (mesh.mapSupport(channel))
            size_.mapVerts[static_cast<size_t>(channel)] += mapVertCount(mesh, channel);
    }
    return true;
}

void SelectionMerge::mergeSelection(const std::function<void()>& afterEach) {
    sizeMesh();
    while (ip_->GetSelNodeCount() > 0) {
        INode* node = ip_->GetSelNode(0);
        const ConvertedObject source = mergeableMesh(node, t_);
        if (!source || !fits(meshOf(source))) {
            ip_->DeSelectNode(node);
            continue;
        }
        const int firstFace = at_.faces;
        mergeInto(meshOf(source), node->GetObjTMAfterWSM(t_));
        takeMaterialSlots(node->GetMtl(), firstFace);
        ip_->DeleteNode(node);
        if (afterEach)
            afterEach();
    }
    trimMesh();
    setMultiMaterial();
}

void SelectionMerge::sizeMesh() {
    mesh_->setNumVerts(size_.verts);
    mesh_->setNumFaces(size_.faces);
    for (int channel = 0; channel < MAX_MESHMAPS; ++channel) {
        const int count = size_.mapVerts[static_cast<size_t>(channel)];
        if (count == 0)
            continue;
        mesh_->setMapSupport(channel);
        mesh_->Map(channel).tv.resize(static_cast<size_t>(count));
    }
}

// Whether the source fits into what is left of the new mesh: the first pass
// sized it, and a source that grew since then is not merged.
bool SelectionMerge::fits(const Mesh& source) const {
    if (at_.verts + source.getNumVerts() > mesh_->getNumVerts() ||
        at_.faces + source.getNumFaces() > mesh_->getNumFaces())
        return false;
    for (int channel = 0; channel < MAX_MESHMAPS; ++channel) {
        if (!source.mapSupport(channel))
            continue;
        if (!mesh_->mapSupport(channel) ||
            at_.mapVerts[static_cast<size_t>(channel)] + mapVertCount(source, channel) >
                mapVertCount(*mesh_, channel))
            return false;
    }
    return true;
}

// Copies the source, taken to world space by `tm`, into the new mesh at the
// offsets, faces turned over when `tm` mirrors, and moves the offsets on.
void SelectionMerge::mergeInto(const Mesh& source, const Matrix3& tm) {
    Mesh& target = *mesh_;
    for (int i = 0; i < source.getNumVerts(); ++i)
        target.verts[static_cast<size_t>(at_.verts + i)] =
            source.verts[static_cast<size_t>(i)] * tm;
    for (int channel = 0; channel < MAX_MESHMAPS; ++channel) {
        if (!source.mapSupport(channel))
            continue;
        const MeshMap& from = source.Map(channel);
        MeshMap& to = target.Map(channel);
        int& offset = at_.mapVerts[static_cast<size_t>(channel)];
        std::copy(from.tv.begin(), from.tv.end(), to.tv.begin() + offset);
        for (int f = 0; f < source.getNumFaces() && f < static_cast<int>(from.tf.size()); ++f) {
            TVFace face = from.tf[static_cast<size_t>(f)];
            for (std::uint32_t& index : face.t)
                index += static_cast<std::uint32_t>(offset);
            to.tf[static_cast<size_t>(at_.faces + f)] = face;
        }
        offset += static_cast<int>(from.tv.size());
    }
    const bool mirrored = tmParity(tm) < 0.0f;
    for (int f = 0; f < source.getNumFaces(); ++f) {
        Face face = source.faces[static_cast<size_t>(f)];
        for (std::uint32_t& corner : face.v)
            corner += static_cast<std::uint32_t>(at_.verts);
        target.faces[static_cast<size_t>(at_.faces + f)] = face;
        if (mirrored)
            target.FlipNormal(at_.faces + f);
    }
    at_.verts += source.getNumVerts();
    at_.faces += source.getNumFaces();
}

// Gives the faces merged from `firstFace` on the slots of their materials; a
// face keeps its own identifier without a material, for a multi-material
// slot without one, or once the slot table is full.
void SelectionMerge::takeMaterialSlots(Mtl* material, int firstFace) {
    if (!material)
        return;
    for (int f = firstFace; f < at_.faces; ++f) {
        Face& face = mesh_->faces[static_cast<size_t>(f)];
        Mtl* used = material;
        if (used->ClassID() == multiMtlClassID) {
            const int count = used->NumSubMtls();
            used = count > 0 ? used->GetSubMtl(face.getMatID() % count) : nullptr;
        }
        const int slot = used ? materialSlotIndex(used) : -1;
        if (slot >= 0)
            face.setMatID(static_cast<MtlID>(slot));
    }
}

// The slot of a material, in the order the materials were first met; the
// table grows as needed, up to the most slots a 16-bit face identifier can
// address (-1 past that).
int SelectionMerge::materialSlotIndex(Mtl* material) {
    auto found = std::find_if(slots_.begin(), slots_.end(),
                              [material](const auto& slot) { return slot.get() == material; });
    if (found != slots_.end())
        return static_cast<int>(found - slots_.begin());
    if (slots_.size() > std::numeric_limits<MtlID>::max())
        return -1;
    slots_.push_back(sharedMtl(material));
    return static_cast<int>(slots_.size()) - 1;
}

// Cuts the new mesh down to what was merged; a channel no merged mesh
// carried goes.
void SelectionMerge::trimMesh() {
    mesh_->setNumVerts(at_.verts);
    mesh_->setNumFaces(at_.faces);
    for (int channel = 0; channel < MAX_MESHMAPS; ++channel) {
        if (!mesh_->mapSupport(channel))
            continue;
        const int count = at_.mapVerts[static_cast<size_t>(channel)];
        if (count == 0)
            mesh_->setMapSupport(channel, false);
        else
            mesh_->Map(channel).tv.resize(static_cast<size_t>(count));
    }
}

void SelectionMerge::setMultiMaterial() {
    if (slots_.empty())
        return;
    std::shared_ptr<MultiMtl> multi = NewDefaultMultiMtl();
    multi->SetNumSubMtls(static_cast<int>(slots_.size()));
    for (size_t i = 0; i < slots_.size(); ++i)
        multi->SetSubMtlAndName(static_cast<int>(i), slots_[i].get(), slots_[i]->GetName());
    result_->SetMtl(multi);
}
