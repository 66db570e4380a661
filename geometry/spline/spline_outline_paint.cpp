// The first builds' outline of a spline: fill, then a separate stroke with
// square caps and bevel joins.
#include <QPainter>

#include "geometry/spline/outline_style.h"
#include "geometry/spline/spline.h"

void Spline::paintOutline(QPainter& painter, const QTransform& view) {
    double width = thickness < 0.0 ? deviceLength(view, thickness) : thickness;
    QColor pen;
    QColor brush;
    outlineColours(*this, 0.5, pen, brush);
    // An open line without a width would vanish while selected.
    if (hasFlag(Flag::Selected) && width == 0.0 && !Closed)
        width = deviceLength(view, 1.0);

    const QPainterPath& outline = painterPath();
    if (Closed && filled)
        painter.fillPath(outline, QBrush(brush, Qt::SolidPattern));
    if (width > 0.0 && pen != QColor(Qt::transparent)) {
        painter.setPen(QPen(QBrush(pen, Qt::SolidPattern), width, Qt::SolidLine, Qt::SquareCap,
                            Qt::BevelJoin));
        painter.drawPath(outline);
    }
}
