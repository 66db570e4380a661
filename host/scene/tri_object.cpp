/*
 * Offers the mesh object's one conversion, to an editable poly.
 */
#include "host/scene/tri_object.h"

#include "host/scene/poly_object.h"

bool TriObject::convertibleTo(Class_ID id) const {
    return id == polyObjectClassID;
}

// The id is ignored, so convertibleTo has to be asked first.
std::unique_ptr<Object> TriObject::convertedTo(Class_ID) const {
    auto poly = std::make_unique<PolyObject>();
    poly->mm.SetFromTri(mesh);
    return poly;
}

std::unique_ptr<TriObject> CreateNewTriObject() {
    return std::make_unique<TriObject>();
}
