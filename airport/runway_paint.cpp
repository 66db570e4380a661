// Runways: painting in the airport's plane.
#include <QPainter>
#include <QTransform>

#include "airport/runway.h"
#include "geometry/shape/name_label.h"

void Runway::draw(QPainter& painter) {
    if (hasFlag(Flag::Removed) || hasFlag(Flag::NotPainted))
        return;
    const QTransform view = painter.transform();
    // Qt multiplies row vectors, so the left factor acts first: strip and light coordinates go
    // through the runway frame, then the caller's view. The frame's heights play no part.
    painter.setTransform(QTransform(frame.Row0.x, frame.Row0.y, frame.Row1.x, frame.Row1.y,
                                    frame.Row3.x, frame.Row3.y) *
                         view);
    if (strip)
        strip->draw(painter);
    for (const auto& light : lights)
        light->paint(painter);
    drawNameLabel(painter, Name, 12, flags);
    // Later painting must not inherit the runway frame.
    painter.setTransform(view);
}
