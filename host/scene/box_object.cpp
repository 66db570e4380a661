#include "host/scene/box_object.h"

#include "host/scene/poly_object.h"
#include "host/scene/tri_object.h"

namespace {

// The sides as quads of corner indices, anticlockwise seen from outside;
// corner i has x from bit 0, y from bit 1, z from bit 2.
constexpr int kSides[6][4] = {{0, 2, 3, 1}, {4, 5, 7, 6}, {0, 1, 5, 4},
                              {1, 3, 7, 5}, {3, 2, 6, 7}, {2, 0, 4, 6}};

}  // namespace

bool BoxObject::convertibleTo(Class_ID id) const {
    return id == triObjectClassID || id == polyObjectClassID;
}

std::unique_ptr<Object> BoxObject::convertedTo(Class_ID id) const {
    MNMesh poly;
    for (int i = 0; i < 8; ++i) {
        poly.NewVert({(i & 1 ? 0.5f : -0.5f) * width, (i & 2 ? 0.5f : -0.5f) * length,
                      i & 4 ? height : 0.0f});
    }
    for (int side = 0; side < 6; ++side) {
        const int* q = kSides[side];
        poly.NewFace({q[0], q[1], q[2], q[3]}, static_cast<MtlID>(side), 1u << side);
    }
    poly.FillInMesh();
    if (id == polyObjectClassID)
        return std::make_unique<PolyObject>(std::move(poly));
    auto tri = std::make_unique<TriObject>();
    poly.OutToTri(tri->mesh);
    return tri;
}
