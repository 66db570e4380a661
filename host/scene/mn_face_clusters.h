// The elements of a polygon mesh: clusters of faces joined through shared
// edges.
#pragma once

#include <cstdint>
#include <vector>

#include "host/scene/mn_mesh.h"

class MNFaceClusters {
  public:
    // No clusters.
    MNFaceClusters() = default;
    // Clusters the live faces carrying any bit of `clusterFlags`; two such
    // faces are in one cluster when a chain of them, each sharing an edge (two
    // corners next to each other) with the next, joins them. Clusters are
    // numbered from 0 in the order of their lowest face index.
    MNFaceClusters(const MNMesh& mesh, std::uint32_t clusterFlags);

    // The cluster of face `face`; -1 for a face that is not clustered or an
    // index outside the faces.
    int operator[](int face) const;

    // One entry per face of the mesh (see operator[]).
    std::vector<int> clust;
    int count = 0;
};
