// The polygon mesh of an editable poly: vertices, edges and faces of any
// degree, each with a flag word. Faces and vertices are never removed from the
// arrays while a mesh is edited; they are marked dead instead, so indices stay
// stable.
#pragma once

#include <cstdint>
#include <vector>

#include "host/math/point3.h"
#include "host/scene/mesh.h"

// Flag bits of vertices, edges and faces.
constexpr std::uint32_t MN_SEL = 1;
constexpr std::uint32_t MN_DEAD = 2;

struct MNVert {
    Point3 p;
    std::uint32_t flags = 0;
    bool GetFlag(std::uint32_t flag) const { return (flags & flag) != 0; }
};

// An edge between two vertices and the (up to) two faces that use it; f2 is
// -1 on a border edge.
struct MNEdge {
    int v1 = -1;
    int v2 = -1;
    int f1 = -1;
    int f2 = -1;
    std::uint32_t flags = 0;
    bool GetFlag(std::uint32_t flag) const { return (flags & flag) != 0; }
};

// A face: its vertices in order, and (after FillInMesh) edg[i], the edge from
// vtx[i] to vtx[i + 1].
struct MNFace {
    std::vector<int> vtx;
    std::vector<int> edg;
    std::uint32_t flags = 0;
    MtlID material = 0;
    std::uint32_t smGroup = 0;
    int deg() const { return static_cast<int>(vtx.size()); }
    bool GetFlag(std::uint32_t flag) const { return (flags & flag) != 0; }
    void SetFlag(std::uint32_t flag, bool on = true) { flags = on ? flags | flag : flags & ~flag; }
};

class MNMesh {
  public:
    std::vector<MNVert> v;
    std::vector<MNEdge> e;
    std::vector<MNFace> f;

    int numv() const { return static_cast<int>(v.size()); }
    int nume() const { return static_cast<int>(e.size()); }
    int numf() const { return static_cast<int>(f.size()); }

    // Appends a vertex; returns its index.
    int NewVert(const Point3& p);
    // Appends a face on existing vertices; returns its index. Fewer than three
    // vertices or an index outside the vertex array throws std::invalid_argument.
    int NewFace(const std::vector<int>& vertices, MtlID material = 0, std::uint32_t smGroup = 0);

    // Rebuilds the edge list and every live face's edge indices from the
    // faces. An edge shared by more than two faces keeps its first two.
    void FillInMesh();
    // The triangle mesh: the same vertex array; every live face is split into
    // a fan from its first vertex (its own edges visible, the fan's diagonals
    // not); dead faces are skipped. Material ids, smoothing groups and the
    // selection flags of vertices and faces carry over.
    void OutToTri(Mesh& out) const;
    // Replaces this mesh by the triangles of `mesh`, one face each, with
    // their material ids, smoothing groups and selections; then FillInMesh.
    void SetFromTri(const Mesh& mesh);
};
