/*
 * Helpers for script primitives that work on a scene node's mesh: resolving the node and its
 * editable poly, picking and selecting vertices, matching points to segments, and removing or
 * hiding edges between nearly parallel faces. Selection lives in flag bits on the mesh itself, so
 * the routines that spread an edge or face selection to vertices leave those vertices marked
 * afterwards. A caller that may abandon an edit takes vertexFlags beforehand and gives the result
 * to restoreVertexFlags.
 */
#include "extensions/primitives/surface_routines.h"

#include <cmath>

#include "host/scene/adj_edge_list.h"
#include "host/script/values.h"
#include "plugin/finite_frame.h"
#include "plugin/poly_access.h"

INode* optionalNode(Value* argument) {
    return argument == &undefined ? nullptr : argument->to_node();
}

PolyObject* ownEditablePoly(INode* node, TimeValue t) {
    Object* object = node->EvalWorldState(t).obj;
    const ConvertedObject converted(object, t, polyObjectClassID);
    // The returned pointer outlives `converted`, which works only for the node's own object; a
    // converted copy goes away when this function returns.
    if (!converted || converted.isCopy())
        return nullptr;
    return static_cast<PolyObject*>(converted.get());
}

bool invertibleTransform(const Matrix3& m) {
    // Through it from the world's frame: finite with an inverse that is.
    return keepsFiniteInFrame(Matrix3(), m, {});
}

std::vector<int> selectedLiveVertices(const MNMesh& mesh) {
    std::vector<int> selected;
    for (int vi = 0; vi < mesh.numv(); ++vi) {
        const MNVert& vertex = mesh.v[static_cast<size_t>(vi)];
        if (!vertex.GetFlag(MN_DEAD) && vertex.GetFlag(MN_SEL))
            selected.push_back(vi);
    }
    return selected;
}

std::vector<std::uint32_t> vertexFlags(const MNMesh& mesh) {
    std::vector<std::uint32_t> flags;
    for (const MNVert& vertex : mesh.v)
        flags.push_back(vertex.flags);
    return flags;
}

void restoreVertexFlags(MNMesh& mesh, const std::vector<std::uint32_t>& flags) {
    // Flags go back by index, so the vertices must still be in the order they had when saved.
    // Vertices added since then keep their flags, and saved entries past the end of a shorter
    // array are ignored.
    for (size_t i = 0; i < flags.size() && i < mesh.v.size(); ++i)
        mesh.v[i].flags = flags[i];
}

// The node transform's inverse and the node transform again would only add
// rounding (and lose everything for a flattened node transform).
Matrix3 objectTransform(INode* node, TimeValue t) {
    return node->GetObjTMAfterWSM(t);
}

namespace {

// A point that has taken p's place: within tol of an end it is at that end,
// else it matches when it lies between the ends.
bool placeOnSegment(float toA, float toB, float length, float tol, float& t) {
    // End a is tested first, so when both ends are within tol, t is 0.
    if (tol > toA) {
        t = 0.0f;
        return true;
    }
    if (tol > toB) {
        t = 1.0f;
        return true;
    }
    // Beyond b toA exceeds the length, and beyond a toB does. With length 10 and tol 1, a point 12
    // from a and 2 from b sets t to 1.2 and returns false, so t counts only when the result is
    // true.
    t = toA / length;
    return toA / length <= 1.0f && toB / length <= 1.0f;
}

}  // namespace

// With a = (0,0,0), b = (10,0,0) and tol 1, p = (4,0.5,0) is near neither end and off the line;
// its foot (4,0,0) is 0.5 away, so t = 0.4. p = (0.5,0.5,0) is 0.71 from a, so t = 0.
bool matchPointToSegment(const Point3& p, const Point3& a, const Point3& b, float tol, float& t) {
    const float length = (a - b).Length();
    if (length == 0.0f)
        return false;
    const float toA = (a - p).Length();
    const float toB = (b - p).Length();
    if (tol > toA || tol > toB)
        return placeOnSegment(toA, toB, length, tol, t);
    // The cross product vanishes for a point in line with a and b. Such points are settled here
    // because with tol 0 the distance test below could not pass.
    if (((a - p) ^ (b - p)).Length() == 0.0f) {
        t = toA / length;
        return toA / length <= 1.0f && toB / length <= 1.0f;
    }
    const Point3 along = b - a;
    const Point3 foot = a + along * (((p - a) % along) / (along % along));
    // Written as a negated less-than so that a NaN distance is rejected too.
    if (!((p - foot).Length() < tol))
        return false;
    return placeOnSegment((a - foot).Length(), (b - foot).Length(), length, tol, t);
}

void selectVerticesOfSelectedComponents(PolyObject& poly) {
    const int level = poly.GetSubselState();
    if (level == MNM_SL_EDGE || level == MNM_SL_FACE)
        poly.mm.PropegateComponentFlags(MNM_SL_VERTEX, MN_SEL, level, MN_SEL);
}

