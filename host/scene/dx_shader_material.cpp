/*
 * Gives callers the effect side of a shader material by interface id, with slot access checked
 * against the current slot count.
 */
#include "host/scene/dx_shader_material.h"

#include <algorithm>

namespace {

std::unique_ptr<PBBitmap> copyOf(const PBBitmap* bitmap) {
    return bitmap ? std::make_unique<PBBitmap>(*bitmap) : nullptr;
}

}  // namespace

BaseInterface* DxShaderMaterial::GetInterface(Interface_ID id) {
    return id == EFFECT_INTERFACE_ID ? static_cast<EffectInterface*>(this) : Mtl::GetInterface(id);
}

PBBitmap* DxShaderMaterial::GetEffectBitmap(int i) {
    return i >= 0 && i < GetNumberOfEffectBitmaps() ? bitmaps_[static_cast<size_t>(i)].get()
                                                    : nullptr;
}

// The copy is made before the slot's old bitmap is released, so passing the slot's own bitmap
// works.
void DxShaderMaterial::SetEffectBitmap(int i, const PBBitmap* bitmap) {
    if (i >= 0 && i < GetNumberOfEffectBitmaps())
        bitmaps_[static_cast<size_t>(i)] = copyOf(bitmap);
}

void DxShaderMaterial::SetSoftwareRenderBitmap(const PBBitmap* bitmap) {
    softwareBitmap_ = copyOf(bitmap);
}

// A negative count becomes 0. Shrinking destroys the bitmaps in the dropped slots, so pointers to
// them must not be kept.
void DxShaderMaterial::setNumberOfEffectBitmaps(int n) {
    bitmaps_.resize(static_cast<size_t>(std::max(n, 0)));
}
