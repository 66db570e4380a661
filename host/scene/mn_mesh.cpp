#include "host/scene/mn_mesh.h"

#include <algorithm>
#include <map>
#include <stdexcept>
#include <utility>

int MNMesh::NewVert(const Point3& p) {
    v.push_back(MNVert{p, 0});
    return numv() - 1;
}

int MNMesh::NewFace(const std::vector<int>& vertices, MtlID material, std::uint32_t smGroup) {
    if (vertices.size() < 3)
        throw std::invalid_argument("a face needs three vertices");
    for (int index : vertices) {
        if (index < 0 || index >= numv())
            throw std::invalid_argument("face vertex out of range");
    }
    MNFace face;
    face.vtx = vertices;
    face.material = material;
    face.smGroup = smGroup;
    f.push_back(std::move(face));
    return numf() - 1;
}

void MNMesh::FillInMesh() {
    e.clear();
    std::map<std::pair<int, int>, int> edgeOf;
    for (int fi = 0; fi < numf(); ++fi) {
        MNFace& face = f[static_cast<size_t>(fi)];
        face.edg.clear();
        if (face.GetFlag(MN_DEAD))
            continue;
        for (int i = 0; i < face.deg(); ++i) {
            const int a = face.vtx[static_cast<size_t>(i)];
            const int b = face.vtx[static_cast<size_t>((i + 1) % face.deg())];
            const std::pair<int, int> key(std::min(a, b), std::max(a, b));
            auto found = edgeOf.find(key);
            if (found == edgeOf.end()) {
                found = edgeOf.emplace(key, nume()).first;
                e.push_back(MNEdge{a, b, fi, -1, 0});
            } else if (MNEdge& edge = e[static_cast<size_t>(found->second)]; edge.f2 < 0) {
                edge.f2 = fi;
            }
            face.edg.push_back(found->second);
        }
    }
}

void MNMesh::OutToTri(Mesh& out) const {
    out = Mesh();
    out.setNumVerts(numv());
    for (int i = 0; i < numv(); ++i) {
        out.verts[static_cast<size_t>(i)] = v[static_cast<size_t>(i)].p;
        out.vertSel.Set(i, v[static_cast<size_t>(i)].GetFlag(MN_SEL));
    }
    std::vector<bool> selected;
    for (const MNFace& face : f) {
        if (face.GetFlag(MN_DEAD) || face.deg() < 3)
            continue;
        const int last = face.deg() - 1;
        for (int i = 1; i < last; ++i) {
            Face tri;
            tri.setVerts(face.vtx[0], face.vtx[static_cast<size_t>(i)],
                         face.vtx[static_cast<size_t>(i) + 1]);
            tri.setEdgeVis(0, i == 1);
            tri.setEdgeVis(2, i + 1 == last);
            tri.setMatID(face.material);
            tri.smGroup = face.smGroup;
            out.faces.push_back(tri);
            selected.push_back(face.GetFlag(MN_SEL));
        }
    }
    out.faceSel.SetSize(out.getNumFaces(), false);
    for (int i = 0; i < out.getNumFaces(); ++i)
        out.faceSel.Set(i, selected[static_cast<size_t>(i)]);
}

void MNMesh::SetFromTri(const Mesh& mesh) {
    *this = MNMesh();
    for (int i = 0; i < mesh.getNumVerts(); ++i) {
        NewVert(mesh.verts[static_cast<size_t>(i)]);
        if (i < mesh.vertSel.GetSize() && mesh.vertSel[i])
            v.back().flags |= MN_SEL;
    }
    for (int i = 0; i < mesh.getNumFaces(); ++i) {
        const Face& tri = mesh.faces[static_cast<size_t>(i)];
        NewFace(
            {static_cast<int>(tri.v[0]), static_cast<int>(tri.v[1]), static_cast<int>(tri.v[2])},
            tri.getMatID(), tri.smGroup);
        if (i < mesh.faceSel.GetSize() && mesh.faceSel[i])
            f.back().SetFlag(MN_SEL);
    }
    FillInMesh();
}
