// What the bitmap manager knows of an image: the file it comes from (held as
// a bitmap asset), the device that reads it, and the image's description
// (size, type code, pixel aspect, gamma, flags).
#pragma once

#include <cstdint>

#include "host/scene/asset.h"

// Image type codes: 8 bits a channel with alpha, and 16 bits a channel with
// alpha. Codes above BMM_TRUE_64 are floating-point formats.
constexpr int BMM_TRUE_32 = 6;
constexpr int BMM_TRUE_64 = 7;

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
    // The name of the device (image format reader) the image comes from.
    const TextChar* Device() const { return device_.c_str(); }
    void SetDevice(TextView device) { device_ = Text(device); }

    // Size in pixels; 0 while unknown.
    int Width() const { return width_; }
    int Height() const { return height_; }
    void SetWidth(int width) { width_ = width; }
    void SetHeight(int height) { height_ = height; }
    // Image type code (BMM_TRUE_32, ...); BMM_TRUE_32 by default.
    int Type() const { return type_; }
    void SetType(int type) { type_ = type; }
    // Pixel aspect (width over height of one pixel) and gamma; 1 by default.
    float Aspect() const { return aspect_; }
    void SetAspect(float aspect) { aspect_ = aspect; }
    float Gamma() const { return gamma_; }
    void SetGamma(float gamma) { gamma_ = gamma; }
    std::uint32_t Flags() const { return flags_; }
    void SetFlags(std::uint32_t flags) { flags_ = flags; }

    // Copies `from`'s image description (size, type, aspect, gamma, flags);
    // the file name and the device stay this info's own.
    void CopyImageInfo(const BitmapInfo* from);

  private:
    AssetUser asset_;
    Text device_;
    int width_ = 0;
    int height_ = 0;
    int type_ = BMM_TRUE_32;
    float aspect_ = 1.0f;
    float gamma_ = 1.0f;
    std::uint32_t flags_ = 0;
};

// A bitmap held by a material's parameter: the information naming its file.
class PBBitmap {
  public:
    PBBitmap() = default;
    explicit PBBitmap(const BitmapInfo& info) : bi(info) {}
    BitmapInfo bi;
};
