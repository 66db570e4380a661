// Small polygon meshes and editable-poly nodes for tests and the runner's
// scene building.
#pragma once

#include <vector>

#include "host/scene/inode.h"
#include "host/scene/mn_mesh.h"

// A polygon mesh of the given vertices and faces (0-based vertex indices, in
// order around each face), its edges filled in. A face of fewer than three
// vertices or an index outside the vertex list throws std::invalid_argument.
MNMesh polyFromLists(const std::vector<Point3>& vertices,
                     const std::vector<std::vector<int>>& faces);

// A new editable-poly node of the current scene (see Interface::CreateObjectNode).
INode* createPolyNode(MNMesh mesh, TextView name = {});
