// The polygon mesh of an editable poly: vertices, edges and faces of any
// degree, each with a flag word. Faces and vertices are never removed from the
// arrays while a mesh is edited; they are marked dead instead, so indices stay
// stable.
#pragma once

#include <cstdint>
#include <vector>

#include "host/math/point3.h"
#include "host/math/ray.h"
#include "host/scene/mesh.h"

// Flag bits of vertices, edges and faces.
constexpr std::uint32_t MN_SEL = 1;
constexpr std::uint32_t MN_DEAD = 2;

// Component levels of PropegateComponentFlags.
constexpr int MNM_SL_VERTEX = 1;
constexpr int MNM_SL_EDGE = 2;
constexpr int MNM_SL_FACE = 3;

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
    // The face split into triangles, three corner positions (indices into
    // vtx) each, fanned from the first corner: deg() - 2 triangles, none
    // for fewer than three corners.
    void GetTriangles(std::vector<int>& tri) const {
        tri.clear();
        for (int k = 1; k + 1 < deg(); ++k)
            tri.insert(tri.end(), {0, k, k + 1});
    }
};

// One face of a map channel: indices into the channel's map vertices, one per
// corner of the mesh face of the same index.
struct MNMapFace {
    std::vector<int> tv;
    int deg() const { return static_cast<int>(tv.size()); }
};

// A map channel of a poly mesh: map vertices and one map face per face.
struct MNMap {
    bool supported = false;
    std::vector<Point3> v;
    std::vector<MNMapFace> f;
    int numv() const { return static_cast<int>(v.size()); }
    int numf() const { return static_cast<int>(f.size()); }
};

class MNMesh {
  public:
    std::vector<MNVert> v;
    std::vector<MNEdge> e;
    std::vector<MNFace> f;
    // Map channels by number (0 vertex colours, 1 the default texture
    // coordinates); only supported channels hold data.
    std::vector<MNMap> maps;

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
    // their material ids, smoothing groups, selections and map channels;
    // then FillInMesh.
    void SetFromTri(const Mesh& mesh);

    // Number of map channels kept (supported or not); the channel `mp`, or
    // null when it is out of range or not supported.
    int MNum() const { return static_cast<int>(maps.size()); }
    MNMap* M(int mp);
    const MNMap* M(int mp) const;

    // The face's normal by Newell's rule over its corners in order (the
    // right-hand rule, also for a face that is not flat), unit length when
    // `nrmlz`; a degenerate face gives the zero vector. An index outside the
    // faces throws std::out_of_range.
    Point3 GetFaceNormal(int face, bool nrmlz = false) const;
    // Casts the ray at the live faces (each split into a fan of triangles
    // from its first corner), seen from either side, and finds the nearest
    // hit at a ray parameter of 0 or more. Gives the parameter `at` (hit =
    // ray.p + at * ray.dir), the face's unit normal and the face index. No
    // hit, a zero direction or a coordinate that is not finite: false, the
    // outputs unchanged. Faces naming a vertex the mesh lacks are skipped.
    bool IntersectRay(const Ray& ray, float& at, Point3& norm, int& fi) const;
    // Turns the face over: its corners run the other way from the same first
    // corner, with its edge list and its map faces following, and its edges
    // that ran in its order run the other way. An index outside the faces
    // throws std::out_of_range.
    void FlipNormal(int face);
    // Sets `flTo` on every component of level `slTo` (MNM_SL_VERTEX, _EDGE,
    // _FACE) that belongs to or touches a live component of level `slFrom`
    // carrying any bit of `flFrom`; within one level, on those components
    // themselves. It only sets, never clears. Needs the edges (FillInMesh).
    // Returns how many components were given the flags.
    int PropegateComponentFlags(int slTo, std::uint32_t flTo, int slFrom, std::uint32_t flFrom);
    // In every supported map channel, map vertices with the same coordinates
    // are merged into the first of them and the map faces renumbered.
    void EliminateDoubledMappingVerts();

