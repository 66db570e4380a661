/*
 * Plans a weld of nearby vertices and then carries it out on a mesh. The constructor records a
 * plan that changes nothing, WeldByThreshold points each welded vertex at the lowest-numbered one
 * of its group, and Apply rebuilds the vertices, faces, selections and texture faces from that
 * plan. The plan is held by vertex index, so Apply needs a mesh with the vertex and face counts
 * seen at construction.
 */
#include "host/scene/mesh_delta.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <unordered_map>

#include "host/math/point3_finite.h"

namespace {

using Cell = std::array<std::int64_t, 3>;

struct CellHash {
    size_t operator()(const Cell& c) const {
        return static_cast<size_t>(c[0] * 73856093LL ^ c[1] * 19349663LL ^ c[2] * 83492791LL);
    }
};

// The grid cell of a coordinate for cells of the threshold's size. Far-out
// coordinates are clamped: they may then share a cell, which costs time, not
// correctness, since every pair is still measured.
std::int64_t cellOf(float coordinate, float size) {
    constexpr double kFarthestCell = 1e15;  // well inside the int64 range
    // Floor keeps cells equally wide across zero: with size 0.5, 0.2 falls in cell 0 and -0.2 in
    // cell -1.
    const double cell = std::floor(static_cast<double>(coordinate) / size);
    return static_cast<std::int64_t>(std::clamp(cell, -kFarthestCell, kFarthestCell));
}

Cell cellOf(const Point3& p, float size) {
    return {cellOf(p.x, size), cellOf(p.y, size), cellOf(p.z, size)};
}

}  // namespace

// A vertex is kept exactly when it is its own target. Positions are copied here, so Apply puts a
// vertex that was not welded back where it stood at construction.
MeshDelta::MeshDelta(const Mesh& mesh)
    : numVerts_(mesh.getNumVerts()), numFaces_(mesh.getNumFaces()) {
    for (int i = 0; i < numVerts_; ++i) {
        target_.push_back(i);
        position_.push_back(mesh.verts[static_cast<size_t>(i)]);
    }
}

// Plans at most one weld per object: once the arguments pass, later calls return false even if
// nothing was welded. Writing the test as !(thresh > 0) turns away NaN as well as zero and
// negatives.
bool MeshDelta::WeldByThreshold(const Mesh& mesh, const BitArray& vset, float thresh) {
    if (planned_ || mesh.getNumVerts() != numVerts_ || !(thresh > 0.0f) || !std::isfinite(thresh))
        return false;
    planned_ = true;
    auto inSet = [&](int i) {
        // A selection shorter than the mesh leaves the remaining vertices out, and vertices with
        // non-finite coordinates never weld.
        return i < vset.GetSize() && vset[i] && isFinitePoint3(mesh.verts[static_cast<size_t>(i)]);
    };
    // Vertices by grid cell, each list in index order.
    std::unordered_map<Cell, std::vector<int>, CellHash> cells;
    for (int i = 0; i < numVerts_; ++i) {
        if (inSet(i))
            cells[cellOf(mesh.verts[static_cast<size_t>(i)], thresh)].push_back(i);
    }
    std::vector<bool> taken(static_cast<size_t>(numVerts_), false);
    bool welded = false;
    for (int i = 0; i < numVerts_; ++i) {
        if (!inSet(i) || taken[static_cast<size_t>(i)])
            continue;
        taken[static_cast<size_t>(i)] = true;
        const Point3 centre = mesh.verts[static_cast<size_t>(i)];
        const Cell home = cellOf(centre, thresh);
        std::vector<int> group{i};
        // Points within thresh of each other lie at most one cell apart on each axis, so these 27
        // cells hold every candidate.
        for (std::int64_t dx = -1; dx <= 1; ++dx) {
            for (std::int64_t dy = -1; dy <= 1; ++dy) {
                for (std::int64_t dz = -1; dz <= 1; ++dz) {
                    const auto found = cells.find({home[0] + dx, home[1] + dy, home[2] + dz});
                    if (found == cells.end())
                        continue;
                    for (int j : found->second) {
                        // Distance is measured from vertex i, not along a chain: with thresh 1 and
                        // x at 0, 0.8 and 1.6, the first two weld at 0.4 and the third stays.
                        if (j > i && !taken[static_cast<size_t>(j)] &&
                            (mesh.verts[static_cast<size_t>(j)] - centre).Length() <= thresh) {
                            group.push_back(j);
                        }
                    }
                }
            }
        }
        if (group.size() < 2)
            continue;
        Point3 sum;
        for (int j : group) {
            taken[static_cast<size_t>(j)] = true;
            // Since i was not taken before, it is still its own target, so targets are one step
            // deep and Apply needs no chain following.
            target_[static_cast<size_t>(j)] = i;
            sum += mesh.verts[static_cast<size_t>(j)];
        }
        position_[static_cast<size_t>(i)] = sum / static_cast<float>(group.size());
        welded = true;
    }
    return welded;
}

