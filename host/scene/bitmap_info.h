// What the bitmap manager knows of an image before it is loaded: the file it
// comes from, held as a bitmap asset.
#pragma once

#include "host/scene/asset.h"

class BitmapInfo {
  public:
    BitmapInfo() = default;
    explicit BitmapInfo(TextView name) { SetName(name); }

    // The image's file name as given (empty when none).
    const TextChar* Name() const { return asset_.GetFileName().c_str(); }
    // Names the file: the info's asset becomes the bitmap asset of `name`.
    void SetName(TextView name);
    const AssetUser& GetAsset() const { return asset_; }
    void SetAsset(const AssetUser& asset) { asset_ = asset; }

  private:
    AssetUser asset_;
};

// A bitmap held by a material's parameter: the information naming its file.
class PBBitmap {
  public:
    PBBitmap() = default;
    explicit PBBitmap(const BitmapInfo& info) : bi(info) {}
    BitmapInfo bi;
};