    // Topology edits (mn_mesh_topology.cpp). They need the edges (FillInMesh)
    // and keep every index stable: new components are appended, removed ones
    // marked dead.

    // Splits live edge `ee` at `prop` (0 at v1, 1 at v2) with a new vertex
    // (flags clear) that both of its faces take between the edge's ends. The
    // edge keeps v1 and ends at the new vertex; the part from the new vertex
    // to v2 is a new edge at the end of the list, with the same faces and
    // flags. Returns the new vertex, or -1 for an index outside the edges or
    // a dead edge.
    int SplitEdge(int ee, float prop);
    // Merges the ends of live edge `ee` into its v1, placed at the edge's
    // midpoint and carrying both vertices' flags; v2 and the edge die and
    // every face and edge on v2 moves to v1, edges that then join the same
    // two vertices becoming one. Refused (false, nothing changed) for an
    // index outside the edges, a dead edge, when a face of the edge has only
    // three corners, or when another face holds both ends.
    bool WeldEdge(int ee);
    // Merges live vertex b into live vertex a (which keeps its place and
    // takes b's flags); b dies and every face and edge on b moves to a, edges
    // that then join the same two vertices becoming one. Refused (false,
    // nothing changed) for an index outside the vertices, a dead vertex, the
    // same vertex twice, or when a live face holds both.
    bool WeldVerts(int a, int b);
    // Welds border vertices that carry any bit of `flag` and lie closer than
    // `thresh` to each other: taking the flagged border vertices in index
    // order, each one merges into the first earlier one within reach (which
    // keeps its place), as WeldVerts does, so that border edges meeting
    // there become one. A border vertex lies on a live edge with a face on
    // one side only. A threshold that is NaN or not positive welds nothing.
    // Returns true when any vertices were welded.
    bool WeldBorderVerts(float thresh, std::uint32_t flag = MN_SEL);
    // Removes the dead vertices and renumbers the faces and edges; live
    // components never use a dead vertex, so only dead ones are left with -1.
    void CollapseDeadVerts();
    // Copies the live faces carrying any bit of `fflags` into `nmesh`
    // (replacing its content) with the vertices they use, renumbered in
    // their order here, and fills in its edges. With `delDetached` the faces
    // are marked dead here without renumbering, as are the edges and
    // vertices that no live face uses any more.
    void DetachElementToObject(MNMesh& nmesh, std::uint32_t fflags, bool delDetached);
    // Appends a face on `degg` existing live vertices `vv`, in order, with
    // its edges: a side joining two vertices that a live edge already joins
    // takes that edge as its second face, the others get new edges. Refused
    // (-1, nothing changed) for fewer than three corners, a vertex outside
    // the array, dead or named twice, or a side whose edge already has two
    // faces. Returns the new face's index. Map channels get no map face (the
    // face then has no map coordinates). Takes time linear in its corners
    // and in the edge count (each side is looked up in one walk over the
    // edges).
    int CreateFace(int degg, const int* vv);
    // Removes live edge `edge` by merging its two faces into its first one,
    // whose corners then run round both (from the edge's end in the first
    // face's order); the second face and the edge die, and the second face's
    // other edges and map face go to the first. Refused (false, nothing
    // changed) for an index outside the edges, a dead or border edge, two
    // faces that are one, run the edge the same way or share a corner
    // besides its ends (the merged face would touch itself).
    bool RemoveEdge(int edge);

    // The viewport's face hit test, as Mesh::SubObjectHitTest, over the live
    // faces split by MNFace::GetTriangles (mesh_hit_test.cpp).
    bool SubObjectHitTest(GraphicsWindow* gw, Material* ma, HitRegion* hr, DWORD flags,
                          SubObjHitList& hitList, int numMat = 1);

  private:
    // Moves every face corner and edge end on `gone` to `keep`, merging edges
    // that then coincide; `gone` dies and `keep` takes its flags.
    void mergeVertexInto(int keep, int gone);
};
