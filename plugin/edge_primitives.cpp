// Edge and face primitives of editable polys: narrowing a face selection to
// slivers, and splitting selected edges at the foot of a triangle's altitude.
#include <cmath>

#include "geometry/math/angles.h"
#include "plugin/conventions.h"
#include "plugin/host_conversions.h"
#include "plugin/poly_access.h"
#include "plugin/poly_edges.h"
#include "plugin/primitives.h"

namespace {

// True when a corner of the face is sharper than the angle whose cosine is c,
// or flatter than 180 degrees minus it.
bool hasThinCorner(const MNMesh& mesh, const MNFace& face, float c) {
    const int deg = face.deg();
    for (int i = 0; i < deg; ++i) {
        const Point3 corner = mesh.v[static_cast<size_t>(face.vtx[static_cast<size_t>(i)])].p;
        const Point3 before =
            mesh.v[static_cast<size_t>(face.vtx[static_cast<size_t>((i + deg - 1) % deg)])].p;
        const Point3 after =
            mesh.v[static_cast<size_t>(face.vtx[static_cast<size_t>((i + 1) % deg)])].p;
        if (std::fabs(Normalize(before - corner) % Normalize(after - corner)) > c)
            return true;
    }
    return false;
}

// The foot of a vertex's perpendicular on an edge's line.
struct Altitude {
    int vertex = -1;
    Point3 foot;
    float t = 0.0f;
    float length = 0.0f;
};

// False when there is no vertex or it lies on the line.
bool altitudeOf(const MNMesh& mesh, int vertex, const Point3& a, const Point3& b, Altitude& out) {
    if (vertex < 0)
        return false;
    out.vertex = vertex;
    return altitudeFoot(mesh.v[static_cast<size_t>(vertex)].p, a, b, out.foot, out.t, out.length) !=
           0;
}

// Of the opposite corners of the edge's faces, the one whose altitude is
// shorter (the second of equals); false when one that exists has none.
bool chooseAltitude(const MNMesh& mesh, const MNEdge& edge, Altitude& chosen) {
    const Point3 a = mesh.v[static_cast<size_t>(edge.v1)].p;
    const Point3 b = mesh.v[static_cast<size_t>(edge.v2)].p;
    const int first = oppositeFaceVertex(mesh, edge, edge.f1);
    const int second = oppositeFaceVertex(mesh, edge, edge.f2);
    Altitude one, two;
    if (first >= 0 && second >= 0) {
        if (!altitudeOf(mesh, first, a, b, one) || !altitudeOf(mesh, second, a, b, two))
            return false;
        chosen = one.length < two.length ? one : two;
        return true;
    }
    return altitudeOf(mesh, first >= 0 ? first : second, a, b, chosen);
}

}  // namespace

Value* selectThinPolygons_cf(Value** arg_list, int count) {
    checkArgCount(KT("selectThinPolygons"), 2, arg_list, count);
    INode* node = arg_list[0]->to_node();
    const float cosineLimit =
        std::cos(arg_list[1]->to_float() * static_cast<float>(Angle::kRadiansPerDegree));
    const NodePoly target = evalNodePoly(node, currentTime());
    if (!target.poly)
        return &false_value;
    MNMesh& mesh = target.poly->mm;
    clearFlags(mesh.f, MN_MARK);
    for (MNFace& face : mesh.f) {
        if (face.GetFlag(MN_SEL) && !face.GetFlag(MN_DEAD) &&
            hasThinCorner(mesh, face, cosineLimit))
            face.SetFlag(MN_MARK);
    }
    clearFlags(mesh.f, MN_SEL);
    mesh.PropegateComponentFlags(MNM_SL_FACE, MN_SEL, MNM_SL_FACE, MN_MARK);
    return &true_value;
}

Value* createHeightOfTri_cf(Value** arg_list, int count) {
    checkArgCount(KT("createHeightOfTri"), 1, arg_list, count);
    INode* node = arg_list[0]->to_node();
    // The host evaluates this one at time 0, not at the current time.
    const ConvertedObject converted(node->EvalWorldState(0).obj, 0, polyObjectClassID);
    // Splitting a converted copy would change nothing the node shows.
    if (!converted || converted.isCopy())
        return &false_value;
    MNMesh& mesh = static_cast<PolyObject*>(converted.get())->mm;
    for (MNEdge& edge : mesh.e) {
        edge.flags &= ~MN_MARK;
        if (edge.GetFlag(MN_SEL))
            edge.flags |= MN_MARK;
    }
    // Only the edges there were at the start: the parts a split appends carry
    // the split edge's flags, the mark included, and are not split again.
    const int edgesBefore = mesh.nume();
    for (int ei = 0; ei < edgesBefore; ++ei) {
        const MNEdge edge = mesh.e[static_cast<size_t>(ei)];
        if (!edge.GetFlag(MN_MARK) || edge.GetFlag(MN_DEAD))
            continue;
        Altitude altitude;
        if (!chooseAltitude(mesh, edge, altitude) || altitude.t < 0.0f || altitude.t > 1.0f)
            continue;
        // A foot at an end would add a second vertex there and an edge of no length.
        if (altitude.foot.Equals(mesh.v[static_cast<size_t>(edge.v1)].p, 1e-6f) ||
            altitude.foot.Equals(mesh.v[static_cast<size_t>(edge.v2)].p, 1e-6f))
            continue;
        const int nv = mesh.SplitEdge(ei, altitude.t);
        mesh.v[static_cast<size_t>(nv)].p = altitude.foot;
        mesh.v[static_cast<size_t>(altitude.vertex)].p.z = altitude.foot.z;
    }
    return &true_value;
}
