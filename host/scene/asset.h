// Assets: the files a scene refers to, each a file name (as it was given) and
// a kind. The asset manager hands them out; an asset's full path is found by
// the bitmap manager's search (the name itself, then the map directories).
#pragma once

#include "host/text/host_text.h"

enum class AssetType { Other, Bitmap, Photometric };

class AssetUser {
  public:
    // The empty asset: no file.
    AssetUser() = default;

    // The file name as given, possibly empty, relative or with '\' separators.
    const Text& GetFileName() const { return fileName_; }
    // The absolute path of the file the name finds (BitmapManager::findMapFile),
    // or empty when no file is found.
    Text GetFullFilePath() const;
    AssetType GetType() const { return type_; }

  private:
    friend class IAssetManager;
    AssetUser(TextView fileName, AssetType type) : fileName_(fileName), type_(type) {}

    Text fileName_;
    AssetType type_ = AssetType::Other;
};

class IAssetManager {
  public:
    // The one asset manager.
    static IAssetManager* GetInstance();
    // The asset of that file name and kind. The host counts users of an
    // asset when `autoAcquire` is set; the stand-in keeps no counts.
    AssetUser GetAsset(TextView fileName, AssetType type, bool autoAcquire = true) const;

  private:
    IAssetManager() = default;
};

// What an enumeration of a thing's files calls once per file.
class AssetEnumCallback {
  public:
    virtual ~AssetEnumCallback() = default;
    virtual void recordAsset(const AssetUser& asset) = 0;
};
