// Images the airport item painting tests draw into and look at, and the
// frames the items stand in.
#pragma once

#include <QColor>
#include <QImage>
#include <QPainter>
#include <QPointF>
#include <QRect>
#include <cmath>
#include <functional>

#include "geometry/math/matrix3d.h"

namespace airport_test {

const QColor kBackground(0, 0, 255);

// A `size` square image of kBackground with whatever `paint` draws; the
// painter starts without antialiasing.
inline QImage painted(const std::function<void(QPainter&)>& paint, int size = 100) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing, false);
    paint(painter);
    painter.end();
    return image;
}

// The box of the pixels that differ from the background; empty when none do.
inline QRect paintedBox(const QImage& image) {
    QRect box;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (image.pixelColor(x, y) != kBackground)
                box |= QRect(x, y, 1, 1);
        }
    }
    return box;
}

// An item frame moved to (x, y) in the plane, without turn or scale.
inline Matrix3d frameAt(double x, double y) {
    Matrix3d m;
    m.setTranslation(Point3d(x, y, 0));
    return m;
}

// Pixels about `centre` that contradict a disc of `radius` device pixels:
// unlit well inside it, or lit well outside it (the antialiased rim and its
// hairline get a pixel either way).
inline int pixelsOffDisc(const QImage& image, QPointF centre, double radius) {
    int wrong = 0;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const double d = std::hypot(x + 0.5 - centre.x(), y + 0.5 - centre.y());
            const bool lit = image.pixelColor(x, y) != kBackground;
            if ((d < radius - 1.0 && !lit) || (d > radius + 1.0 && lit))
                ++wrong;
        }
    }
    return wrong;
}

inline bool untouched(const QImage& image) {
    return paintedBox(image).isEmpty();
}

}  // namespace airport_test
