// Painting splines onto a small white image for the painting tests.
#pragma once

#include <gtest/gtest.h>

#include <QColor>
#include <QImage>
#include <QPainter>

#include "geometry/spline/spline.h"

namespace spline_test {

const QColor kWhite(Qt::white);
const QColor kLine(Qt::blue);
const QColor kFill(Qt::yellow);

// Paints `s` on a white 100 x 100 image through `view` (no antialiasing, so
// a pixel is painted when its centre lies inside the stroke or fill) and
// checks that the painter's transform comes back.
inline QImage paint(Spline& s, const QTransform& view, double knotSize = 0.0) {
    QImage image(100, 100, QImage::Format_ARGB32);
    image.fill(kWhite);
    QPainter painter(&image);
    painter.setTransform(view);
    s.draw(painter, knotSize);
    EXPECT_EQ(painter.transform(), view) << "the painter's transform is restored";
    painter.end();
    return image;
}

// `s` with line kLine, fill kFill, the thickness, filling and flag word.
inline Spline styled(Spline s, double thickness, bool filled, int flags) {
    s.setStyle(kLine, thickness, kFill);
    s.filled = filled;
    s.flags = flags;
    return s;
}

}  // namespace spline_test
