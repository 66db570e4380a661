// The later builds' painting and painter path of a Shape, each with the
// choice of leaving the Shape's transform out.
#include <QTransform>

#include "geometry/shape/shape.h"
#include "geometry/shape/shape_painting.h"

void Shape::draw(QPainter& painter, bool untransformed) {
    paintShape(*this, painter, !untransformed);
}

QPainterPath Shape::painterPath(bool untransformed) const {
    const QPainterPath paths = splinePaths(*this);
    return untransformed ? paths : Transform.toQTransform().map(paths);
}
