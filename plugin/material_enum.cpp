/*
 * Walks nodes and materials, records the name of each bitmap or effect file they refer to and,
 * when updating, points the reference to a new place. walkNode hands each node's material to
 * walkMaterial, which calls proc on it and on everything below it; proc sends the references it
 * finds to procReference. That either stores the new asset at once or, with holdRewrites_ set
 * before the walk, queues the store in held_ until applyHeldRewrites runs. Light files bypass the
 * visitor and go to the plug-in-wide collector.
 */
#include "plugin/material_enum.h"

#include "host/scene/bitmap_manager.h"
#include "host/scene/bitmap_tex.h"
#include "host/scene/class_directory.h"
#include "host/scene/dx_shader_material.h"
#include "plugin/light_file_collector.h"

namespace {

// Inactive, viewport and render files: every file a node may use.
constexpr DWORD allAuxFiles = AUX_FILES_INACTIVE | AUX_FILES_VIEWPORT | AUX_FILES_RENDER;

void notifyWholeChange(MtlBase* m) {
    m->NotifyDependents(FOREVER, PART_ALL, REFMSG_CHANGE);
}

void setMapName(MtlBase* texture, TextView name) {
    static_cast<BitmapTex*>(texture)->SetMapName(name, false);
    notifyWholeChange(texture);
}

EffectInterface* effectOf(MtlBase* m) {
    return static_cast<EffectInterface*>(m->GetInterface(EFFECT_INTERFACE_ID));
}

// Starts from a copy, so everything but the asset carries over to the replacement.
PBBitmap withAsset(const PBBitmap& bitmap, const AssetUser& asset) {
    PBBitmap moved = bitmap;
    moved.bi.SetAsset(asset);
    return moved;
}

void visitOwn(INode* node, CMtlEnum& visitor) {
    if (Mtl* material = node->GetMtl())
        walkMaterial(material, visitor);
    // This runs for every walked node whatever the visitor's settings, so walks that copy nothing
    // also add to the collector.
    node->EnumAuxFiles(lightFileCollector, allAuxFiles);
}

}  // namespace

// With folder "D:\maps" and name "C:\tex\wood.tga" the result is "D:\maps\wood.tga", or
// "D:\maps\wood.png" when extension is ".png". The replacement is appended as given, so it must
// bring its own dot.
Text placedFileName(TextView folder, TextView name, const std::optional<Text>& extension) {
    Text file, ownExtension;
    BMMSplitFilename(name, nullptr, &file, &ownExtension);
    Text placed(folder);
    BMMAppendSlash(placed);
    return placed + file + (extension ? *extension : ownExtension);
}

AssetUser folderAssetPath(const AssetUser& asset, TextView folder,
                          const std::optional<Text>& extension) {
    return IAssetManager::GetInstance()->GetAsset(
        placedFileName(folder, asset.GetFileName(), extension), AssetType::Bitmap, true);
}

AssetUser bareAssetPath(const AssetUser& asset, const std::optional<Text>& extension) {
    return folderAssetPath(asset, {}, extension);
}

// A class the directory does not know has no descriptor and counts as not a DX material.
bool isDxShaderMaterial(MtlBase* m) {
    const ClassDesc* desc = GetClassDirectory().FindClass(MATERIAL_SUPER_CLASS, m->ClassID());
    return desc && desc->ClassID() == dxShaderMaterialClassID;
}

CMtlEnum::CMtlEnum(Text folder, bool update, bool relativeTo, std::optional<Text> extension)
    : folder_(std::move(folder)),
      extension_(std::move(extension)),
      relativeTo_(relativeTo),
      update_(update) {}

void CMtlEnum::proc(MtlBase* m) {
    if (m->ClassID() == bitmapTexClassID)
        procBitmapTex(m);
    if (isDxShaderMaterial(m))
        procEffectFiles(m);
}

void CMtlEnum::procBitmapTex(MtlBase* m) {
    const Text mapName = static_cast<BitmapTex*>(m)->GetMapName();
    if (mapName.empty())
        return;
    BitmapInfo info(mapName);
    if (BMMGetFullFilename(&info)) {
        // A name that resolves to something other than a file is neither collected nor rewritten.
        if (!BMMIsFile(info.GetAsset().GetFileName()))
            return;
        // The lambda keeps the shared handle instead of m, because a held rewrite runs only after
        // the walk has ended.
        procReference(info.GetAsset(), [texture = sharedMtl(m)](const AssetUser& moved) {
            setMapName(texture.get(), moved.GetFileName());
        });
        return;
    }
    // A file that is not found is pointed to its new place but never collected.
    if (update_ && !relativeTo_ && !folder_.empty())
        setMapName(m, placedFileName(folder_, mapName, extension_));
    else if (update_ && relativeTo_)
        setMapName(m, placedFileName({}, mapName, extension_));
}

