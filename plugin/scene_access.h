// How primitives reach the scene: the host interface, the current time and a
// node's triangle mesh with its object-to-world transform.
#pragma once

#include "host/scene/interface.h"
#include "host/scene/tri_object.h"

// The host interface, fetched on the first call and kept.
Interface* coreInterface();
// The host's current animation time; a call reads it once and uses it for all
// its evaluations.
TimeValue currentTime();

// A node's triangle mesh at one time. When the node's object is not an
// editable mesh the mesh belongs to a converted copy, which this holder owns
// and deletes.
class NodeMesh {
  public:
    // False when the mesh is missing: the object is not geometric or does not
    // convert to a triangle mesh.
    explicit operator bool() const { return static_cast<bool>(object_); }
    // The mesh in object coordinates; only for a holder that is true.
    Mesh& mesh() const { return static_cast<TriObject*>(object_.get())->mesh; }
    // Takes the mesh's vertices to world space.
    const Matrix3& objectToWorld() const { return objectToWorld_; }
    // True when the mesh is the node's own editable mesh, so that a selection
    // stored in it stays with the node; false for a converted copy.
    bool isNodesOwn() const { return nodesOwn_; }

  private:
    friend NodeMesh evalNodeMesh(INode* node, TimeValue t);
    ConvertedObject object_;
    Matrix3 objectToWorld_;
    bool nodesOwn_ = false;
};

// Evaluates the node's world state at t (hidden nodes too) and takes its
// object as a triangle mesh, with the node's object transform after
// world-space modifiers at t.
NodeMesh evalNodeMesh(INode* node, TimeValue t);
