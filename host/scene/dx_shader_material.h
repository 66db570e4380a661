// The shader material: a material drawn by an effect file, whose effect
// takes bitmaps of its own and may name a bitmap for software rendering.
// Those files are reached through its effect interface.
#pragma once

#include <memory>
#include <vector>

#include "host/scene/bitmap_info.h"
#include "host/scene/mtl.h"

constexpr Interface_ID EFFECT_INTERFACE_ID(0x55B3201D, 0x29AB7FC3);

// The files of a shader material's effect. Bitmaps are held by value: a
// setter stores a copy of what it is given, and null empties the slot.
class EffectInterface : public BaseInterface {
  public:
    Interface_ID GetID() const override { return EFFECT_INTERFACE_ID; }

    // The effect's bitmap slots, each empty (null) or holding a bitmap.
    virtual int GetNumberOfEffectBitmaps() const = 0;
    // The bitmap of slot i; null when empty or outside the slots.
    virtual PBBitmap* GetEffectBitmap(int i) = 0;
    // Stores a copy of `bitmap` (or empties the slot); outside the slots nothing changes.
    virtual void SetEffectBitmap(int i, const PBBitmap* bitmap) = 0;
    // The software-rendering bitmap, or null when there is none.
    virtual PBBitmap* GetSoftwareRenderBitmap() = 0;
    virtual void SetSoftwareRenderBitmap(const PBBitmap* bitmap) = 0;
    // The effect file (the empty asset when none).
    virtual AssetUser GetEffectFile() const = 0;
    virtual void SetEffectFile(const AssetUser& file) = 0;
};

class DxShaderMaterial : public Mtl, public EffectInterface {
  public:
    explicit DxShaderMaterial(Text name = {}) : Mtl(std::move(name)) {}
    Class_ID ClassID() const override { return dxShaderMaterialClassID; }
    BaseInterface* GetInterface(Interface_ID id) override;

    int GetNumberOfEffectBitmaps() const override { return static_cast<int>(bitmaps_.size()); }
    PBBitmap* GetEffectBitmap(int i) override;
    void SetEffectBitmap(int i, const PBBitmap* bitmap) override;
    PBBitmap* GetSoftwareRenderBitmap() override { return softwareBitmap_.get(); }
    void SetSoftwareRenderBitmap(const PBBitmap* bitmap) override;
    AssetUser GetEffectFile() const override { return effectFile_; }
    void SetEffectFile(const AssetUser& file) override { effectFile_ = file; }

    // Sets the number of bitmap slots the effect has; new slots are empty
    // (stand-in configuration: the effect file decides this in the host).
    void setNumberOfEffectBitmaps(int n);

  private:
    std::vector<std::unique_ptr<PBBitmap>> bitmaps_;
    std::unique_ptr<PBBitmap> softwareBitmap_;
    AssetUser effectFile_;
};
