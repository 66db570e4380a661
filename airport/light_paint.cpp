#include <QPainter>
#include <QRadialGradient>
#include <cmath>

#include "airport/light.h"
#include "airport/marker_painting.h"
#include "geometry/shape/name_label.h"

namespace {
// A disc that is the light's colour to half its radius and fades out to its
// rim.
QBrush glow(const QColor& colour, double radius) {
    QRadialGradient gradient(QPointF(0, 0), radius, QPointF(0, 0));
    QColor rim = colour;
    rim.setAlpha(0);
    gradient.setColorAt(0.0, colour);
    gradient.setColorAt(0.5, colour);
    gradient.setColorAt(1.0, rim);
    return QBrush(gradient);
}
}  // namespace

void Light::paint(QPainter& painter) const {
    if (hasFlag(Flag::Hidden))
        return;
    painter.save();
    // Drawn at the light itself, so the lights of one owner do not all land on
    // the painter's origin; upright, so the label reads the same at any turn
    // of the view.
    painter.translate(position.x, position.y);
    const QTransform view = painter.transform();
    Matrix3d upright(view);
    upright.clearRotation();
    // A mirrored view (y up) stays mirrored: name labels are made for it and
    // would read upside down in a y-down frame.
    if (view.determinant() < 0.0)
        upright.Row1 = -upright.Row1;
    painter.setTransform(upright.toQTransform());
    painter.setPen(Qt::NoPen);
    const double radius = markerRadius(size, upright.Row0.x);
    if (std::isfinite(radius)) {
        const QColor colour = color();
        painter.setBrush(markerBrush(colour, flags, glow(colour, radius)));
        painter.drawEllipse(QPointF(0, 0), radius, radius);
    }
    drawNameLabel(painter, name, 12, flags);
    painter.restore();
}
