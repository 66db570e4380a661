// The later builds also weld an editable poly's open borders on collapse.
#include <cmath>

#include "plugin/collapse_forms.h"

// An infinite threshold would weld every border vertex into one point, and
// NaN compares with nothing: neither is a distance a script means.
bool acceptsWeldThreshold(float threshold) {
    return std::isfinite(threshold);
}

// The vertices of open edges are selected and stay selected, so that a
// script sees where the borders were; a selection made before stays too.
// Dead edges are gone from the mesh and mark nothing.
void weldCollapsedPoly(MNMesh& mesh, float threshold) {
    for (const MNEdge& edge : mesh.e) {
        if (edge.GetFlag(MN_DEAD) || (edge.f1 >= 0 && edge.f2 >= 0))
            continue;
        for (int end : {edge.v1, edge.v2}) {
            if (end >= 0 && end < mesh.numv())
                mesh.v[static_cast<size_t>(end)].flags |= MN_SEL;
        }
    }
    mesh.WeldBorderVerts(threshold, MN_SEL);
}
