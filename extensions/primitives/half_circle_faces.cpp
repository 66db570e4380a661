// createHalfCircleFace: closes each selected open edge of an editable poly
// with a half-disc face standing on it, in the plane of the edge's face and
// on the side away from it.
#include <climits>
#include <cstdint>

#include "extensions/primitives/surface_routines.h"
#include "geometry/math/angles.h"
#include "plugin/conventions.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

namespace {

Name* const n_segs = Name::intern(KT("segs"));

// The face of a live selected edge with a face on one side only; -1 for any
// other edge.
int openSideFace(const MNMesh& mesh, const MNEdge& edge) {
    if (edge.GetFlag(MN_DEAD) || !edge.GetFlag(MN_SEL) || (edge.f1 < 0) == (edge.f2 < 0))
        return -1;
    const int face = edge.f1 >= 0 ? edge.f1 : edge.f2;
    if (face >= mesh.numf() || mesh.f[static_cast<size_t>(face)].GetFlag(MN_DEAD))
        return -1;
    return face;
}

// The frame of the edge's half disc: X from the edge's middle to its first
// end, Z the face's unit normal, Y = X x Z, origin at the middle. False when
// the face has no normal or the edge no length, so that the frame has no
// inverse.
bool halfDiscFrame(const MNMesh& mesh, const MNEdge& edge, int face, Matrix3& frame) {
    const Point3 a = mesh.v[static_cast<size_t>(edge.v1)].p;
    const Point3 b = mesh.v[static_cast<size_t>(edge.v2)].p;
    const Point3 n = mesh.GetFaceNormal(face, true);
    const Point3 middle = (a + b) * 0.5f;
    const Point3 x = Normalize(a - middle);
    frame.SetRow(0, x);
    frame.SetRow(1, Normalize(x ^ n));
    frame.SetRow(2, n);
    frame.SetRow(3, middle);
    frame.ValidateFlags();
    return invertibleTransform(frame);
}

bool validEnds(const MNMesh& mesh, const MNEdge& edge) {
    return edge.v1 >= 0 && edge.v2 >= 0 && edge.v1 < mesh.numv() && edge.v2 < mesh.numv();
}

// Adds the half disc of `segs` sides on the edge: segs - 1 new vertices
// turning from the first end to the second, and the face through them.
// Returns the face, or -1 (the new vertices taken back) when the mesh refuses it.
int addHalfDisc(MNMesh& mesh, int edgeIndex, int face, int segs) {
    const MNEdge edge = mesh.e[static_cast<size_t>(edgeIndex)];
    Matrix3 frame;
    if (!validEnds(mesh, edge) || !halfDiscFrame(mesh, edge, face, frame))
        return -1;
    const float step = -static_cast<float>(Angle::kPi) / static_cast<float>(segs);
    const Point3 local = mesh.v[static_cast<size_t>(edge.v1)].p * Inverse(frame);
    Matrix3 turn = RotateZMatrix(step);
    const int firstNew = mesh.numv();
    std::vector<int> corners{edge.v1};
    for (int k = 1; k < segs; ++k) {
        corners.push_back(mesh.NewVert(local * turn * frame));
        turn.RotateZ(step);
    }
    corners.push_back(edge.v2);
    const int created = mesh.CreateFace(static_cast<int>(corners.size()), corners.data());
    if (created < 0)
        mesh.v.resize(static_cast<size_t>(firstNew));
    return created;
}

// The most vertices one call adds, all half discs together. The int
// indices alone would let a count of two billion through, whose vertices
// (some 130 bytes each with their edges and corners) no memory holds; four
// million take about half a gigabyte, far beyond any half disc drawn.
constexpr std::int64_t kMaxNewHalfDiscVertices = std::int64_t{1} << 22;

// Whether the half discs fit: segs - 1 new vertices, up to segs new edges
// and one face (of segs + 1 corners) on every edge that takes one, within
// what the mesh can index (ints) and within kMaxNewHalfDiscVertices.
bool halfDiscsFit(const MNMesh& mesh, int segs) {
    std::int64_t discs = 0;
    for (const MNEdge& edge : mesh.e) {
        if (openSideFace(mesh, edge) >= 0)
            ++discs;
    }
    const auto fits = [](std::int64_t count) { return count <= INT_MAX; };
    const std::int64_t newVertices = discs * (segs - 1);
    return newVertices <= kMaxNewHalfDiscVertices && fits(mesh.numv() + newVertices) &&
           fits(mesh.nume() + discs * segs) && fits(mesh.numf() + discs) &&
           fits(std::int64_t{segs} + 1);
}

}  // namespace

// Below two sides there is no half disc: one side would be a face of two
// corners, and a negative count would turn the loop inside out.
Value* createHalfCircleFace_cf(Value** arg_list, int count) {
    checkArgCount(KT("createHalfCircleFace"), 1, arg_list, count);
    const int segs = keyArg(arg_list, count, n_segs, new Integer(6))->to_int();
    INode* node = optionalNode(arg_list[0]);
    if (!node || segs < 2)
        return &false_value;
    const TimeValue t = currentTime();
    PolyObject* poly = ownEditablePoly(node, t);
    if (!poly || !halfDiscsFit(poly->mm, segs))
        return &false_value;
    MNMesh& mesh = poly->mm;
    for (MNFace& face : mesh.f)
        face.SetFlag(MN_SEL, false);
    // New edges are appended unselected, so the walk passes them over.
    for (int ei = 0; ei < mesh.nume(); ++ei) {
        const int face = openSideFace(mesh, mesh.e[static_cast<size_t>(ei)]);
        if (face < 0)
            continue;
        const int created = addHalfDisc(mesh, ei, face, segs);
        if (created >= 0)
            mesh.f[static_cast<size_t>(created)].SetFlag(MN_SEL);
    }
    // The channel of the face selection, which now holds the new faces.
    poly->UpdateValidity(3, FOREVER);
    poly->SetSubSelState(MNM_SL_FACE);
    coreInterface()->RedrawViews(t);
    return &ok;
}
