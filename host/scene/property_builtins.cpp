// getProperty value #name and setProperty value #name v: the few properties
// of nodes, materials and bitmaps that scripts of the primitives read or set.
// Any other property throws AccessorError, as the value's own slots do.
#include <QString>

#include "host/interp/builtin_args.h"
#include "host/interp/script_builtins.h"
#include "host/scene/bitmap_tex.h"
#include "host/scene/bitmap_value.h"
#include "host/scene/color_value.h"
#include "host/scene/interface.h"
#include "host/scene/material_value.h"
#include "host/scene/node_value.h"
#include "host/scene/std_mat.h"
#include "host/script/array_result.h"

namespace {

bool is(Value* property, const char* name) {
    return toQString(property->to_string()).compare(QLatin1String(name), Qt::CaseInsensitive) == 0;
}

TimeValue now() {
    return GetCOREInterface()->GetTime();
}

// Node properties: name, transform (the pivot in world space), objectTransform
// (object to world, read only), objectOffsetPos (read only), material,
// isHidden (read only; hide and unhide set it).
Value* nodeProperty(INode* node, Value* property) {
    if (is(property, "name"))
        return new String(node->GetName());
    if (is(property, "transform"))
        return new Matrix3Value(node->GetNodeTM(now()));
    if (is(property, "objectTransform"))
        return new Matrix3Value(node->GetObjectTM(now()));
    if (is(property, "objectOffsetPos"))
        return new Point3Value(node->GetObjOffsetPos());
    if (is(property, "material"))
        return MAXMaterial::make(node->GetMtl());
    if (is(property, "isHidden"))
        return boolResult(node->IsHidden());
    return nullptr;
}

// undefined takes the node's material away.
void assignMaterial(INode* node, Value* value) {
    node->SetMtl(value == &undefined ? nullptr : sharedMtl(value->to_mtl()));
}

bool setNodeProperty(INode* node, Value* property, Value* value) {
    if (is(property, "transform")) {
        node->SetNodeTM(now(), value->to_matrix3());
    } else if (is(property, "material")) {
        assignMaterial(node, value);
    } else {
        return false;
    }
    return true;
}

// Material and texture properties: name; a bitmap texture's filename; a
// standard material's diffuse colour and diffuseMap; a material's
// materialList (its sub-materials, undefined for empty slots) and numsubs.
Value* materialProperty(MtlBase* material, Value* property) {
    if (is(property, "name"))
        return new String(material->GetName());
    if (auto* texture = dynamic_cast<BitmapTex*>(material)) {
        if (is(property, "filename"))
            return new String(texture->GetMapName());
    }
    if (auto* standard = dynamic_cast<StdMat*>(material)) {
        if (is(property, "diffuse"))
            return ColorValue::fromColor(standard->GetDiffuse(now()));
        if (is(property, "diffuseMap"))
            return MAXMaterial::make(standard->GetSubTexmap(DIFFUSE_MAP));
    }
    if (auto* mtl = dynamic_cast<Mtl*>(material)) {
        if (is(property, "numsubs"))
            return new Integer(mtl->NumSubMtls());
        if (is(property, "materialList")) {
            return buildArrayResult(mtl->NumSubMtls(), [&](Array& list) {
                for (int i = 0; i < mtl->NumSubMtls(); ++i)
                    list.append(MAXMaterial::make(mtl->GetSubMtl(i)));
            });
        }
    }
    return nullptr;
}

bool setMaterialProperty(MtlBase* material, Value* property, Value* value) {
    if (is(property, "name")) {
        material->SetName(value->to_string());
        return true;
    }
    auto* texture = dynamic_cast<BitmapTex*>(material);
    if (texture && is(property, "filename")) {
        texture->SetMapName(value->to_string());
        return true;
    }
    return false;
}

// Bitmap properties: width, height, filename.
Value* bitmapProperty(MAXBitMap* bitmap, Value* property) {
    if (is(property, "filename"))
        return new String(bitmap->bi.Name());
    if (!bitmap->bm)
        return nullptr;
    if (is(property, "width"))
        return new Integer(bitmap->bm->Width());
    if (is(property, "height"))
        return new Integer(bitmap->bm->Height());
    return nullptr;
}

Value* getProperty_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("getProperty"), 2, arg_list, count);
    Value* target = arg_list[0];
    Value* property = arg_list[1];
    Value* result = nullptr;
    if (dynamic_cast<MAXNode*>(target))
        result = nodeProperty(target->to_node(), property);
    else if (dynamic_cast<MAXMaterial*>(target))
        result = materialProperty(target->to_mtlbase(), property);
    else if (auto* bitmap = dynamic_cast<MAXBitMap*>(target))
        result = bitmapProperty(bitmap, property);
    if (!result)
        return target->get_property(&arg_list[1], 1);
    return result;
}

Value* setProperty_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("setProperty"), 3, arg_list, count);
    Value* target = arg_list[0];
    Value* property = arg_list[1];
    bool set = false;
    if (dynamic_cast<MAXNode*>(target))
        set = setNodeProperty(target->to_node(), property, arg_list[2]);
    else if (dynamic_cast<MAXMaterial*>(target))
        set = setMaterialProperty(target->to_mtlbase(), property, arg_list[2]);
    if (!set)
        return target->set_property(&arg_list[1], 2);
    return arg_list[2];
}

// Short forms of the node's name and material and a material's sub-material
// count, as scripts that attach shapes and meshes write them.
Value* nodeName_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("nodeName"), 1, arg_list, count);
    return new String(arg_list[0]->to_node()->GetName());
}

Value* getMaterial_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("getMaterial"), 1, arg_list, count);
    return MAXMaterial::make(arg_list[0]->to_node()->GetMtl());
}

Value* setMaterial_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("setMaterial"), 2, arg_list, count);
    assignMaterial(arg_list[0]->to_node(), arg_list[1]);
    return arg_list[1];
}

// 0 for a texture or a material without sub-materials.
Value* numSubMaterials_cf(Value** arg_list, int count) {
    checkBuiltinArgs(KT("numSubMaterials"), 1, arg_list, count);
    const auto* mtl = dynamic_cast<Mtl*>(arg_list[0]->to_mtlbase());
    return new Integer(mtl ? mtl->NumSubMtls() : 0);
}

ScriptBuiltin getPropertyBuiltin(KT("getProperty"), getProperty_cf);
ScriptBuiltin nodeNameBuiltin(KT("nodeName"), nodeName_cf);
ScriptBuiltin getMaterialBuiltin(KT("getMaterial"), getMaterial_cf);
ScriptBuiltin setMaterialBuiltin(KT("setMaterial"), setMaterial_cf);
ScriptBuiltin numSubMaterialsBuiltin(KT("numSubMaterials"), numSubMaterials_cf);
ScriptBuiltin setPropertyBuiltin(KT("setProperty"), setProperty_cf);

}  // namespace
