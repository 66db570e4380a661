// Topology edits of the polygon mesh. Indices of vertices, edges and faces
// never change: what an edit adds is appended, what it removes is marked dead,
// so callers walking the arrays by index stay on the same components.
#include <algorithm>
#include <cstdint>
#include <map>
#include <unordered_map>
#include <unordered_set>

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

namespace {

// The side between two vertices, whichever way it runs, as one number.
std::uint64_t sideKey(int a, int b) {
    const auto low = static_cast<std::uint32_t>(std::min(a, b));
    const auto high = static_cast<std::uint32_t>(std::max(a, b));
    return (static_cast<std::uint64_t>(low) << 32) | high;
}

}  // namespace

int MNMesh::CreateFace(int degg, const int* vv) {
    if (degg < 3 || !vv)
        return -1;
    const std::vector<int> corners(vv, vv + degg);
    // Hashed, so that a face of many corners is checked in time linear in
    // their number.
    std::unordered_set<int> named;
    named.reserve(corners.size());
    for (const int vi : corners) {
        if (vi < 0 || vi >= numv() || !isLive(v[static_cast<size_t>(vi)].flags) ||
            !named.insert(vi).second)
            return -1;
    }
    // Side i runs from corner i to corner i + 1; find the live edges that
    // already join the ends of a side, in one walk over the edges.
    std::unordered_map<std::uint64_t, int> sideOf;
    sideOf.reserve(corners.size());
    for (int i = 0; i < degg; ++i) {
        sideOf.emplace(
            sideKey(corners[static_cast<size_t>(i)], corners[static_cast<size_t>((i + 1) % degg)]),
            i);
    }
    std::vector<int> existing(static_cast<size_t>(degg), -1);
    for (int ei = 0; ei < nume(); ++ei) {
        const MNEdge& edge = e[static_cast<size_t>(ei)];
        if (!isLive(edge.flags))
            continue;
        const auto found = sideOf.find(sideKey(edge.v1, edge.v2));
        if (found == sideOf.end() || existing[static_cast<size_t>(found->second)] >= 0)
            continue;
        if (edge.f1 >= 0 && edge.f2 >= 0)
            return -1;
        existing[static_cast<size_t>(found->second)] = ei;
    }

    const int face = numf();
    MNFace created;
    created.vtx = corners;
    for (int i = 0; i < degg; ++i) {
        int ei = existing[static_cast<size_t>(i)];
        if (ei < 0) {
            ei = nume();
            e.push_back(MNEdge{corners[static_cast<size_t>(i)],
                               corners[static_cast<size_t>((i + 1) % degg)], face, -1, 0});
        } else if (MNEdge& edge = e[static_cast<size_t>(ei)]; edge.f1 < 0) {
            edge.f1 = face;
        } else {
            edge.f2 = face;
        }
        created.edg.push_back(ei);
    }
    f.push_back(std::move(created));
    return face;
}

namespace {

// A face's corner slots in order round the face, starting at `from` and
// taking `count` of them.
std::vector<int> slotsFrom(int from, int count, int deg) {
    std::vector<int> slotList;
    for (int k = 0; k < count; ++k)
        slotList.push_back((from + k) % deg);
    return slotList;
}

}  // namespace

bool MNMesh::RemoveEdge(int edge) {
    if (edge < 0 || edge >= nume())
        return false;
    const MNEdge removed = e[static_cast<size_t>(edge)];
    const int f1 = removed.f1, f2 = removed.f2;
    if (!isLive(removed.flags) || f1 < 0 || f2 < 0 || f1 == f2 || f1 >= numf() || f2 >= numf() ||
        !isLive(f[static_cast<size_t>(f1)].flags) || !isLive(f[static_cast<size_t>(f2)].flags))
        return false;
    const MNFace& first = f[static_cast<size_t>(f1)];
    const MNFace& second = f[static_cast<size_t>(f2)];
    const int s = edgeSlot(first, edge);
    const int t = edgeSlot(second, edge);
    if (s < 0 || t < 0 || first.edg.size() != first.vtx.size() ||
        second.edg.size() != second.vtx.size())
        return false;
    const int deg1 = first.deg(), deg2 = second.deg();
    // The first face must run the edge from one end to the other and the
    // second face back again, or the merged loop would cross itself.
    const int a = first.vtx[static_cast<size_t>(s)];
    const int b = first.vtx[static_cast<size_t>((s + 1) % deg1)];
    if (second.vtx[static_cast<size_t>(t)] != b ||
        second.vtx[static_cast<size_t>((t + 1) % deg2)] != a)
        return false;
    for (int corner : second.vtx) {
        if (corner != a && corner != b && holds(first, corner))
            return false;
    }

    // From b round the first face to a, then on round the second face from
    // the corner after a to the corner before b; the sides follow the corners.
    const std::vector<int> firstSlots = slotsFrom(s + 1, deg1, deg1);
    const std::vector<int> secondSlots = slotsFrom(t + 2, deg2 - 2, deg2);
    MNFace merged = first;
    merged.vtx.clear();
    merged.edg.clear();
    for (int slot : firstSlots)
        merged.vtx.push_back(first.vtx[static_cast<size_t>(slot)]);
    for (int slot : secondSlots)
        merged.vtx.push_back(second.vtx[static_cast<size_t>(slot)]);
    for (int k = 0; k + 1 < deg1; ++k)
        merged.edg.push_back(first.edg[static_cast<size_t>((s + 1 + k) % deg1)]);
    for (int k = 0; k + 1 < deg2; ++k)
        merged.edg.push_back(second.edg[static_cast<size_t>((t + 1 + k) % deg2)]);

    for (MNMap& map : maps) {
        if (!map.supported || f1 >= map.numf())
            continue;
        MNMapFace& target = map.f[static_cast<size_t>(f1)];
        // A face whose map faces did not fit its corners has no map
        // coordinates, and the merged face has none either.
        if (f2 >= map.numf() || target.deg() != deg1 ||
            map.f[static_cast<size_t>(f2)].deg() != deg2) {
            target = MNMapFace{};
            continue;
        }
        const MNMapFace& other = map.f[static_cast<size_t>(f2)];
        MNMapFace joined;
        for (int slot : firstSlots)
            joined.tv.push_back(target.tv[static_cast<size_t>(slot)]);
        for (int slot : secondSlots)
            joined.tv.push_back(other.tv[static_cast<size_t>(slot)]);
        target = std::move(joined);
    }
    for (int ei : second.edg) {
        if (ei == edge || ei < 0 || ei >= nume())
            continue;
        MNEdge& other = e[static_cast<size_t>(ei)];
        if (other.f1 == f2)
            other.f1 = f1;
        if (other.f2 == f2)
            other.f2 = f1;
    }
    f[static_cast<size_t>(f1)] = std::move(merged);
    f[static_cast<size_t>(f2)].flags |= MN_DEAD;
    e[static_cast<size_t>(edge)].flags |= MN_DEAD;
    return true;
}
