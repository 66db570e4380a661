// Gathering the materials that a mesh's faces actually use, so that a node
// can be given exactly those.
#pragma once

#include <vector>

#include "host/scene/mtl.h"

// One material and the faces that use it.
struct MaterialGroup {
    Mtl* material;  // not owned, never null
    std::vector<int> faces;
};

// The material a face's material identifier selects: while the material is a
// multi-material, its sub-material (identifier mod sub-material count) takes
// its place. Null for a null material, an empty slot or a multi-material
// without sub-materials.
Mtl* resolveSubMaterial(Mtl* material, int identifier);

// Appends the face to the group of `material`, or to a new group at the end
// when there is none yet; a null material does nothing.
void addFaceToMaterialGroup(Mtl* material, int face, std::vector<MaterialGroup>& groups);
