// The edges of a triangle mesh with the faces on their two sides: what tells
// a mesh's open border (edges with a face on one side only) from its inside.
#pragma once

#include <cstdint>
#include <vector>

#include "host/scene/mesh.h"

// Marks a side of an edge that has no face.
constexpr std::uint32_t UNDEFINED = 0xFFFFFFFFu;

struct MEdge {
    // The vertices at the ends, in the order the edge's first face names them.
    std::uint32_t v[2] = {0, 0};
    // The first and the second face on the edge; UNDEFINED when there is none.
    std::uint32_t f[2] = {UNDEFINED, UNDEFINED};
};

class AdjEdgeList {
  public:
    // Every edge of the mesh once, in the order the faces first name them
    // (face by face, each face's edges A, B, C). An edge met by more than two
    // faces keeps its first two. Vertex indices are taken as they are, even
    // outside the vertex list.
    explicit AdjEdgeList(const Mesh& mesh);

    std::vector<MEdge> edges;
};
