// weldborderedge: closes the gaps along an editable poly's open borders.
// Border vertices lying on another border edge are joined to it (the edge is
// split where one lands inside it), then joined vertices that lie together
// are welded.
#include <algorithm>
#include <cmath>

#include "extensions/primitives/surface_routines.h"
#include "plugin/conventions.h"
#include "plugin/poly_access.h"
#include "plugin/poly_edges.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

namespace {

// The smallest gap welded: vertices split onto an edge land this near.
constexpr float kWeldDistance = 0.001f;

// The vertex that stands for parameter t on the edge: an end, or a new one
// split into the edge there.
int vertexOnEdge(MNMesh& mesh, int edgeIndex, float t) {
    const MNEdge& edge = mesh.e[static_cast<size_t>(edgeIndex)];
    if (std::fabs(t) < 1e-10f)
        return edge.v1;
    if (std::fabs(1.0f - t) < 1e-10f)
        return edge.v2;
    return mesh.SplitEdge(edgeIndex, t);
}

void mark(MNMesh& mesh, int vertex) {
    if (vertex >= 0 && vertex < mesh.numv())
        mesh.v[static_cast<size_t>(vertex)].flags |= MN_MARK;
}

// Marks each selected vertex, and where it lies on a selected edge within
// tol, the edge's vertex there. The arrays grow as edges split: the new
// pieces of an edge are examined too, and new vertices (unselected) are not.
void markMatches(MNMesh& mesh, float tol) {
    for (int vi = 0; vi < mesh.numv(); ++vi) {
        const std::uint32_t flags = mesh.v[static_cast<size_t>(vi)].flags;
        if ((flags & MN_DEAD) || !(flags & MN_SEL))
            continue;
        for (int ei = 0; ei < mesh.nume(); ++ei) {
            const MNEdge& edge = mesh.e[static_cast<size_t>(ei)];
            if (edge.GetFlag(MN_DEAD) || !edge.GetFlag(MN_SEL) || edge.v1 == vi || edge.v2 == vi ||
                edge.v1 < 0 || edge.v2 < 0 || edge.v1 >= mesh.numv() || edge.v2 >= mesh.numv())
                continue;
            float t = 0.0f;
            if (!matchPointToSegment(mesh.v[static_cast<size_t>(vi)].p,
                                     mesh.v[static_cast<size_t>(edge.v1)].p,
                                     mesh.v[static_cast<size_t>(edge.v2)].p, tol, t))
                continue;
            mark(mesh, vertexOnEdge(mesh, ei, t));
            mark(mesh, vi);
        }
    }
}

}  // namespace

// A weldCore that is not finite would match every border vertex (NaN every
// one whose foot lies on an edge): refused. Matched vertices are welded
// within weldCore when that is more than the smallest weld distance, so a
// gap the call matched is closed rather than split and left open.
Value* weldborderedge_cf(Value** arg_list, int count) {
    checkArgCount(KT("weldborderedge"), 1, arg_list, count);
    const float weldCore =
        keyArg(arg_list, count, n_weldCore, new Float(kWeldDistance))->to_float();
    INode* node = optionalNode(arg_list[0]);
    if (!node || !std::isfinite(weldCore))
        return &false_value;
    PolyObject* poly = ownEditablePoly(node, currentTime());
    if (!poly)
        return &false_value;
    MNMesh& mesh = poly->mm;
    selectBorderEdges(mesh);
    clearFlags(mesh.v, MN_MARK);
    selectVerticesOfSelectedEdges(mesh);
    markMatches(mesh, weldCore);
    mesh.WeldBorderVerts(std::max(weldCore, kWeldDistance), MN_MARK);
    poly->UpdateValidity(GEOM_CHAN_NUM, FOREVER);
    return &ok;
}
