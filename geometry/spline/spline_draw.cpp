// Painting of a spline in its own frame: the outline as the generation paints
// it (paintOutline), then knot markers and the name label.
#include <QPainter>

#include "geometry/shape/name_label.h"
#include "geometry/spline/outline_style.h"
#include "geometry/spline/spline.h"

void Spline::draw(QPainter& painter, double knotSize) {
    if (hasFlag(Flag::Hidden))
        return;
    addFlags(Flag::Drawn);
    const QTransform view = painter.transform();
    painter.setTransform(Transform.toQTransform() * view, false);
    paintOutline(painter, view);
    if (knotSize != 0.0) {
        const double radius = knotSize < 0.0 ? deviceLength(view, knotSize) : knotSize;
        for (int i = 0; i < count(); ++i)
            knot(i).draw(painter, radius, i == 0);
    }
    drawNameLabel(painter, Name, 10, flags);
    painter.setTransform(view, false);
}
