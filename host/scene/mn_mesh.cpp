/*
 * Builds a polygon mesh, converts it to and from triangles, and edits its faces, flags and map
 * channels. The corner lists of the faces are the primary data, and the edge list is derived from
 * them. Adding a face leaves the edges as they were, so they must be rebuilt before anything that
 * reads them, such as flag propagation. Conversion from triangles goes through the same vertex and
 * face appends and rebuilds the edges last. Map faces are matched to mesh faces by index, so the
 * conversions and the flip keep both in step.
 */
#include "host/scene/mn_mesh.h"

#include <algorithm>
#include <array>
#include <cstring>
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
    // All indices are checked before the face is appended, so a throw leaves the mesh unchanged.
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
    // Edges are made anew with clear flags, so edge selection does not survive a rebuild, and edge
    // indices held from before may no longer fit.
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
                // nume() is read before the push, so it is the index the new edge is about to get.
                found = edgeOf.emplace(key, nume()).first;
                // The edge keeps the direction in which its first face runs it, which FlipNormal
                // relies on. For faces 0 1 2 3 and 2 1 4, the shared edge has v1 = 1, v2 = 2, f1 =
                // 0 and f2 = 1.
                e.push_back(MNEdge{a, b, fi, -1, 0});
            } else if (MNEdge& edge = e[static_cast<size_t>(found->second)]; edge.f2 < 0) {
                edge.f2 = fi;
            }
            // A third face on an edge still records it here, though the edge does not name that
            // face.
            face.edg.push_back(found->second);
        }
    }
}

namespace {

// The map faces of a face split into a fan from its first corner, as OutToTri
// splits the face itself.
void appendFanMapFaces(const MNMapFace& face, std::vector<TVFace>& out) {
    // Map corners 7 8 9 10 give (7, 8, 9) and (7, 9, 10); fewer than three corners give nothing.
    for (int i = 1; i + 1 < face.deg(); ++i) {
        TVFace tri;
        tri.t[0] = static_cast<std::uint32_t>(face.tv[0]);
        tri.t[1] = static_cast<std::uint32_t>(face.tv[static_cast<size_t>(i)]);
        tri.t[2] = static_cast<std::uint32_t>(face.tv[static_cast<size_t>(i) + 1]);
        out.push_back(tri);
    }
}

}  // namespace