void MeshDelta::Apply(Mesh& mesh) const {
    if (mesh.getNumVerts() != numVerts_ || mesh.getNumFaces() != numFaces_)
        return;
    // With vertex 2 of four welded into 0, the targets are 0, 1, 0, 3 and renumber is 0, 1, -1, 2.
    // Lookups go through target_ first, so the -1 is never used as an index.
    std::vector<int> renumber(static_cast<size_t>(numVerts_), -1);
    std::vector<Point3> verts;
    for (int i = 0; i < numVerts_; ++i) {
        if (target_[static_cast<size_t>(i)] == i) {
            renumber[static_cast<size_t>(i)] = static_cast<int>(verts.size());
            verts.push_back(position_[static_cast<size_t>(i)]);
        }
    }
    // A kept vertex is selected when any vertex welded into it was.
    BitArray vertSel(static_cast<int>(verts.size()));
    for (int i = 0; i < numVerts_ && i < mesh.vertSel.GetSize(); ++i) {
        if (mesh.vertSel[i])
            vertSel.Set(renumber[static_cast<size_t>(target_[static_cast<size_t>(i)])]);
    }
    std::vector<int> keptFaces;
    std::vector<Face> faces;
    for (int fi = 0; fi < numFaces_; ++fi) {
        Face face = mesh.faces[static_cast<size_t>(fi)];
        bool valid = true;
        for (std::uint32_t& corner : face.v) {
            // Once a corner is out of range, valid stays false, so no later corner is looked up
            // and the face is dropped.
            valid = valid && corner < static_cast<std::uint32_t>(numVerts_);
            if (valid)
                corner = static_cast<std::uint32_t>(renumber[static_cast<size_t>(target_[corner])]);
        }
        // Welding can bring two corners together: in the example above, face (0, 1, 2) becomes (0,
        // 1, 0) and goes, while (1, 2, 3) becomes (1, 0, 2).
        if (!valid || face.v[0] == face.v[1] || face.v[1] == face.v[2] || face.v[2] == face.v[0])
            continue;
        keptFaces.push_back(fi);
        faces.push_back(face);
    }
    BitArray faceSel(static_cast<int>(faces.size()));
    for (size_t k = 0; k < keptFaces.size(); ++k) {
        if (keptFaces[k] < mesh.faceSel.GetSize() && mesh.faceSel[keptFaces[k]])
            faceSel.Set(static_cast<int>(k));
    }
    for (int mp = 0; mp < mesh.getNumMaps(); ++mp) {
        if (!mesh.mapSupport(mp))
            continue;
        // Texture vertices stay as they are; the texture faces are picked by old face index to
        // match the kept faces.
        std::vector<TVFace>& tf = mesh.Map(mp).tf;
        std::vector<TVFace> kept;
        for (int fi : keptFaces)
            kept.push_back(static_cast<size_t>(fi) < tf.size() ? tf[static_cast<size_t>(fi)]
                                                               : TVFace());
        tf = std::move(kept);
    }
    // Stored last, because the steps above still read the old faces and selections by their old
    // indices.
    mesh.verts = std::move(verts);
    mesh.faces = std::move(faces);
    mesh.vertSel = vertSel;
    mesh.faceSel = faceSel;
}
