// The script value of a material or texture. It shares the material, so the
// material lives at least as long as the value.
#pragma once

#include <memory>

#include "host/scene/mtl.h"
#include "host/script/value.h"

class MAXMaterial : public Value {
  public:
    // A new value for `material`, which must be shared-owned (see mtl.h); a null
    // material gives `undefined`.
    static Value* make(MtlBase* material);

    const TextChar* className() const override { return KT("MAXMaterial"); }
    // The material's name.
    Text describe() const override { return material->GetName(); }
    MtlBase* to_mtlbase() override { return material.get(); }
    // The material; a texture throws ConversionError ("Material").
    Mtl* to_mtl() override;

    const std::shared_ptr<MtlBase> material;

  private:
    explicit MAXMaterial(std::shared_ptr<MtlBase> material) : material(std::move(material)) {}
};