void MNMesh::OutToTri(Mesh& out) const {
    out = Mesh();
    // Dead vertices are copied too, so the face corners can be used without renumbering.
    out.setNumVerts(numv());
    for (int i = 0; i < numv(); ++i) {
        out.verts[static_cast<size_t>(i)] = v[static_cast<size_t>(i)].p;
        out.vertSel.Set(i, v[static_cast<size_t>(i)].GetFlag(MN_SEL));
    }
    // Selection is gathered per triangle because the triangle count is known only after dead faces
    // are skipped and the others split.
    std::vector<bool> selected;
    for (const MNFace& face : f) {
        if (face.GetFlag(MN_DEAD) || face.deg() < 3)
            continue;
        const int last = face.deg() - 1;
        for (int i = 1; i < last; ++i) {
            Face tri;
            tri.setVerts(face.vtx[0], face.vtx[static_cast<size_t>(i)],
                         face.vtx[static_cast<size_t>(i) + 1]);
            // Side 0 lies on the outline only in the first triangle and side 2 only in the last. A
            // quad gives (0, 1, 2) with side 2 hidden and (0, 2, 3) with side 0 hidden; a lone
            // triangle shows both.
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
    for (int mp = 0; mp < MNum() && mp < MAX_MESHMAPS; ++mp) {
        const MNMap* map = M(mp);
        if (!map)
            continue;
        out.setMapSupport(mp);
        MeshMap& target = out.Map(mp);
        target.tv = map->v;
        target.tf.clear();
        for (int fi = 0; fi < numf(); ++fi) {
            const MNFace& face = f[static_cast<size_t>(fi)];
            // This must skip the same faces as the loop that made the triangles, or the map faces
            // would slip against them.
            if (face.GetFlag(MN_DEAD) || face.deg() < 3)
                continue;
            if (fi < map->numf() && map->f[static_cast<size_t>(fi)].deg() == face.deg())
                appendFanMapFaces(map->f[static_cast<size_t>(fi)], target.tf);
            else
                target.tf.resize(target.tf.size() + static_cast<size_t>(face.deg() - 2));
        }
    }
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
        // NewFace checks the corners, so a triangle naming a vertex outside the array ends the
        // conversion with std::invalid_argument.
        NewFace(
            {static_cast<int>(tri.v[0]), static_cast<int>(tri.v[1]), static_cast<int>(tri.v[2])},
            tri.getMatID(), tri.smGroup);
        if (i < mesh.faceSel.GetSize() && mesh.faceSel[i])
            f.back().SetFlag(MN_SEL);
    }
    for (int mp = 0; mp < mesh.getNumMaps(); ++mp) {
        if (!mesh.mapSupport(mp))
            continue;
        // The channel number only rises, so this never drops a filled channel. With channels 0 and
        // 2 supported, slot 1 is created unsupported and M returns null for it.
        maps.resize(static_cast<size_t>(mp) + 1);
        MNMap& map = maps[static_cast<size_t>(mp)];
        const MeshMap& source = mesh.Map(mp);
        map.supported = true;
        map.v = source.tv;
        for (const TVFace& tf : source.tf) {
            map.f.push_back(MNMapFace{
                {static_cast<int>(tf.t[0]), static_cast<int>(tf.t[1]), static_cast<int>(tf.t[2])}});
        }
    }
    FillInMesh();
}

MNMap* MNMesh::M(int mp) {
    return const_cast<MNMap*>(static_cast<const MNMesh*>(this)->M(mp));
}

const MNMap* MNMesh::M(int mp) const {
    if (mp < 0 || mp >= MNum() || !maps[static_cast<size_t>(mp)].supported)
        return nullptr;
    return &maps[static_cast<size_t>(mp)];
}

Point3 MNMesh::GetFaceNormal(int face, bool nrmlz) const {
    const MNFace& poly = f.at(static_cast<size_t>(face));
    Point3 normal;
    for (int i = 0; i < poly.deg(); ++i) {
        const Point3 a = v.at(static_cast<size_t>(poly.vtx[static_cast<size_t>(i)])).p;
        const Point3 b =
            v.at(static_cast<size_t>(poly.vtx[static_cast<size_t>((i + 1) % poly.deg())])).p;
        // The sum's length is twice the area of a flat face: the unit square (0,0), (1,0), (1,1),
        // (0,1) at z = 0 gives (0, 0, 2).
        normal +=
            Point3((a.y - b.y) * (a.z + b.z), (a.z - b.z) * (a.x + b.x), (a.x - b.x) * (a.y + b.y));
    }
    return nrmlz ? Normalize(normal) : normal;
}

void MNMesh::FlipNormal(int face) {
    MNFace& poly = f.at(static_cast<size_t>(face));
    // Keep the first corner first and reverse the rest; edge i (corner i to
    // i + 1) then is the old edge deg - 1 - i.
    std::reverse(poly.vtx.begin() + 1, poly.vtx.end());
    std::reverse(poly.edg.begin(), poly.edg.end());
    for (int edge : poly.edg) {
        // An edge runs in the order of its f1, so it is swapped only when this face is f1; where
        // this face is f2, the other face still sets the direction.
        if (edge >= 0 && edge < nume() && e[static_cast<size_t>(edge)].f1 == face)
            std::swap(e[static_cast<size_t>(edge)].v1, e[static_cast<size_t>(edge)].v2);
    }
    for (MNMap& map : maps) {
        if (map.supported && face < map.numf()) {
            std::vector<int>& tv = map.f[static_cast<size_t>(face)].tv;
            // Map corners are reversed in the same way as the vertices, first one fixed, so each
            // corner keeps its own map vertex.
            if (!tv.empty())
                std::reverse(tv.begin() + 1, tv.end());
        }
    }
}

int MNMesh::PropegateComponentFlags(int slTo, std::uint32_t flTo, int slFrom,
                                    std::uint32_t flFrom) {
    // Hits are collected first and flags set at the end, so a component reached several times
    // counts once, and flags set by this call cannot create new sources.
    std::vector<bool> vertexHit(v.size()), edgeHit(e.size()), faceHit(f.size());
    auto hitVertex = [&](int i) {
        if (i >= 0 && i < numv())
            vertexHit[static_cast<size_t>(i)] = true;
    };
    auto hitEdge = [&](int i) {
        if (i >= 0 && i < nume())
            edgeHit[static_cast<size_t>(i)] = true;
    };
    auto hitFace = [&](int i) {
        if (i >= 0 && i < numf())
            faceHit[static_cast<size_t>(i)] = true;
    };
    // Which components of level slTo a source component reaches.
    auto reachFace = [&](int fi) {
        const MNFace& face = f[static_cast<size_t>(fi)];
        if (slTo == MNM_SL_FACE)
            hitFace(fi);
        for (int vi : face.vtx) {
            if (slTo == MNM_SL_VERTEX)
                hitVertex(vi);
        }
        for (int ei : face.edg) {
            if (slTo == MNM_SL_EDGE)
                hitEdge(ei);
        }
    };
    auto reachEdge = [&](int ei) {
        const MNEdge& edge = e[static_cast<size_t>(ei)];
        if (slTo == MNM_SL_EDGE)
            hitEdge(ei);
        if (slTo == MNM_SL_VERTEX) {
            hitVertex(edge.v1);
            hitVertex(edge.v2);
        }
        if (slTo == MNM_SL_FACE) {
            hitFace(edge.f1);
            // On a border edge f2 is -1, which the range check in hitFace drops.
            hitFace(edge.f2);
        }
    };
    if (slFrom == MNM_SL_FACE) {
        for (int fi = 0; fi < numf(); ++fi) {
            const MNFace& face = f[static_cast<size_t>(fi)];
            if (!face.GetFlag(MN_DEAD) && (face.flags & flFrom) != 0)
                reachFace(fi);
        }
    } else if (slFrom == MNM_SL_EDGE) {
        for (int ei = 0; ei < nume(); ++ei) {
            const MNEdge& edge = e[static_cast<size_t>(ei)];
            if (!edge.GetFlag(MN_DEAD) && (edge.flags & flFrom) != 0)
                reachEdge(ei);
        }
    } else if (slFrom == MNM_SL_VERTEX) {
        // Vertices hold no links to their edges or faces, so the sources are marked first and the
        // target level is then scanned for components that use one.
        std::vector<bool> source(v.size());
        for (int vi = 0; vi < numv(); ++vi) {
            const MNVert& vert = v[static_cast<size_t>(vi)];
            source[static_cast<size_t>(vi)] = !vert.GetFlag(MN_DEAD) && (vert.flags & flFrom) != 0;
        }
        auto touches = [&](int vi) {
            return vi >= 0 && vi < numv() && source[static_cast<size_t>(vi)];
        };
        if (slTo == MNM_SL_VERTEX) {
            for (int vi = 0; vi < numv(); ++vi) {
                if (touches(vi))
                    hitVertex(vi);
            }
        }
        for (int ei = 0; slTo == MNM_SL_EDGE && ei < nume(); ++ei) {
            const MNEdge& edge = e[static_cast<size_t>(ei)];
            if (touches(edge.v1) || touches(edge.v2))
                hitEdge(ei);
        }
        for (int fi = 0; slTo == MNM_SL_FACE && fi < numf(); ++fi) {
            const MNFace& face = f[static_cast<size_t>(fi)];
            if (!face.GetFlag(MN_DEAD) && std::any_of(face.vtx.begin(), face.vtx.end(), touches))
                hitFace(fi);
        }
    }
    int count = 0;
    // Only the vector of level slTo can hold hits, so the other two passes add nothing. The count
    // includes components that already had the flags.
    auto apply = [&](std::vector<bool>& hits, auto& components) {
        for (size_t i = 0; i < hits.size(); ++i) {
            if (hits[i]) {
                components[i].flags |= flTo;
                ++count;
            }
        }
    };
    apply(vertexHit, v);
    apply(edgeHit, e);
    apply(faceHit, f);
    return count;
}

void MNMesh::EliminateDoubledMappingVerts() {
    for (MNMap& map : maps) {
        if (!map.supported)
            continue;
        // Same coordinates bit for bit: an exact and total order, NaN included.
        using Key = std::array<std::uint32_t, 3>;
        // Comparing floats directly would break the map's ordering on NaN. Comparing bits also
        // keeps 0.0 and -0.0 apart.
        std::map<Key, int> firstOf;
        std::vector<int> renumber(map.v.size());
        std::vector<Point3> kept;
        for (size_t i = 0; i < map.v.size(); ++i) {
            Key key;
            std::memcpy(key.data(), &map.v[i].x, sizeof(float));
            std::memcpy(key.data() + 1, &map.v[i].y, sizeof(float));
            std::memcpy(key.data() + 2, &map.v[i].z, sizeof(float));
            // The size of kept is the index this vertex gets if it is new; for a known key emplace
            // changes nothing and returns the first entry. Vertices A B A C give renumber 0, 1, 0,
            // 2 and kept A B C.
            auto found = firstOf.emplace(key, static_cast<int>(kept.size()));
            if (found.second)
                kept.push_back(map.v[i]);
            renumber[i] = found.first->second;
        }
        for (MNMapFace& face : map.f) {
            for (int& index : face.tv) {
                // An index outside the old map vertices is left as it is.
                if (index >= 0 && index < static_cast<int>(renumber.size()))
                    index = renumber[static_cast<size_t>(index)];
            }
        }
        map.v = std::move(kept);
    }
}
