// The first builds' painting of a Shape.
#include <QPainter>

#include "geometry/name_label.h"
#include "geometry/shape.h"
#include "geometry/spline.h"

namespace {
constexpr int kLabelSize = 12;
}  // namespace

void Shape::draw(QPainter& painter) {
    if (hasFlag(Flag::Hidden))
        return;
    addFlags(Flag::Drawn);
    const QTransform view = painter.transform();
    // The Shape's transform applies before the painter's.
    painter.setTransform(Transform.toQTransform() * view, false);
    for (Spline* s : m_splines)
        s->draw(painter, 0.0);
    drawNameLabel(painter, Name, kLabelSize, flags);
    painter.setTransform(view, false);
}
