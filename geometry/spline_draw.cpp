// The first builds' painting of a spline: fill, then stroke with square caps
// and bevel joins, knot markers and the name label.
#include <QPainter>

#include "geometry/interpolate.h"
#include "geometry/name_label.h"
#include "geometry/spline.h"

namespace {
// A length of |size| device units in the units the painter drew in before
// `view` became its transform (positive).
double fromDevice(const QTransform& view, double size) {
    return view.inverted().mapRect(QRectF(0.0, 0.0, size, size)).width();
}
}  // namespace

void Spline::draw(QPainter& painter, double knotSize) {
    if (hasFlag(Flag::Hidden))
        return;
    addFlags(Flag::Drawn);
    const QTransform view = painter.transform();
    painter.setTransform(Transform.toQTransform() * view, false);

    double width = thickness < 0.0 ? fromDevice(view, thickness) : thickness;
    QColor pen = line_color;
    QColor brush = fill_color;
    if (hasFlag(Flag::Selected)) {
        pen = QColor(Qt::red);
        brush = interpolateColor(fill_color, Qt::red, 0.5);
        // An open line without a width would vanish while selected.
        if (width == 0.0 && !Closed)
            width = fromDevice(view, 1.0);
    } else if (hasFlag(Flag::Fixed)) {
        pen = interpolateColor(line_color, Qt::gray, 0.5);
        brush = interpolateColor(fill_color, Qt::gray, 0.5);
    }

    const QPainterPath& outline = painterPath();
    if (Closed && filled)
        painter.fillPath(outline, QBrush(brush, Qt::SolidPattern));
    if (width > 0.0 && pen != QColor(Qt::transparent)) {
        painter.setPen(QPen(QBrush(pen, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap,
                            Qt::BevelJoin));
        painter.drawPath(outline);
    }
    if (knotSize != 0.0) {
        const double radius = knotSize < 0.0 ? fromDevice(view, knotSize) : knotSize;
        for (int i = 0; i < count(); ++i)
            knot(i).draw(painter, radius, i == 0);
    }
    drawNameLabel(painter, Name, 10, flags);
    painter.setTransform(view, false);
}
