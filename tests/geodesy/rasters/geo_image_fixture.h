// Descriptors and images shared by the georeferenced-image tests.
#pragma once

#include <QImage>

#include "geodesy/rasters/geo_image.h"

// "map": 100 × 50 pixels of 0.01 degrees, upper-left pixel centre (10, 50),
// north up, overlap 1.
inline GeoImage northUpMap() {
    GeoImage g;
    g.name = QStringLiteral("map");
    g.ulx = 10;
    g.uly = 50;
    g.dx = 0.01;
    g.dy = -0.01;
    g.width = 100;
    g.height = 50;
    g.overlap = 1;
    return g;
}

// A 4 × 2 image whose top row is red and bottom row blue.
inline QImage twoRowImage() {
    QImage image(4, 2, QImage::Format_RGB32);
    image.fill(Qt::red);
    for (int x = 0; x < 4; ++x) {
        image.setPixel(x, 1, qRgb(0, 0, 255));
    }
    return image;
}
