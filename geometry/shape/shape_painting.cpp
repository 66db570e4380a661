/*
 * Paints the splines one after another under a single painter setup, with the name label last and
 * under the same transform, and separately gathers the splines' own paths into one.
 */
#include "geometry/shape/shape_painting.h"

#include <QPainter>

#include "geometry/shape/name_label.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
constexpr int kLabelSize = 12;
}  // namespace

void paintShape(Shape& shape, QPainter& painter, bool throughTransform) {
    if (shape.hasFlag(Flag::Hidden))
        return;
    shape.addFlags(Flag::Drawn);
    // Kept because setTransform with false replaces the painter's transform instead of combining
    // with it, both here and at the reset.
    const QTransform view = painter.transform();
    // The Shape's transform applies before the painter's.
    if (throughTransform)
        painter.setTransform(shape.Transform.toQTransform() * view, false);
    for (Spline* s : shape)
        s->draw(painter, 0.0);
    drawNameLabel(painter, shape.Name, kLabelSize, shape.flags);
    painter.setTransform(view, false);
}

QPainterPath splinePaths(const Shape& shape) {
    QPainterPath result;
    if (shape.hasFlag(Flag::Hidden))
        return result;
    for (Spline* s : shape)
        result.addPath(s->Transform.toQTransform().map(s->painterPath()));
    return result;
}
