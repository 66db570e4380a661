#include "plugin/material_groups.h"

#include <algorithm>

Mtl* resolveSubMaterial(Mtl* material, int identifier) {
    // A material cannot contain itself (the scene refuses such a slot), so
    // the descent ends.
    while (material && material->ClassID() == multiMtlClassID) {
        const int count = material->NumSubMtls();
        if (count == 0)
            return nullptr;
        // The identifiers are 16-bit and non-negative, so the integer modulo
        // is the same as one taken in single precision and truncated.
        material = material->GetSubMtl(identifier % count);
    }
    return material;
}

void addFaceToMaterialGroup(Mtl* material, int face, std::vector<MaterialGroup>& groups) {
    if (!material)
        return;
    auto group = std::find_if(groups.begin(), groups.end(), [material](const MaterialGroup& g) {
        return g.material == material;
    });
    if (group == groups.end())
        groups.push_back(MaterialGroup{material, {face}});
    else
        group->faces.push_back(face);
}
