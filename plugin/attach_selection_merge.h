// The mesh merge of AttachSelection, shared by both of its forms: a new mesh
// node at the identity transform, sized by a first pass over the selection
// and filled by a merge pass that takes every selected node into it in world
// space, with one multi-material for all the materials the merged nodes
// carried.
#pragma once

#include <array>
#include <functional>
#include <memory>
#include <vector>

#include "host/scene/interface.h"
#include "host/scene/mesh.h"

// Whether the object is a shape that does not show its render mesh: the
// mesh merge leaves it out, and the later form merges its splines instead.
bool isOutlineShape(const Object* object);

class SelectionMerge {
  public:
    // Creates the new node, empty, at the identity transform at time t.
    SelectionMerge(Interface* ip, TimeValue t);

    INode* node() const { return result_; }

    // First pass: counts the node's mesh into the new mesh's size and, for
    // the first node counted, gives the new node its name. False, with
    // nothing counted, for a node that is not to be merged: an object of the
    // excluded class, a shape that does not show its render mesh, or
    // anything that does not convert to a mesh.
    bool count(INode* node);

    // Sizes the new mesh by what was counted, then takes the selected nodes
    // in, always the first selected one: a merged node is deleted (and
    // `afterEach` called), one that cannot be merged now is only deselected.
    // Finally the mesh is cut to what was merged and the new node gets the
    // multi-material of the merged nodes' materials.
    void mergeSelection(const std::function<void()>& afterEach = {});

  private:
    using MapCounts = std::array<int, MAX_MESHMAPS>;
    // Where the next merged node goes in the new mesh.
    struct Offsets {
        int verts = 0;
        int faces = 0;
        MapCounts mapVerts{};
    };

    void sizeMesh();
    bool fits(const Mesh& source) const;
    void mergeInto(const Mesh& source, const Matrix3& tm);
    void takeMaterialSlots(Mtl* material, int firstFace);
    int materialSlotIndex(Mtl* material);
    void trimMesh();
    void setMultiMaterial();

    Interface* ip_;
    TimeValue t_;
    INode* result_;
    Mesh* mesh_;
    bool named_ = false;
    // Counted by the first pass.
    Offsets size_;
    // Reached by the merge pass.
    Offsets at_;
    // The materials of the merged node's slots, in the order they were first
    // met. The table shares its materials: a merged node is deleted right
    // after its faces took their slots, and it may have been the last holder
    // of its material.
    std::vector<std::shared_ptr<Mtl>> slots_;
};
