// The editable mesh object: a geometric object holding one triangle mesh.
#pragma once

#include "host/scene/mesh.h"
#include "host/scene/object.h"

class TriObject : public Object {
  public:
    TriObject() = default;
    explicit TriObject(Mesh mesh) : mesh(std::move(mesh)) {}

    SClass_ID SuperClassID() const override { return GEOMETRIC_SUPER_CLASS; }
    Class_ID ClassID() const override { return triObjectClassID; }
    Text DefaultNodeName() const override { return KT("Mesh"); }
    Mesh& GetMesh() { return mesh; }
    int TopSubselLevel() const override { return 3; }

    Mesh mesh;

  protected:
    // Converts to an editable poly (one triangle face per mesh face).
    bool convertibleTo(Class_ID id) const override;
    std::unique_ptr<Object> convertedTo(Class_ID id) const override;
};

// A new, empty editable mesh object, to be given to a node.
std::unique_ptr<TriObject> CreateNewTriObject();
