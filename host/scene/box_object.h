// A parametric box standing on the XY plane, centred on the object's Z axis:
// x in [-width/2, width/2], y in [-length/2, length/2], z in [0, height].
#pragma once

#include "host/scene/object.h"

class BoxObject : public Object {
  public:
    BoxObject(float length, float width, float height)
        : length(length), width(width), height(height) {}

    SClass_ID SuperClassID() const override { return GEOMETRIC_SUPER_CLASS; }
    Class_ID ClassID() const override { return boxObjectClassID; }
    Text DefaultNodeName() const override { return KT("Box"); }

    float length;
    float width;
    float height;

  protected:
    // Converts to an editable mesh (8 vertices, 12 triangles, two per side,
    // the diagonals invisible) and to an editable poly (6 quads). The sides
    // carry material ids 0 bottom, 1 top, 2 front (-Y), 3 right (+X),
    // 4 back (+Y), 5 left (-X); every face looks outwards.
    bool convertibleTo(Class_ID id) const override;
    std::unique_ptr<Object> convertedTo(Class_ID id) const override;
};
