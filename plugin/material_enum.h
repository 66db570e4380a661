// Walking a scene's nodes, materials and textures to find, rewrite and
// collect the files they refer to: the bitmap files of bitmap textures and
// the files of shader materials' effects. Nodes also hand their auxiliary
// files to the light-file collector on the way.
#pragma once

#include <functional>
#include <optional>
#include <set>
#include <vector>

#include "host/scene/asset.h"
#include "host/scene/inode.h"
#include "host/scene/name_tab.h"

// `name` moved into `folder`: the folder (a '/' appended when it ends in no
// separator; an empty folder adds nothing) + the name's file name without its
// folder + `extension` (with its dot, exactly as given), or the name's own
// extension when there is none.
Text placedFileName(TextView folder, TextView name, const std::optional<Text>& extension);
// The bitmap asset of the asset's file placed into `folder` (placedFileName).
AssetUser folderAssetPath(const AssetUser& asset, TextView folder,
                          const std::optional<Text>& extension);
// The bitmap asset of the asset's bare file name (placedFileName without a folder).
AssetUser bareAssetPath(const AssetUser& asset, const std::optional<Text>& extension);
// True when the class directory knows `m`'s class as the shader material.
bool isDxShaderMaterial(MtlBase* m);

// The material visitor of one call: what it rewrites references to, and the
// names of the existing files it found, each once, in the order met.
class CMtlEnum {
  public:
    // `folder` may be empty; `extension` replaces each file's own.
    // `relativeTo` rewrites to bare file names; without `update` the visitor
    // only collects.
    CMtlEnum(Text folder, bool update, bool relativeTo, std::optional<Text> extension);

    // Rewrites (when updating) and collects the file references of one
    // material or texture:
    // - a bitmap texture whose file resolves to an existing file: the map
    //   name is pointed to the new place and the resolved name collected;
    // - a bitmap texture whose file does not resolve: with a folder and
    //   without `relativeTo` the map name is pointed into the folder; with
    //   `relativeTo` it becomes the bare file name; nothing is collected;
    // - a shader material: each effect bitmap, the software-rendering bitmap
    //   and the effect file are pointed to the new place and their names, as
    //   stored, collected. References without a file name are left alone.
    void proc(MtlBase* m);

    // The collected file names.
    const NameTab& names() const { return names_; }

    // From now on the rewrites of collected references wait for
    // applyHeldRewrites instead of being made during the walk, so that a
    // reference moves only when its file was copied.
    void holdCollectedRewrites() { holdRewrites_ = true; }
    // Makes the held rewrites of the collected names in `reached`.
    void applyHeldRewrites(const std::set<Text>& reached);

  private:
    void procBitmapTex(MtlBase* m);
    void procEffectFiles(MtlBase* m);
    AssetUser newAsset(const AssetUser& asset) const;
    // One reference to an existing (or, for shader files, stored) file:
    // unless its name is empty, `store` gets the new asset (now, or later
    // when held) and the name is collected.
    void procReference(const AssetUser& asset, std::function<void(const AssetUser&)> store);

    struct HeldRewrite {
        Text name;
        std::function<void()> rewrite;
    };

    Text folder_;
    std::optional<Text> extension_;
    bool relativeTo_;
    bool update_;
    NameTab names_;
    bool holdRewrites_ = false;
    std::vector<HeldRewrite> held_;
};

// Visits the material of `node` and hands its auxiliary files to the
// light-file collector, then does the same for each child, going down into
// children that have children of their own (which are so visited twice).
// Children added during the walk are visited.
void walkNode(INode* node, CMtlEnum& visitor);
// Visits `m`, then each texture in its slots and, for a material, each
// sub-material, in slot order.
void walkMaterial(MtlBase* m, CMtlEnum& visitor);
