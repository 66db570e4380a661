/*
 * Keeps the parallel arrays of a triangle mesh in step. Resizing vertices or faces resizes their
 * selection bits too, and a new face count also reaches the texture faces of supported channels.
 * Map channels are made on demand: the writable Map grows the channel list, while the const one
 * answers from a shared empty channel. Both check the channel number first, and setMapSupport
 * fills or empties the channel that Map returns.
 */
#include "host/scene/mesh.h"

#include <algorithm>
#include <stdexcept>
#include <utility>

#include "host/scene/large_array.h"

namespace {

void checkChannel(int channel) {
    if (channel < -NUM_HIDDENMAPS || channel >= MAX_MESHMAPS)
        throw std::out_of_range("map channel out of range");
}

}  // namespace

void Face::setVerts(int a, int b, int c) {
    v[0] = static_cast<std::uint32_t>(a);
    v[1] = static_cast<std::uint32_t>(b);
    v[2] = static_cast<std::uint32_t>(c);
}

void Face::setEdgeVis(int edge, bool visible) {
    // Only this edge's bit changes; the other edges and the material id in the upper bits survive.
    const std::uint32_t bit = 1u << edge;
    flags = visible ? (flags | bit) : (flags & ~bit);
}

int Face::Direction(std::uint32_t v0, std::uint32_t v1) const {
    for (int i = 0; i < 3; ++i) {
        // The modulo closes the triangle: for corners 4, 7, 9, Direction(9, 4) matches at i = 2
        // and gives 1, while Direction(7, 4) gives -1 at i = 0.
        const std::uint32_t a = v[i], b = v[(i + 1) % 3];
        if (a == v0 && b == v1)
            return 1;
        if (a == v1 && b == v0)
            return -1;
    }
    return 0;
}

Point3 Mesh::FaceNormal(int face, bool normalize) const {
    const Face& f = faces.at(static_cast<size_t>(face));
    const Point3 a = getVert(static_cast<int>(f.v[0]));
    // The cross product of the two edges leaving the first corner; left unnormalized, its length
    // is twice the face's area.
    const Point3 normal =
        (getVert(static_cast<int>(f.v[1])) - a) ^ (getVert(static_cast<int>(f.v[2])) - a);
    return normalize ? Normalize(normal) : normal;
}

void Mesh::FlipNormal(int face) {
    Face& f = faces.at(static_cast<size_t>(face));
    std::swap(f.v[1], f.v[2]);
    // Edge A (v0-v1) is now where edge C (v2-v0) was, and the other way round.
    const bool a = f.getEdgeVis(0), c = f.getEdgeVis(2);
    // Edge B still joins the same two vertices after the swap, so its bit stays.
    f.setEdgeVis(0, c);
    f.setEdgeVis(2, a);
    forEachMap([face](MeshMap& map) {
        if (map.supported && static_cast<size_t>(face) < map.tf.size())
            std::swap(map.tf[static_cast<size_t>(face)].t[1],
                      map.tf[static_cast<size_t>(face)].t[2]);
    });
}

void Mesh::setNumVerts(int count) {
    // Room is made before resize writes the new elements, so the large-page hint precedes their
    // first write. A negative count acts as 0.
    reserveLarge(verts, static_cast<size_t>(std::max(count, 0)));
    verts.resize(static_cast<size_t>(std::max(count, 0)));
    vertSel.SetSize(getNumVerts());
}

void Mesh::setNumFaces(int count) {
    reserveLarge(faces, static_cast<size_t>(std::max(count, 0)));
    faces.resize(static_cast<size_t>(std::max(count, 0)));
    faceSel.SetSize(getNumFaces());
    forEachMap([this](MeshMap& map) {
        if (map.supported) {
            reserveLarge(map.tf, faces.size());
            map.tf.resize(faces.size());
        }
    });
}

void Mesh::setNumTVerts(int count) {
    // A channel that is already on keeps its coordinates through this call.
    setMapSupport(1);
    reserveLarge(Map(1).tv, static_cast<size_t>(std::max(count, 0)));
    Map(1).tv.resize(static_cast<size_t>(std::max(count, 0)));
}

void Mesh::setNumTVFaces(int count) {
    setMapSupport(1);
    reserveLarge(Map(1).tf, static_cast<size_t>(std::max(count, 0)));
    Map(1).tf.resize(static_cast<size_t>(std::max(count, 0)));
}

int Mesh::getNumTVerts() const {
    return mapSupport(1) ? static_cast<int>(Map(1).tv.size()) : 0;
}

Point3& Mesh::tVert(int i) {
    return Map(1).tv.at(static_cast<size_t>(i));
}

TVFace& Mesh::tvFace(int i) {
    return Map(1).tf.at(static_cast<size_t>(i));
}

bool Mesh::mapSupport(int channel) const {
    return Map(channel).supported;
}

void Mesh::setMapSupport(int channel, bool support) {
    checkChannel(channel);
    // Turning off a channel never kept keeps nothing new.
    if (!support && channel >= static_cast<int>(maps_.size()))
        return;
    MeshMap& map = Map(channel);
    if (!support) {
        map = MeshMap();
        return;
    }
    if (map.supported)
        return;
    map.supported = true;
    map.tv.assign(1, Point3());
    reserveLarge(map.tf, faces.size());
    map.tf.assign(faces.size(), TVFace());
}

MeshMap& Mesh::Map(int channel) {
    checkChannel(channel);
    if (channel < 0)
        return hiddenMaps_[-channel - 1];
    // Growing may reallocate the list, so a reference to a lower numbered channel must not be held
    // across a request for a higher one.
    if (channel >= static_cast<int>(maps_.size()))
        maps_.resize(static_cast<size_t>(channel) + 1);
    return maps_[static_cast<size_t>(channel)];
}

const MeshMap& Mesh::Map(int channel) const {
    checkChannel(channel);
    static const MeshMap unsupported;
    if (channel < 0)
        return hiddenMaps_[-channel - 1];
    return channel < static_cast<int>(maps_.size()) ? maps_[static_cast<size_t>(channel)]
                                                    : unsupported;
}

int Mesh::getNumMaps() const {
    // Here channel is one past the slot tested: with slots 0 to 3 kept and only slot 1 on, the
    // result is 2.
    for (int channel = static_cast<int>(maps_.size()); channel > 0; --channel) {
        if (maps_[static_cast<size_t>(channel) - 1].supported)
            return channel;
    }
    return 0;
}
