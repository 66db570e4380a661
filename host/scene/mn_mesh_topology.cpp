// Topology edits of the polygon mesh. Indices of vertices, edges and faces
// never change: what an edit adds is appended, what it removes is marked dead,
// so callers walking the arrays by index stay on the same components.
#include <algorithm>
#include <map>

#include "host/scene/mn_mesh.h"

namespace {

bool isLive(std::uint32_t flags) {
    return (flags & MN_DEAD) == 0;
}

bool holds(const MNFace& face, int vertex) {
    return std::find(face.vtx.begin(), face.vtx.end(), vertex) != face.vtx.end();
}

// The slot of `edge` in the face's edge list, or -1.
int edgeSlot(const MNFace& face, int edge) {
    const auto found = std::find(face.edg.begin(), face.edg.end(), edge);
    return found == face.edg.end() ? -1 : static_cast<int>(found - face.edg.begin());
}

// Puts vertex `nv` into the face between the ends of edge `ee`, now split into
// ee (v1 to nv) and `tail` (nv to v2), keeping edg[i] the edge from corner i
// to corner i + 1.
void insertCorner(MNFace& face, int ee, int tail, int v1, int nv) {
    const int slot = edgeSlot(face, ee);
    if (slot < 0 || face.edg.size() != face.vtx.size())
        return;
    const auto at = static_cast<size_t>(slot);
    const bool runsFromV1 = face.vtx[at] == v1;
    face.vtx.insert(face.vtx.begin() + slot + 1, nv);
    face.edg[at] = runsFromV1 ? ee : tail;
    face.edg.insert(face.edg.begin() + slot + 1, runsFromV1 ? tail : ee);
}

// Takes corner `gone` and the edge `ee` that ends there out of the face; the
// other edge at that corner then runs to the corner that stays.
void removeCorner(MNFace& face, int ee, int gone) {
    const int deg = face.deg();
    const int slot = edgeSlot(face, ee);
    const auto cornerAt = std::find(face.vtx.begin(), face.vtx.end(), gone);
    if (slot < 0 || cornerAt == face.vtx.end() || face.edg.size() != face.vtx.size())
        return;
    const int corner = static_cast<int>(cornerAt - face.vtx.begin());
    face.vtx.erase(cornerAt);
    face.edg.erase(face.edg.begin() + slot);
    // The edge ee ran from the last corner to corner 0: the edge that left
    // corner 0 now leaves the last corner, so it moves to the end.
    if (corner == 0 && slot == deg - 1)
        std::rotate(face.edg.begin(), face.edg.begin() + 1, face.edg.end());
}

}  // namespace

int MNMesh::SplitEdge(int ee, float prop) {
    if (ee < 0 || ee >= nume() || !isLive(e[static_cast<size_t>(ee)].flags))
        return -1;
    const MNEdge edge = e[static_cast<size_t>(ee)];
    const Point3 a = v[static_cast<size_t>(edge.v1)].p;
    const Point3 b = v[static_cast<size_t>(edge.v2)].p;
    const int nv = NewVert(a + (b - a) * prop);
    const int tail = nume();
    MNEdge tailEdge = edge;
    tailEdge.v1 = nv;
    e.push_back(tailEdge);
    e[static_cast<size_t>(ee)].v2 = nv;
    for (int fi : {edge.f1, edge.f2}) {
        if (fi >= 0 && fi < numf())
            insertCorner(f[static_cast<size_t>(fi)], ee, tail, edge.v1, nv);
    }
    return nv;
}