void CMtlEnum::procEffectFiles(MtlBase* m) {
    EffectInterface* effect = effectOf(m);
    if (!effect)
        return;
    const auto material = sharedMtl(m);
    for (int i = 0; i < effect->GetNumberOfEffectBitmaps(); ++i) {
        if (const PBBitmap* bitmap = effect->GetEffectBitmap(i)) {
            // The index and a copy of the bitmap are captured, not the effect's pointer, since the
            // store may run later; the effect interface is looked up afresh at that time.
            procReference(bitmap->bi.GetAsset(),
                          [material, i, bitmap = *bitmap](const AssetUser& moved) {
                              const PBBitmap replacement = withAsset(bitmap, moved);
                              effectOf(material.get())->SetEffectBitmap(i, &replacement);
                          });
        }
    }
    if (const PBBitmap* bitmap = effect->GetSoftwareRenderBitmap()) {
        procReference(bitmap->bi.GetAsset(), [material, bitmap = *bitmap](const AssetUser& moved) {
            const PBBitmap replacement = withAsset(bitmap, moved);
            effectOf(material.get())->SetSoftwareRenderBitmap(&replacement);
        });
    }
    procReference(effect->GetEffectFile(), [material](const AssetUser& moved) {
        effectOf(material.get())->SetEffectFile(moved);
    });
}

void CMtlEnum::procReference(const AssetUser& asset, std::function<void(const AssetUser&)> store) {
    // Taken before any rewrite, so names_ holds the source path: collectmaps copies from it, and
    // applyHeldRewrites matches on it.
    const Text name = asset.GetFileName();
    if (name.empty())
        return;
    if (update_) {
        // The new asset is worked out now in both modes; only the store can wait.
        const AssetUser moved = newAsset(asset);
        if (holdRewrites_)
            held_.push_back({name, [store, moved] { store(moved); }});
        else
            store(moved);
    }
    // Names are kept once, but rewrites are queued per reference: two textures using one file give
    // one name and two held rewrites, so both move after a single copy.
    if (names_.FindName(name) < 0)
        names_.AddName(name);
}

// With relativeTo_ set, folder_ is ignored.
AssetUser CMtlEnum::newAsset(const AssetUser& asset) const {
    return relativeTo_ ? bareAssetPath(asset, extension_)
                       : folderAssetPath(asset, folder_, extension_);
}

void CMtlEnum::applyHeldRewrites(const std::set<Text>& reached) {
    for (const HeldRewrite& held : held_) {
        if (reached.count(held.name))
            held.rewrite();
    }
    // Rewrites whose name was not reached are dropped here too, which leaves those references as
    // they were.
    held_.clear();
}

void walkNode(INode* node, CMtlEnum& visitor) {
    // An explicit stack of (node, next child), so a deep hierarchy cannot
    // exhaust the call stack; the visiting order is that of the recursion.
    visitOwn(node, visitor);
    std::vector<std::pair<INode*, int>> stack{{node, 0}};
    while (!stack.empty()) {
        INode* parent = stack.back().first;
        // The child index is advanced in place before anything is pushed, as push_back may
        // reallocate the stack and invalidate references into it. With two children, i runs 0, 1,
        // 2, and 2 pops the parent.
        const int i = stack.back().second++;
        if (i >= parent->NumberOfChildren()) {
            stack.pop_back();
            continue;
        }
        INode* child = parent->GetChildNode(i);
        visitOwn(child, visitor);
        if (child->NumberOfChildren() > 0) {
            visitOwn(child, visitor);
            stack.push_back({child, 0});
        }
    }
}

// Needs a non-null m; empty map and sub-material slots are skipped before recursing. A map shared
// by several materials is visited once for each use.
void walkMaterial(MtlBase* m, CMtlEnum& visitor) {
    visitor.proc(m);
    for (int i = 0; i < m->NumSubTexmaps(); ++i) {
        if (Texmap* map = m->GetSubTexmap(i))
            walkMaterial(map, visitor);
    }
    // Texture maps end here: only materials have sub-materials, and the cast below relies on this
    // check.
    if (m->SuperClassID() != MATERIAL_SUPER_CLASS)
        return;
    auto* material = static_cast<Mtl*>(m);
    for (int i = 0; i < material->NumSubMtls(); ++i) {
        if (Mtl* sub = material->GetSubMtl(i))
            walkMaterial(sub, visitor);
    }
}
