// The orientation runs keep the depth-first order of a recursive spread but
// hold it on an explicit stack and look neighbours up in per-face lists: a
// recursion as deep as the face count, or a rescan of the whole mesh per
// face, does not survive a terrain of a hundred thousand faces.
#include "plugin/face_orientation.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <unordered_map>
#include <vector>

namespace {

using Neighbours = std::vector<std::vector<int>>;

// Faces that share an edge (two corners following each other in a face),
// per face in index order, without the face itself. `corners(face)` gives the
// face's corners in order, empty for a face left out.
template <typename Corners>
Neighbours facesAcrossEdges(int faceCount, Corners corners) {
    std::unordered_map<std::uint64_t, std::vector<int>> facesOfEdge;
    auto key = [](std::uint32_t a, std::uint32_t b) {
        return (std::uint64_t{std::min(a, b)} << 32) | std::max(a, b);
    };
    auto forEachEdge = [&](int face, auto visit) {
        const std::vector<std::uint32_t> c = corners(face);
        for (size_t i = 0; i < c.size(); ++i) {
            const std::uint32_t a = c[i], b = c[(i + 1) % c.size()];
            if (a != b)
                visit(key(a, b));
        }
    };
    for (int face = 0; face < faceCount; ++face)
        forEachEdge(face, [&](std::uint64_t edge) { facesOfEdge[edge].push_back(face); });
    Neighbours neighbours(static_cast<size_t>(faceCount));
    for (int face = 0; face < faceCount; ++face) {
        std::vector<int>& list = neighbours[static_cast<size_t>(face)];
        forEachEdge(face, [&](std::uint64_t edge) {
            const std::vector<int>& sharing = facesOfEdge[edge];
            list.insert(list.end(), sharing.begin(), sharing.end());
        });
        std::sort(list.begin(), list.end());
        list.erase(std::unique(list.begin(), list.end()), list.end());
        list.erase(std::remove(list.begin(), list.end(), face), list.end());
    }
    return neighbours;
}

// Depth first from `seed`: each face popped takes its neighbours that are not
// reached yet (`reach` marks them and says whether they were), settles their
// orientation against it, and they follow it in index order.
template <typename Reach, typename Settle>
void spreadFrom(int seed, const Neighbours& neighbours, Reach reach, Settle settle) {
    std::vector<int> stack{seed};
    std::vector<int> found;
    while (!stack.empty()) {
        const int from = stack.back();
        stack.pop_back();
        found.clear();
        for (int face : neighbours[static_cast<size_t>(from)]) {
            if (reach(face)) {
                settle(from, face);
                found.push_back(face);
            }
        }
        stack.insert(stack.end(), found.rbegin(), found.rend());
    }
}

bool facesApart(const MNMesh& mesh, int from, int face) {
    // The host's tolerance for "nearly perpendicular", in single precision.
    constexpr float kPerpendicular = 1e-4f;
    const Point3 s = mesh.GetFaceNormal(from, true);
    const Point3 f = mesh.GetFaceNormal(face, true);
    const float dot = s % f;
    if (std::fabs(dot) >= kPerpendicular)
        return dot < 0.0f;
    const Point3 d = Normalize(polyFaceCentroid(mesh, face) - polyFaceCentroid(mesh, from));
    return (Normalize(f ^ d) % Normalize(s ^ d)) < 0.0f;
}

}  // namespace

Point3 polyFaceCentroid(const MNMesh& mesh, int face) {
    const MNFace& poly = mesh.f.at(static_cast<size_t>(face));
    if (poly.deg() == 0)
        return Point3();
    Point3 sum;
    for (int corner : poly.vtx)
        sum += mesh.v.at(static_cast<size_t>(corner)).p;
    return sum / static_cast<float>(poly.deg());
}

Point3 meshFaceCentroid(const Mesh& mesh, int face) {
    const Face& triangle = mesh.faces.at(static_cast<size_t>(face));
    Point3 sum;
    for (std::uint32_t corner : triangle.v)
        sum += mesh.verts.at(corner);
    return sum * 0.33333334f;
}

bool sharedFaceEdge(const Mesh& mesh, int a, int b, int pair[2]) {
    pair[0] = pair[1] = -1;
    const Face& fa = mesh.faces.at(static_cast<size_t>(a));
    const Face& fb = mesh.faces.at(static_cast<size_t>(b));
    int found = 0;
    for (std::uint32_t corner : fa.v) {
        if (std::find(std::begin(fb.v), std::end(fb.v), corner) == std::end(fb.v))
            continue;
        pair[found++] = static_cast<int>(corner);
        if (found == 2)
            return true;
    }
    return false;
}

void unifyPolyNormals(MNMesh& mesh) {
    for (MNFace& face : mesh.f)
        face.flags &= ~(kOrientedFace | kOrientationMark);
    for (MNEdge& edge : mesh.e)
        edge.flags &= ~kOrientationMark;
    const Neighbours neighbours = facesAcrossEdges(mesh.numf(), [&](int face) {
        const MNFace& poly = mesh.f[static_cast<size_t>(face)];
        std::vector<std::uint32_t> corners;
        if (!poly.GetFlag(MN_DEAD)) {
            for (int corner : poly.vtx)
                corners.push_back(static_cast<std::uint32_t>(corner));
        }
        return corners;
    });
    auto reach = [&](int face) {
        MNFace& poly = mesh.f[static_cast<size_t>(face)];
        if (poly.GetFlag(kOrientedFace))
            return false;
        poly.SetFlag(kOrientedFace);
        return true;
    };
    auto settle = [&](int from, int face) {
        if (facesApart(mesh, from, face))
            mesh.FlipNormal(face);
    };
    for (int seed = 0; seed < mesh.numf(); ++seed) {
        MNFace& poly = mesh.f[static_cast<size_t>(seed)];
        if (!poly.GetFlag(MN_SEL) || poly.GetFlag(MN_DEAD))
            continue;
        poly.SetFlag(kOrientedFace);
        spreadFrom(seed, neighbours, reach, settle);
    }
}

void unifyMeshNormals(Mesh& mesh) {
    if (mesh.getNumFaces() == 0)
        return;
    const Neighbours neighbours = facesAcrossEdges(mesh.getNumFaces(), [&](int face) {
        const Face& tri = mesh.faces[static_cast<size_t>(face)];
        return std::vector<std::uint32_t>{tri.v[0], tri.v[1], tri.v[2]};
    });
    std::vector<bool> done(static_cast<size_t>(mesh.getNumFaces()), false);
    done[0] = true;
    auto reach = [&](int face) {
        if (done[static_cast<size_t>(face)])
            return false;
        done[static_cast<size_t>(face)] = true;
        return true;
    };
    auto settle = [&](int from, int face) {
        int edge[2];
        if (!sharedFaceEdge(mesh, from, face, edge))
            return;
        const auto e = static_cast<std::uint32_t>(edge[0]), f = static_cast<std::uint32_t>(edge[1]);
        // Both running the shared edge the same way means they face apart.
        if (mesh.faces[static_cast<size_t>(from)].Direction(e, f) *
                mesh.faces[static_cast<size_t>(face)].Direction(e, f) >
            0) {
            mesh.FlipNormal(face);
        }
    };
    spreadFrom(0, neighbours, reach, settle);
}