bool MNMesh::WeldEdge(int ee) {
    if (ee < 0 || ee >= nume() || !isLive(e[static_cast<size_t>(ee)].flags))
        return false;
    const MNEdge edge = e[static_cast<size_t>(ee)];
    const int keep = edge.v1;
    const int gone = edge.v2;
    if (keep == gone)
        return false;
    for (int fi = 0; fi < numf(); ++fi) {
        const MNFace& face = f[static_cast<size_t>(fi)];
        if (!isLive(face.flags) || !holds(face, keep) || !holds(face, gone))
            continue;
        // A triangle would lose a corner, and a face meeting both ends
        // elsewhere would be pinched into two loops.
        if ((fi != edge.f1 && fi != edge.f2) || face.deg() <= 3)
            return false;
    }

    MNVert& kept = v[static_cast<size_t>(keep)];
    kept.p = (kept.p + v[static_cast<size_t>(gone)].p) * 0.5f;
    e[static_cast<size_t>(ee)].flags |= MN_DEAD;
    for (int fi : {edge.f1, edge.f2}) {
        if (fi >= 0 && fi < numf())
            removeCorner(f[static_cast<size_t>(fi)], ee, gone);
    }
    mergeVertexInto(keep, gone);
    return true;
}

void MNMesh::mergeVertexInto(int keep, int gone) {
    MNVert& removed = v[static_cast<size_t>(gone)];
    v[static_cast<size_t>(keep)].flags |= removed.flags & ~MN_DEAD;
    removed.flags |= MN_DEAD;
    for (MNFace& face : f)
        std::replace(face.vtx.begin(), face.vtx.end(), gone, keep);

    // Edges from both ends to a common neighbour now coincide: the later one
    // gives its faces to the earlier and dies.
    std::map<int, int> edgeToNeighbour;
    for (int ei = 0; ei < nume(); ++ei) {
        MNEdge& other = e[static_cast<size_t>(ei)];
        if (other.v1 == gone)
            other.v1 = keep;
        if (other.v2 == gone)
            other.v2 = keep;
        if (!isLive(other.flags) || (other.v1 != keep && other.v2 != keep))
            continue;
        const int neighbour = other.v1 == keep ? other.v2 : other.v1;
        const auto first = edgeToNeighbour.emplace(neighbour, ei);
        if (first.second)
            continue;
        MNEdge& keptEdge = e[static_cast<size_t>(first.first->second)];
        for (int fi : {other.f1, other.f2}) {
            if (fi < 0 || fi >= numf())
                continue;
            MNFace& face = f[static_cast<size_t>(fi)];
            std::replace(face.edg.begin(), face.edg.end(), ei, first.first->second);
            if (keptEdge.f2 < 0 && keptEdge.f1 != fi)
                keptEdge.f2 = fi;
        }
        other.flags |= MN_DEAD;
    }
}

bool MNMesh::WeldVerts(int a, int b) {
    if (a < 0 || b < 0 || a >= numv() || b >= numv() || a == b ||
        !isLive(v[static_cast<size_t>(a)].flags) || !isLive(v[static_cast<size_t>(b)].flags))
        return false;
    for (const MNFace& face : f) {
        if (isLive(face.flags) && holds(face, a) && holds(face, b))
            return false;
    }
    mergeVertexInto(a, b);
    return true;
}

void MNMesh::CollapseDeadVerts() {
    std::vector<int> newIndex(v.size(), -1);
    std::vector<MNVert> kept;
    for (size_t i = 0; i < v.size(); ++i) {
        if (isLive(v[i].flags)) {
            newIndex[i] = static_cast<int>(kept.size());
            kept.push_back(v[i]);
        }
    }
    const auto renumber = [&newIndex](int& index) {
        if (index >= 0 && index < static_cast<int>(newIndex.size()))
            index = newIndex[static_cast<size_t>(index)];
    };
    for (MNFace& face : f) {
        for (int& corner : face.vtx)
            renumber(corner);
    }
    for (MNEdge& edge : e) {
        renumber(edge.v1);
        renumber(edge.v2);
    }
    v = std::move(kept);
}

