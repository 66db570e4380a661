// The first builds' painter path of a Shape, without the Shape's transform.
#include "geometry/shape/shape.h"
#include "geometry/shape/shape_painting.h"

QPainterPath Shape::painterPath() const {
    return splinePaths(*this);
}
