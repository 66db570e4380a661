/*
 * Converts an editable poly to a triangle mesh object, the one conversion offered here.
 */
#include "host/scene/poly_object.h"

#include "host/scene/tri_object.h"

bool PolyObject::convertibleTo(Class_ID id) const {
    return id == triObjectClassID;
}

std::unique_ptr<Object> PolyObject::convertedTo(Class_ID) const {
    auto tri = std::make_unique<TriObject>();
    mm.OutToTri(tri->mesh);
    return tri;
}