void MNMesh::DetachElementToObject(MNMesh& nmesh, std::uint32_t fflags, bool delDetached) {
    nmesh = MNMesh();
    std::vector<bool> detached(f.size(), false);
    std::vector<int> newIndex(v.size(), -1);
    for (size_t fi = 0; fi < f.size(); ++fi) {
        if (!isLive(f[fi].flags) || (f[fi].flags & fflags) == 0)
            continue;
        detached[fi] = true;
        for (int vi : f[fi].vtx)
            newIndex[static_cast<size_t>(vi)] = 0;
    }
    for (size_t vi = 0; vi < v.size(); ++vi) {
        if (newIndex[vi] < 0)
            continue;
        newIndex[vi] = nmesh.NewVert(v[vi].p);
        nmesh.v.back().flags = v[vi].flags;
    }
    for (size_t fi = 0; fi < f.size(); ++fi) {
        if (!detached[fi])
            continue;
        std::vector<int> corners;
        for (int vi : f[fi].vtx)
            corners.push_back(newIndex[static_cast<size_t>(vi)]);
        nmesh.NewFace(corners, f[fi].material, f[fi].smGroup);
        nmesh.f.back().flags = f[fi].flags;
    }
    nmesh.FillInMesh();
    if (!delDetached)
        return;

    for (size_t fi = 0; fi < f.size(); ++fi) {
        if (detached[fi])
            f[fi].flags |= MN_DEAD;
    }
    auto isDetached = [&](int fi) { return fi >= 0 && detached[static_cast<size_t>(fi)]; };
    for (MNEdge& edge : e) {
        if (isDetached(edge.f2))
            edge.f2 = -1;
        if (isDetached(edge.f1)) {
            edge.f1 = edge.f2;
            edge.f2 = -1;
        }
        if (edge.f1 < 0)
            edge.flags |= MN_DEAD;
    }
    std::vector<bool> stillUsed(v.size(), false);
    for (const MNFace& face : f) {
        if (!isLive(face.flags))
            continue;
        for (int vi : face.vtx)
            stillUsed[static_cast<size_t>(vi)] = true;
    }
    for (size_t vi = 0; vi < v.size(); ++vi) {
        if (newIndex[vi] >= 0 && !stillUsed[vi])
            v[vi].flags |= MN_DEAD;
    }
}

bool MNMesh::WeldBorderVerts(float thresh, std::uint32_t flag) {
    if (!(thresh > 0.0f))
        return false;
    std::vector<bool> onBorder(v.size(), false);
    for (const MNEdge& edge : e) {
        if (!isLive(edge.flags) || (edge.f1 >= 0 && edge.f2 >= 0))
            continue;
        for (int end : {edge.v1, edge.v2}) {
            if (end >= 0 && end < numv())
                onBorder[static_cast<size_t>(end)] = true;
        }
    }
    std::vector<int> candidates;
    for (int vi = 0; vi < numv(); ++vi) {
        const MNVert& vertex = v[static_cast<size_t>(vi)];
        if (onBorder[static_cast<size_t>(vi)] && isLive(vertex.flags) && (vertex.flags & flag))
            candidates.push_back(vi);
    }
    // Sorted by x, a vertex need only look back while x stays within reach.
    std::vector<int> byX = candidates;
    std::stable_sort(byX.begin(), byX.end(), [this](int a, int b) {
        return v[static_cast<size_t>(a)].p.x < v[static_cast<size_t>(b)].p.x;
    });
    std::vector<size_t> rank(v.size(), 0);
    for (size_t i = 0; i < byX.size(); ++i)
        rank[static_cast<size_t>(byX[i])] = i;
    bool welded = false;
    for (int vi : candidates) {
        const Point3 p = v[static_cast<size_t>(vi)].p;
        // The earliest live vertex before this one within reach, looking
        // both ways along x until x alone is out of reach.
        int target = -1;
        auto consider = [&](int other) {
            if (other < vi && (target < 0 || other < target) &&
                isLive(v[static_cast<size_t>(other)].flags) &&
                (p - v[static_cast<size_t>(other)].p).Length() < thresh)
                target = other;
        };
        const size_t at = rank[static_cast<size_t>(vi)];
        for (size_t r = at; r-- > 0 && p.x - v[static_cast<size_t>(byX[r])].p.x < thresh;)
            consider(byX[r]);
        for (size_t r = at + 1; r < byX.size() && v[static_cast<size_t>(byX[r])].p.x - p.x < thresh;
             ++r)
            consider(byX[r]);
        if (target >= 0 && WeldVerts(target, vi))
            welded = true;
    }
    return welded;
}
