// The later builds' outline of a spline: fill and stroke in one pass with
// round caps and joins, faded when the view shrinks it, and dashed when the
// spline asks for it.
#include <QPainter>
#include <QVector>
#include <cmath>

#include "extensions/geometry/spline/spline_tolerances_later.h"
#include "geometry/spline/outline_style.h"
#include "geometry/spline/spline.h"

namespace {
// The view's scale: the square root of its area factor, so that turning or
// mirroring the view does not count.
double viewScale(const QTransform& view) {
    return std::sqrt(std::abs(view.determinant()));
}

// Below scale 1 a colour keeps that share of its alpha, so lines and fills of
// a view zoomed out recede behind the ones drawn at full size.
QColor fadedBy(QColor colour, double scale) {
    if (scale < 1.0)
        colour.setAlphaF(colour.alphaF() * scale);
    return colour;
}
}  // namespace

void Spline::paintOutline(QPainter& painter, const QTransform& view) {
    double width = thickness < 0.0 ? deviceLength(view, thickness) : thickness;
    QColor pen;
    QColor brush;
    outlineColours(*this, 0.2, pen, brush);
    // A selection shows whatever the width: one device unit at least.
    if (hasFlag(Flag::Selected) && !(width > 0.0))
        width = deviceLength(view, 1.0);
    const double scale = viewScale(view);
    pen = fadedBy(pen, scale);
    brush = fadedBy(brush, scale);

    painter.setBrush(Closed && filled ? QBrush(brush, Qt::SolidPattern) : QBrush(Qt::NoBrush));
    if (width > 0.0 && pen != QColor(Qt::transparent)) {
        QPen stroke(QBrush(pen, Qt::SolidPattern), width, Qt::SolidLine, Qt::RoundCap,
                    Qt::RoundJoin);
        // The pattern is in pen widths: dashes dush wide, gaps dush_aspect
        // dashes wide. A gap that is no number or endless is drawn solid.
        const double gap = dush * dush_aspect;
        if (hasFlag(Flag::Dashed) && dush > Tolerance::kSmallestDash &&
            dush_aspect > Tolerance::kSmallestDash && std::isfinite(gap))
            stroke.setDashPattern(QVector<qreal>{dush, gap});
        painter.setPen(stroke);
    } else {
        painter.setPen(Qt::NoPen);
    }
    painter.drawPath(painterPath());
}
