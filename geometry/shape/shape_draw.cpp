// The first builds' painting of a Shape: always through its transform.
#include "geometry/shape/shape.h"
#include "geometry/shape/shape_painting.h"

void Shape::draw(QPainter& painter) {
    paintShape(*this, painter, true);
}
