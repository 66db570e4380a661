// The first builds' outline of a spline: fill, then a separate stroke with
// square caps and bevel joins.
#include <QPainter>

#include "geometry/device_length.h"
#include "geometry/interpolate.h"
#include "geometry/spline.h"

void Spline::paintOutline(QPainter& painter, const QTransform& view) {
    double width = thickness < 0.0 ? deviceLength(view, thickness) : thickness;
    QColor pen = line_color;
    QColor brush = fill_color;
    if (hasFlag(Flag::Selected)) {
        pen = QColor(Qt::red);
        brush = interpolateColor(fill_color, Qt::red, 0.5);
        // An open line without a width would vanish while selected.
        if (width == 0.0 && !Closed)
            width = deviceLength(view, 1.0);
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
}