int nearestFlaggedVertexXY(const MNMesh& mesh, const Point3& p) {
    if (mesh.numv() == 0)
        return -1;
    // Starting at 0 means the result alone does not tell whether vertex 0 was marked or nothing
    // qualified.
    int nearest = 0;
    float best = 100000.0f;
    for (int vi = 0; vi < mesh.numv(); ++vi) {
        const MNVert& vertex = mesh.v[static_cast<size_t>(vi)];
        if (vertex.GetFlag(MN_DEAD) || !vertex.GetFlag(MN_MARK))
            continue;
        const float distance = std::hypot(vertex.p.x - p.x, vertex.p.y - p.y);
        // The strict comparison keeps the lowest index among equally near vertices.
        if (distance < best) {
            best = distance;
            nearest = vi;
        }
    }
    return nearest;
}

void selectedPolyVertices(MNMesh& mesh, int level, PLine& points) {
    points.clear();
    if (level == 0) {
        for (MNVert& vertex : mesh.v) {
            if (!vertex.GetFlag(MN_DEAD))
                vertex.flags |= MN_SEL;
        }
    } else if (level == 2 || level == 3) {
        mesh.PropegateComponentFlags(MNM_SL_VERTEX, MN_SEL, MNM_SL_EDGE, MN_SEL);
    } else if (level == 4 || level == 5) {
        mesh.PropegateComponentFlags(MNM_SL_VERTEX, MN_SEL, MNM_SL_FACE, MN_SEL);
    }
    // One pass serves every level, since the branches above express their choice through MN_SEL.
    // None of them clears the flag first.
    for (const MNVert& vertex : mesh.v) {
        if (!vertex.GetFlag(MN_DEAD) && vertex.GetFlag(MN_SEL))
            points.append(Point3d(vertex.p.x, vertex.p.y, vertex.p.z));
    }
}

void removeCoplanarPolyEdges(MNMesh& mesh, float threshold) {
    for (int ei = 0; ei < mesh.nume(); ++ei) {
        const MNEdge& edge = mesh.e[static_cast<size_t>(ei)];
        if (edge.GetFlag(MN_DEAD) || edge.f1 < 0 || edge.f2 < 0 || edge.f1 == edge.f2 ||
            edge.f1 >= mesh.numf() || edge.f2 >= mesh.numf())
            continue;
        // Normals are fetched anew for each edge, because an earlier removal may have merged one
        // of these faces into a larger one.
        const Point3 n1 = mesh.GetFaceNormal(edge.f1, true);
        const Point3 n2 = mesh.GetFaceNormal(edge.f2, true);
        // For unit normals this length is the sine of the angle between them: a threshold of 0.1
        // accepts up to about 5.7 degrees, and likewise normals that close to opposite.
        if ((n1 ^ n2).Length() < threshold)
            mesh.RemoveEdge(ei);
    }
}

namespace {

// Hides the face's edge that joins the two vertices, whichever way it runs.
void hideEdge(Face& face, std::uint32_t a, std::uint32_t b) {
    for (int i = 0; i < 3; ++i) {
        const std::uint32_t from = face.v[i], to = face.v[(i + 1) % 3];
        if ((from == a && to == b) || (from == b && to == a))
            face.setEdgeVis(i, false);
    }
}

Point3 unitNormal(const Mesh& mesh, const Face& face) {
    const Point3& p0 = mesh.verts[face.v[0]];
    return Normalize((mesh.verts[face.v[1]] - p0) ^ (mesh.verts[face.v[2]] - p0));
}

}  // namespace

void hideCoplanarMeshEdges(Mesh& mesh, float threshold) {
    const AdjEdgeList adjacency(mesh);
    const auto numVerts = static_cast<std::uint32_t>(mesh.getNumVerts());
    for (const MEdge& edge : adjacency.edges) {
        if (edge.f[0] == UNDEFINED || edge.f[1] == UNDEFINED || edge.f[0] == edge.f[1])
            continue;
        Face& first = mesh.faces[edge.f[0]];
        Face& second = mesh.faces[edge.f[1]];
        bool cornersExist = true;
        // unitNormal indexes the vertices without a check, so the corners of both faces are tested
        // first.
        for (const Face* face : {&first, &second}) {
            for (std::uint32_t corner : face->v)
                cornersExist = cornersExist && corner < numVerts;
        }
        if (!cornersExist)
            continue;
        // Only edge visibility changes, so the adjacency built before the loop stays valid
        // throughout.
        if ((unitNormal(mesh, first) ^ unitNormal(mesh, second)).Length() < threshold) {
            hideEdge(first, edge.v[0], edge.v[1]);
            hideEdge(second, edge.v[0], edge.v[1]);
        }
    }
}
