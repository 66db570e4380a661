#include <QPainter>
#include <cmath>

#include "geometry/curves/knot.h"

namespace {
// A handle this close to its point in x and y is not shown.
constexpr double kHandleOnPoint = 0.001;

bool isOffPoint(const Point3d& handle, const Point3d& point) {
    return !(std::fabs(handle.x - point.x) < kHandleOnPoint &&
             std::fabs(handle.y - point.y) < kHandleOnPoint);
}

QPointF xy(const Point3d& p) {
    return QPointF(p.x, p.y);
}
}  // namespace

void Knot::draw(QPainter& painter, double radius, bool highlight) const {
    const bool selected = hasFlag(Flag::Selected);
    painter.setPen(QColor(Qt::darkGray));
    painter.setBrush(QBrush(selected ? Qt::red : (highlight ? Qt::green : Qt::white)));
    painter.drawEllipse(xy(point), radius, radius);
    if (!selected || type == Corner || type == Fitted)
        return;

    QVector<Point3d> shown;
    for (const Point3d& handle : {inVec, outVec}) {
        if (isOffPoint(handle, point))
            shown.append(handle);
    }
    painter.setPen(Qt::NoPen);
    painter.setBrush(QColor(0, 0, 200, 120));
    for (const Point3d& handle : shown)
        painter.drawEllipse(xy(handle), radius, radius);
    // A hairline stays one device pixel wide at any zoom.
    painter.setPen(QPen(QBrush(Qt::lightGray), 0.0));
    painter.setBrush(Qt::NoBrush);
    for (const Point3d& handle : shown)
        painter.drawLine(xy(point), xy(handle));
}
