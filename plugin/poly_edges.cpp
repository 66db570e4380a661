/*
 * Works on edges through their end and face indices; running the border selection and then the
 * vertex pass also selects the border's vertices.
 */
#include "plugin/poly_edges.h"

int oppositeFaceVertex(const MNMesh& mesh, const MNEdge& edge, int face) {
    if (face < 0 || face >= mesh.numf())
        return -1;
    for (int vi : mesh.f[static_cast<size_t>(face)].vtx) {
        // Edge 4-7 in a face with corners 7, 4, 9, 2 gives 9.
        if (vi != edge.v1 && vi != edge.v2)
            return vi;
    }
    return -1;
}

void selectBorderEdges(MNMesh& mesh) {
    for (MNEdge& edge : mesh.e) {
        // Dead edges take the clearing branch too, so none keeps an old selection.
        const bool border = !edge.GetFlag(MN_DEAD) && (edge.f1 < 0 || edge.f2 < 0);
        edge.flags = border ? edge.flags | MN_SEL : edge.flags & ~MN_SEL;
    }
}

void selectVerticesOfSelectedEdges(MNMesh& mesh) {
    for (const MNEdge& edge : mesh.e) {
        if (edge.GetFlag(MN_DEAD) || !edge.GetFlag(MN_SEL))
            continue;
        for (int end : {edge.v1, edge.v2}) {
            if (end >= 0 && end < mesh.numv())
                mesh.v[static_cast<size_t>(end)].flags |= MN_SEL;
        }
    }
}
