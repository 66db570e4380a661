/*
 * Finds vertices by index or by place, and merges flagged ones that coincide.
 */
#include "plugin/poly_vertices.h"

int faceVertexSlot(const MNMesh& mesh, int face, int vertex) {
    if (face < 0 || face >= mesh.numf() || vertex < 0 || vertex >= mesh.numv())
        return -1;
    const MNFace& corners = mesh.f[static_cast<size_t>(face)];
    for (int slot = 0; slot < corners.deg(); ++slot) {
        if (corners.vtx[static_cast<size_t>(slot)] == vertex)
            return slot;
    }
    return -1;
}

int findCoincidentVertex(const MNMesh& mesh, int vertex) {
    if (vertex < 0 || vertex >= mesh.numv())
        return -1;
    const Point3& place = mesh.v[static_cast<size_t>(vertex)].p;
    // Scanning from 0 rather than from the vertex gives exact duplicates one shared answer: if 2
    // and 5 are the only ones at a place, both return 2.
    for (int i = 0; i < mesh.numv(); ++i) {
        if (mesh.v[static_cast<size_t>(i)].p.Equals(place))
            return i;
    }
    return -1;
}

void weldFlaggedVertices(MNMesh& mesh, std::uint32_t mask) {
    const auto candidate = [&mesh, mask](int i) {
        const MNVert& vert = mesh.v[static_cast<size_t>(i)];
        return (vert.flags & mask) != 0 && !vert.GetFlag(MN_DEAD);
    };
    for (int i = 0; i < mesh.numv(); ++i) {
        // The flags of i are read again before each l, as a weld in the body may change them.
        for (int l = i + 1; l < mesh.numv() && candidate(i); ++l) {
            // With 1, 4 and 6 flagged at one place, 4 and 6 weld into 1 and, once dead, are passed
            // over here.
            if (!candidate(l) ||
                !mesh.v[static_cast<size_t>(i)].p.Equals(mesh.v[static_cast<size_t>(l)].p))
                continue;
            if (!mesh.WeldVerts(i, l)) {
                mesh.v[static_cast<size_t>(i)].flags |= MN_SEL;
                mesh.v[static_cast<size_t>(l)].flags |= MN_SEL;
            }
        }
    }
    // Removal waits for both loops to end, since renumbering vertices would shift i and l.
    mesh.CollapseDeadVerts();
}
