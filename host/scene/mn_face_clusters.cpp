/*
 * Labels faces by flood fill over shared edges. A first pass lists the clustered faces on each
 * corner pair; a second starts at each unlabelled face in index order and spreads its number
 * through those lists with a stack. The label array also marks which faces were visited, and
 * lookups afterwards only read it.
 */
#include "host/scene/mn_face_clusters.h"

#include <algorithm>
#include <map>
#include <utility>

MNFaceClusters::MNFaceClusters(const MNMesh& mesh, std::uint32_t clusterFlags)
    : clust(mesh.f.size(), -1) {
    auto clustered = [&](const MNFace& face) {
        return !face.GetFlag(MN_DEAD) && (face.flags & clusterFlags) != 0;
    };
    // The clustered faces around each pair of neighbouring corners. The
    // faces' own corner lists decide, so the edge list need not be filled in.
    std::map<std::pair<int, int>, std::vector<int>> facesOfEdge;
    for (int fi = 0; fi < mesh.numf(); ++fi) {
        const MNFace& face = mesh.f[static_cast<size_t>(fi)];
        if (!clustered(face))
            continue;
        for (int i = 0; i < face.deg(); ++i) {
            const int a = face.vtx[static_cast<size_t>(i)];
            const int b = face.vtx[static_cast<size_t>((i + 1) % face.deg())];
            // The smaller index goes first, so neighbours that run an edge in opposite directions,
            // 2 to 5 and 5 to 2, meet under the one key (2, 5).
            facesOfEdge[{std::min(a, b), std::max(a, b)}].push_back(fi);
        }
    }
    for (int start = 0; start < mesh.numf(); ++start) {
        if (clust[static_cast<size_t>(start)] >= 0 ||
            !clustered(mesh.f[static_cast<size_t>(start)]))
            continue;
        clust[static_cast<size_t>(start)] = count;
        std::vector<int> pending{start};
        while (!pending.empty()) {
            const MNFace& face = mesh.f[static_cast<size_t>(pending.back())];
            pending.pop_back();
            for (int i = 0; i < face.deg(); ++i) {
                const int a = face.vtx[static_cast<size_t>(i)];
                const int b = face.vtx[static_cast<size_t>((i + 1) % face.deg())];
                for (int next : facesOfEdge[{std::min(a, b), std::max(a, b)}]) {
                    if (clust[static_cast<size_t>(next)] < 0) {
                        // Labelling on push, not on pop, puts each face on the stack at most once.
                        // With faces 0 and 2 sharing an edge and face 1 apart, clust ends as 0, 1,
                        // 0 and count as 2.
                        clust[static_cast<size_t>(next)] = count;
                        pending.push_back(next);
                    }
                }
            }
        }
        ++count;
    }
}

int MNFaceClusters::operator[](int face) const {
    return face >= 0 && face < static_cast<int>(clust.size()) ? clust[static_cast<size_t>(face)]
                                                              : -1;
}
