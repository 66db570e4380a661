// The triangle mesh of an editable mesh object: vertices, faces of three
// vertex indices, vertex and face selections, and texture-map channels.
#pragma once

#include <cstdint>
#include <vector>

#include "host/math/point3.h"
#include "host/scene/bit_array.h"
#include "host/win/win_shim.h"

using MtlID = std::uint16_t;

class GraphicsWindow;
class Material;
class SubObjHitList;
struct HitRegion;

// Edge visibility bits of a face's flag word: edge A runs v[0] -> v[1],
// B v[1] -> v[2], C v[2] -> v[0].
constexpr std::uint32_t EDGE_A = 1;
constexpr std::uint32_t EDGE_B = 2;
constexpr std::uint32_t EDGE_C = 4;
constexpr std::uint32_t EDGE_ALL = EDGE_A | EDGE_B | EDGE_C;

class Face {
  public:
    std::uint32_t v[3] = {0, 0, 0};
    std::uint32_t smGroup = 0;
    // Edge visibility in bits 0-2, the material id (from 0) in the upper 16 bits.
    std::uint32_t flags = EDGE_ALL;

    void setVerts(int a, int b, int c);
    MtlID getMatID() const { return static_cast<MtlID>(flags >> 16); }
    void setMatID(MtlID id) { flags = (flags & 0xFFFFu) | (std::uint32_t{id} << 16); }
    // Edge 0, 1 or 2 (A, B, C).
    bool getEdgeVis(int edge) const { return (flags & (1u << edge)) != 0; }
    void setEdgeVis(int edge, bool visible);
    // 1 when the face runs from vertex v0 straight to v1 (an edge in its
    // order), -1 when it runs from v1 to v0, 0 when v0-v1 is not its edge.
    int Direction(std::uint32_t v0, std::uint32_t v1) const;
};

// A texture-vertex face: indices into its channel's texture vertices.
struct TVFace {
    std::uint32_t t[3] = {0, 0, 0};
};

// One map channel: texture vertices and one texture face per mesh face.
struct MeshMap {
    bool supported = false;
    std::vector<Point3> tv;
    std::vector<TVFace> tf;
};

constexpr int MAX_MESHMAPS = 100;
// Hidden channels, numbered -1 and -2: per-face data the host keeps beside the
// texture channels and does not show as map channels.
constexpr int NUM_HIDDENMAPS = 2;

class Mesh {
  public:
    std::vector<Point3> verts;
    std::vector<Face> faces;
    // One bit per vertex and per face; kept at the vertex and face counts by
    // setNumVerts and setNumFaces.
    BitArray vertSel;
    BitArray faceSel;

    int getNumVerts() const { return static_cast<int>(verts.size()); }
    int getNumFaces() const { return static_cast<int>(faces.size()); }
    // Resize, keeping what stays; the selections and the supported map
    // channels' faces follow. New vertices are at the origin, new faces
    // refer to vertex 0 with all edges visible.
    void setNumVerts(int count);
    void setNumFaces(int count);
    Point3 getVert(int i) const { return verts.at(static_cast<size_t>(i)); }
    void setVert(int i, const Point3& p) { verts.at(static_cast<size_t>(i)) = p; }
    // Empties the mesh: no vertices, faces, selections or map channels.
    void Init() { *this = Mesh(); }

    // Face access by index; an index outside the faces throws std::out_of_range.
    MtlID getFaceMtlIndex(int face) const { return faces.at(static_cast<size_t>(face)).getMatID(); }
    void setFaceMtlIndex(int face, MtlID id) { faces.at(static_cast<size_t>(face)).setMatID(id); }
    // The face's normal by the right-hand rule over its corners in order,
    // unit length when `normalize` (a degenerate face gives the zero vector).
    Point3 FaceNormal(int face, bool normalize = false) const;
    // Turns the face over: its corners run the other way (v[1] and v[2]
    // swap), the edge visibilities follow their edges, and so do the face's
    // texture faces in every supported map channel.
    void FlipNormal(int face);

    // Map channels 0 .. MAX_MESHMAPS - 1 (0 holds vertex colours, 1 the
    // default texture coordinates) and the hidden ones -1 .. -NUM_HIDDENMAPS.
    // Turning a channel on gives it one texture vertex at the origin and one
    // texture face per face, all on that vertex; turning it off empties it. A
    // channel number out of range throws std::out_of_range.
    bool mapSupport(int channel) const;
    void setMapSupport(int channel, bool support = true);
    MeshMap& Map(int channel);
    const MeshMap& Map(int channel) const;
    // One more than the highest supported channel, hidden ones not counted;
    // 0 with none.
    int getNumMaps() const;

    // The default texture coordinates (map channel 1). Sizing turns the
    // channel on; new texture vertices are at the origin and new texture faces
    // refer to texture vertex 0. Channel 1 keeps one texture face per face, so
    // setNumTVFaces is for counts equal to the face count.
    void setNumTVerts(int count);
    void setNumTVFaces(int count);
    int getNumTVerts() const;
    // Texture vertex i or texture face i of channel 1; an index outside the
    // channel throws std::out_of_range.
    Point3& tVert(int i);
    TVFace& tvFace(int i);

    // The viewport's face hit test (mesh_hit_test.cpp): every face the hit
    // region meets as `gw` draws it (through its transform, world-to-view
    // transform and field of view; faces turned away skipped under the
    // GW_BACKCULL render limit) goes into `hitList` once, in face order, with
    // the view depth where the face lies nearest the region's centre. Only
    // faces are tested (SUBHIT_FACES in `flags`); the material is not read.
    // Parts of a face at or behind the eye are not seen. Faces naming a
    // missing vertex are skipped. True when anything was hit; the window's
    // hit code is then set.
    bool SubObjectHitTest(GraphicsWindow* gw, Material* ma, HitRegion* hr, DWORD flags,
                          SubObjHitList& hitList, int numMat = 1);

  private:
    std::vector<MeshMap> maps_;
    MeshMap hiddenMaps_[NUM_HIDDENMAPS];
    // Calls f on every channel kept, hidden ones too.
    template <typename F>
    void forEachMap(F f) {
        for (MeshMap& map : maps_)
            f(map);
        for (MeshMap& map : hiddenMaps_)
            f(map);
    }
};
