// The runner's materials: standard materials with a bitmap texture as their
// diffuse map, multi-materials of several sub-materials, and bitmap textures
// named by their file.
#include "host/interp/builtin_args.h"
#include "host/interp/script_builtins.h"
#include "host/scene/bitmap_tex.h"
#include "host/scene/color_value.h"
#include "host/scene/material_value.h"
#include "host/scene/multi_mtl.h"
#include "host/scene/std_mat.h"

namespace {

// More slots than a multi-material offers its users.
constexpr int kMaxSlots = 1000;

void nameFromKeyword(MtlBase& material, Value** arg_list, int count) {
    Value* name = keywordArg(arg_list, count, KT("name"), &undefined);
    if (name != &undefined)
        material.SetName(name->to_string());
}

// bitmapTexture filename:"..." name:"...": a bitmap texture showing that file.
Value* bitmapTexture_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("bitmapTexture"), 0, arg_list, count);
    std::shared_ptr<BitmapTex> texture = NewDefaultBitmapTex();
    nameFromKeyword(*texture, arg_list, count);
    Value* filename = keywordArg(arg_list, count, KT("filename"), &undefined);
    if (filename != &undefined)
        texture->SetMapName(filename->to_string());
    return MAXMaterial::make(texture.get());
}

// The texture a value holds; materials and other values are refused.
Texmap* toTexmap(Value* value) {
    auto* texture = dynamic_cast<Texmap*>(value->to_mtlbase());
    if (!texture)
        throw ConversionError(value, KT("TextureMap"));
    return texture;
}

// standardMaterial name:"..." diffuse:colour diffuseMap:texture: the diffuse
// map, when given, is switched on.
Value* standardMaterial_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("standardMaterial"), 0, arg_list, count);
    std::shared_ptr<StdMat> material = NewDefaultStdMat();
    nameFromKeyword(*material, arg_list, count);
    Value* diffuse = keywordArg(arg_list, count, KT("diffuse"), &undefined);
    if (diffuse != &undefined)
        material->SetDiffuse(toColorValue(diffuse)->toColor(), 0);
    Value* map = keywordArg(arg_list, count, KT("diffuseMap"), &undefined);
    if (map != &undefined) {
        material->SetSubTexmap(DIFFUSE_MAP, toTexmap(map));
        material->EnableMap(DIFFUSE_MAP, true);
    }
    return MAXMaterial::make(material.get());
}

// multiMaterial name:"..." materialList:#(m1, m2, ...): one slot per
// material, in order, each under its material's name; numsubs:n instead
// gives n empty slots.
Value* multiMaterial_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("multiMaterial"), 0, arg_list, count);
    std::shared_ptr<MultiMtl> material = NewDefaultMultiMtl();
    nameFromKeyword(*material, arg_list, count);
    Value* list = keywordArg(arg_list, count, KT("materialList"), &undefined);
    if (list == &undefined) {
        Integer none(0);
        Value* numsubs = keywordArg(arg_list, count, KT("numsubs"), &none);
        const int slotCount = numsubs->to_int();
        if (slotCount < 0 || slotCount > kMaxSlots)
            throw RuntimeError(KT("multiMaterial: numsubs runs from 0 to 1000, got:"), numsubs);
        material->SetNumSubMtls(slotCount);
        return MAXMaterial::make(material.get());
    }
    Array* materials = toArray(list);
    std::vector<Mtl*> subMaterials;
    for (int i = 0; i < materials->size(); ++i)
        subMaterials.push_back((*materials)[i]->to_mtl());
    material->SetNumSubMtls(static_cast<int>(subMaterials.size()));
    for (size_t i = 0; i < subMaterials.size(); ++i)
        material->SetSubMtlAndName(static_cast<int>(i), subMaterials[i], subMaterials[i]->GetName());
    return MAXMaterial::make(material.get());
}

ScriptBuiltin bitmapTextureBuiltin(KT("bitmapTexture"), bitmapTexture_cf);
ScriptBuiltin standardMaterialBuiltin(KT("standardMaterial"), standardMaterial_cf);
ScriptBuiltin multiMaterialBuiltin(KT("multiMaterial"), multiMaterial_cf);

}  // namespace
