// Small meshes and mesh nodes for tests and the runner's scene building.
#pragma once

#include <array>
#include <vector>

#include "host/scene/inode.h"
#include "host/scene/mesh.h"

// A mesh of the given vertices and triangles (0-based vertex indices, every
// edge visible, material id 0). A face index outside the vertex list throws
// std::invalid_argument.
Mesh meshFromLists(const std::vector<Point3>& vertices,
                   const std::vector<std::array<int, 3>>& faces);

// A flat grid in z = 0 centred on the origin: width along X, length along Y,
// widthSegs x lengthSegs quads. Vertices run along X first, rows from -Y to
// +Y; each quad gives two faces, (a, b, c) then (c, d, a) with its corners a,
// b, c, d anticlockwise from its lower left, the diagonal a-c invisible.
// Segment counts below 1 count as 1.
Mesh planeGrid(float width, float length, int widthSegs, int lengthSegs);

// A new editable-mesh node of the current scene (see Interface::CreateObjectNode).
INode* createMeshNode(Mesh mesh, TextView name = {});
