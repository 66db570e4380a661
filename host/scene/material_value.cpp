/*
 * Wraps shared-owned materials as script values and narrows them to Mtl when asked.
 */
#include "host/scene/material_value.h"

#include "host/script/exceptions.h"
#include "host/script/values.h"

Value* MAXMaterial::make(MtlBase* material) {
    if (!material)
        return &undefined;
    return new MAXMaterial(sharedMtl(material));
}

Mtl* MAXMaterial::to_mtl() {
    // The static_cast below checks nothing itself, so the class test must come first.
    if (material->SuperClassID() != MATERIAL_SUPER_CLASS)
        throw ConversionError(this, KT("Material"));
    return static_cast<Mtl*>(material.get());
}
