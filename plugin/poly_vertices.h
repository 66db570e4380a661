// Vertex lookups and welds on an editable poly's mesh.
#pragma once

#include <cstdint>

#include "host/scene/mn_mesh.h"

// The position of `vertex` in the face's corner list; -1 for a face or
// vertex index outside the mesh, a face without corners or a vertex the face
// does not use.
int faceVertexSlot(const MNMesh& mesh, int face, int vertex);

// The first vertex, in index order, at the given vertex's position within
// 1e-6 on each coordinate (the vertex itself when nothing comes before it);
// -1 for an index outside the vertices.
int findCoincidentVertex(const MNMesh& mesh, int vertex);

// Welds every pair of vertices i < l that both carry a bit of `mask` and lie
// within 1e-6 of each other on each coordinate, into i; a pair the weld
// refuses gets the selected flag on both. Dead vertices are removed at the end.
void weldFlaggedVertices(MNMesh& mesh, std::uint32_t mask);
