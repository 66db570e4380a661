// The plug-in-wide collector of light-distribution files: nodes hand it their
// auxiliary files and it keeps those whose path names a light-distribution
// format. It only grows while the plug-in is loaded, across all calls.
#pragma once

#include <vector>

#include "host/scene/asset.h"
#include "host/scene/name_tab.h"

class EnumLightDistFileCallBack : public AssetEnumCallback {
  public:
    // Keeps the asset when its path (the full path, or the file name when
    // there is none), lower-cased, contains ".ies", ".cibse" or ".ltli"
    // anywhere and is not kept yet.
    void recordAsset(const AssetUser& asset) override;

    // The kept paths, lower-cased, in the order first met.
    const NameTab& names() const { return names_; }
    int count() const { return names_.Count(); }
    // The kept path at index i as it was met, for i in 0 .. count() - 1: the
    // filesystem tells case apart, so files are copied from this path.
    const Text& realPath(int i) const { return realPaths_[static_cast<size_t>(i)]; }

  private:
    NameTab names_;
    std::vector<Text> realPaths_;
};

// The one collector; built at load between the map-path primitives and the
// rest of the registration table.
extern EnumLightDistFileCallBack lightFileCollector;
