/*
 * Builds the edge list in one pass over the faces, using a temporary hash map from vertex pair to
 * position in `edges`.
 */
#include "host/scene/adj_edge_list.h"

#include <algorithm>
#include <unordered_map>

namespace {

// One key per unordered pair of vertices.
std::uint64_t edgeKey(std::uint32_t a, std::uint32_t b) {
    // The smaller index fills the high half, so (7, 3) and (3, 7) both give 3 << 32 | 7.
    return (std::uint64_t{std::min(a, b)} << 32) | std::max(a, b);
}

}  // namespace

AdjEdgeList::AdjEdgeList(const Mesh& mesh) {
    std::unordered_map<std::uint64_t, size_t> index;
    for (size_t face = 0; face < mesh.faces.size(); ++face) {
        const Face& f = mesh.faces[face];
        for (int corner = 0; corner < 3; ++corner) {
            const std::uint32_t a = f.v[corner];
            const std::uint32_t b = f.v[(corner + 1) % 3];
            // For a known pair emplace changes nothing and returns the stored position: faces (0,
            // 1, 2) and (2, 1, 3) share one edge with v = {1, 2} and f = {0, 1}.
            const auto [found, isNew] = index.emplace(edgeKey(a, b), edges.size());
            if (isNew) {
                MEdge edge;
                edge.v[0] = a;
                edge.v[1] = b;
                edge.f[0] = static_cast<std::uint32_t>(face);
                edges.push_back(edge);
            } else if (edges[found->second].f[1] == UNDEFINED) {
                edges[found->second].f[1] = static_cast<std::uint32_t>(face);
            }
        }
    }
}
