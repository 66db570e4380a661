// A change to a triangle mesh, planned against one mesh and then applied to
// it: here, the weld of nearby vertices.
#pragma once

#include <vector>

#include "host/scene/mesh.h"

class MeshDelta {
  public:
    // A delta that changes nothing, for a mesh of the given mesh's size.
    explicit MeshDelta(const Mesh& mesh);

    // Plans the weld of the vertices in `vset` (bits past the vertex count are
    // ignored): in index order, each vertex not yet taken gathers every later
    // vertex of the set not yet taken that lies within `thresh` of it
    // (Euclidean distance, bound included), and the group becomes its first
    // vertex at the mean position of the group. Returns true when at least
    // one pair welds; a threshold that is not a positive number, a mesh of
    // other counts, or a delta that has planned a weld already, welds nothing.
    bool WeldByThreshold(const Mesh& mesh, const BitArray& vset, float thresh);
    // Carries the plan out on the mesh it was made for: faces take the kept
    // vertices, a face left with a repeated corner is removed (with its
    // selection bit and its map faces), the welded-away vertices are removed
    // and the rest renumbered in order. A mesh of other counts is left alone.
    void Apply(Mesh& mesh) const;

  private:
    int numVerts_;
    int numFaces_;
    bool planned_ = false;
    // For each vertex, the vertex it welds into (itself when kept).
    std::vector<int> target_;
    std::vector<Point3> position_;
};
