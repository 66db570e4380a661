// The editable poly object: a geometric object holding one polygon mesh.
#pragma once

#include "host/scene/mn_mesh.h"
#include "host/scene/object.h"

class PolyObject : public Object {
  public:
    PolyObject() = default;
    explicit PolyObject(MNMesh mesh) : mm(std::move(mesh)) {}

    SClass_ID SuperClassID() const override { return GEOMETRIC_SUPER_CLASS; }
    Class_ID ClassID() const override { return polyObjectClassID; }
    Text DefaultNodeName() const override { return KT("Poly"); }
    MNMesh& GetMesh() { return mm; }
    int TopSubselLevel() const override { return 3; }

    MNMesh mm;

  protected:
    // Converts to an editable mesh by MNMesh::OutToTri.
    bool convertibleTo(Class_ID id) const override;
    std::unique_ptr<Object> convertedTo(Class_ID id) const override;
};
