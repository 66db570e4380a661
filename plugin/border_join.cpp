// joinObj: makes the open borders of two editable polys meet. The second
// poly's border vertices are drawn onto the first one's border edges (which
// are split where a vertex lands inside them), then the second border is
// refined onto the first one's remaining vertices, and last the second poly's
// heights near its border are blended towards the joined border.
#include <cmath>
#include <limits>

#include "plugin/conventions.h"
#include "plugin/poly_access.h"
#include "plugin/poly_edges.h"
#include "plugin/primitives.h"
#include "plugin/xy_points.h"

namespace {

bool hasFlags(std::uint32_t flags, std::uint32_t wanted) {
    return (flags & wanted) == wanted;
}

// Where R lies along P-Q in XY, as the parameter t (0 at P, 1 at Q). R within
// d of an end is at that end; R counts as on the segment when going through
// it is less than d longer than P-Q, or when it lies between the ends with
// its directions to P and Q parallel within d (as one minus the cosine).
bool segmentParameterXY(const Point3& r, const Point3& p, const Point3& q, float d, float& t) {
    const float length = (p - q).Length();
    if (length == 0.0f)
        return false;
    const float toP = (p - r).Length();
    const float toQ = (q - r).Length();
    if (toP < d) {
        t = 0.0f;
        return true;
    }
    if (toQ < d) {
        t = 1.0f;
        return true;
    }
    t = toP / length;
    if (std::fabs(length - (toP + toQ)) < d)
        return true;
    return toP / length <= 1.0f && toQ / length <= 1.0f &&
           1.0f - std::fabs(Normalize(q - r) % Normalize(p - r)) < d;
}

// Selects exactly the live edges with a face on one side only, and exactly
// their vertices.
void selectBorder(MNMesh& mesh) {
    clearFlags(mesh.v, MN_SEL);
    selectBorderEdges(mesh);
    selectVerticesOfSelectedEdges(mesh);
}

// Welds the selected border edges shorter than `length` in XY. A weld kills
// the edge and keeps every index, so the walk simply goes on; a refused weld
// leaves the edge as it is.
void weldShortEdges(MNMesh& mesh, float length) {
    for (int ei = 0; ei < mesh.nume(); ++ei) {
        const MNEdge& edge = mesh.e[static_cast<size_t>(ei)];
        if (!edge.GetFlag(MN_SEL) || edge.GetFlag(MN_DEAD))
            continue;
        if (distanceXY(mesh.v[static_cast<size_t>(edge.v1)].p,
                       mesh.v[static_cast<size_t>(edge.v2)].p) < length)
            mesh.WeldEdge(ei);
    }
}

// One mesh with its object-to-world transform and the way back.
struct Placed {
    Placed(MNMesh& mesh, const Matrix3& toWorld)
        : mesh(mesh), toWorld(toWorld), toObject(Inverse(toWorld)) {}
    Point3 world(int vertex) const { return mesh.v[static_cast<size_t>(vertex)].p * toWorld; }
    void moveTo(int vertex, const Point3& world) {
        mesh.v[static_cast<size_t>(vertex)].p = world * toObject;
    }
    MNMesh& mesh;
    Matrix3 toWorld;
    Matrix3 toObject;
};

// Brings the unhandled border vertices of `other` onto the border edges of
// `base`, in XY within d. With moveOther the vertices of `other` move onto the
// border of `base`; without it `base`'s border moves onto them. Each vertex of
// `other` is handled once (marked), which bounds the walk: a split edge is
// examined again from the first vertex, and the edges a split appends are
// examined when the walk reaches them.
void snapBorder(Placed base, Placed other, float d, bool moveOther) {
    MNMesh& m1 = base.mesh;
    MNMesh& m2 = other.mesh;
    m1.FillInMesh();
    m2.FillInMesh();
    selectBorder(m1);
    selectBorder(m2);
    for (int ei = 0; ei < m1.nume(); ++ei) {
        if (!m1.e[static_cast<size_t>(ei)].GetFlag(MN_SEL))
            continue;
        bool examineAgain = true;
        while (examineAgain) {
            examineAgain = false;
            const int v1 = m1.e[static_cast<size_t>(ei)].v1;
            const int v2 = m1.e[static_cast<size_t>(ei)].v2;
            const Point3 p = base.world(v1);
            const Point3 q = base.world(v2);
            for (int vi = 0; vi < m2.numv() && !examineAgain; ++vi) {
                const std::uint32_t flags = m2.v[static_cast<size_t>(vi)].flags;
                if (!(flags & MN_SEL) || (flags & (MN_DEAD | MN_MARK)))
                    continue;
                const Point3 r = other.world(vi);
                float t = 0.0f;
                if (!segmentParameterXY(flatXY(r), flatXY(p), flatXY(q), d, t))
                    continue;
                m2.v[static_cast<size_t>(vi)].flags |= MN_MARK;
                if (t >= d && std::fabs(t - 1.0f) >= d) {
                    const int nv = m1.SplitEdge(ei, t);
                    m1.v[static_cast<size_t>(nv)].flags |= MN_SEL | MN_MARK;
                    if (moveOther)
                        other.moveTo(vi, p + (q - p) * t);
                    else
                        base.moveTo(nv, r);
                    examineAgain = true;
                } else {
                    const int end = t >= d ? v2 : v1;
                    if (moveOther)
                        other.moveTo(vi, t >= d ? q : p);
                    else if (!m1.v[static_cast<size_t>(end)].GetFlag(MN_MARK))
                        base.moveTo(end, r);
                }
            }
        }
    }
    weldShortEdges(m1, d);
    weldShortEdges(m2, d);
}

// The live marked vertex nearest to `p` in XY (the first of equals), with its
// distance; -1 when there is none.
int nearestMarkedVertexXY(const MNMesh& mesh, const Point3& p, float& distance) {
    int nearest = -1;
    distance = std::numeric_limits<float>::infinity();
    for (int vi = 0; vi < mesh.numv(); ++vi) {
        const MNVert& vert = mesh.v[static_cast<size_t>(vi)];
        if (!vert.GetFlag(MN_MARK) || vert.GetFlag(MN_DEAD))
            continue;
        const float d = distanceXY(vert.p, p);
        if (d < distance) {
            distance = d;
            nearest = vi;
        }
    }
    return nearest;
}

// The vertices within w (XY) of a handled border vertex get their height
// difference to the nearest handled vertex scaled down by their distance / w,
// so the surface meets the joined border and is unchanged from w on.
void blendBorderHeights(MNMesh& mesh, float w) {
    clearFlags(mesh.v, MN_BLEND_ZONE);
    for (const MNVert& border : mesh.v) {
        if (!hasFlags(border.flags, MN_SEL | MN_MARK) || border.GetFlag(MN_DEAD))
            continue;
        for (MNVert& vert : mesh.v) {
            if (!(vert.flags & (MN_DEAD | MN_BLEND_ZONE)) && distanceXY(vert.p, border.p) < w)
                vert.flags |= MN_BLEND_ZONE;
        }
    }
    for (MNVert& vert : mesh.v) {
        if (!vert.GetFlag(MN_BLEND_ZONE) || vert.GetFlag(MN_DEAD))
            continue;
        float distance = 0.0f;
        const int nearest = nearestMarkedVertexXY(mesh, vert.p, distance);
        if (nearest < 0)
            continue;
        const float nearZ = mesh.v[static_cast<size_t>(nearest)].p.z;
        vert.p.z = (vert.p.z - nearZ) * distance / w + nearZ;
    }
}

}  // namespace

Value* joinObj_cf(Value** arg_list, int count) {
    checkArgCount(KT("joinObj"), 4, arg_list, count);
    INode* nodeA = arg_list[0]->to_node();
    INode* nodeB = arg_list[1]->to_node();
    const TimeValue t = currentTime();
    const NodePoly a = evalNodePoly(nodeA, t);
    const NodePoly b = evalNodePoly(nodeB, t);
    if (!a.poly || !b.poly)
        return &false_value;
    const float d = arg_list[2]->to_float();
    const float w = arg_list[3]->to_float();
    // Through the object transforms, so that an object offset is honoured.
    const Placed placedA(a.poly->mm, nodeA->GetObjectTM(t));
    const Placed placedB(b.poly->mm, nodeB->GetObjectTM(t));
    clearFlags(a.poly->mm.v, MN_MARK);
    clearFlags(b.poly->mm.v, MN_MARK);
    snapBorder(placedA, placedB, d, true);
    snapBorder(placedB, placedA, d, false);
    blendBorderHeights(b.poly->mm, w);
    coreInterface()->RedrawViews(t);
    return &true_value;
}
