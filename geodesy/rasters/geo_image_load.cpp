// Loading a georeferenced image with its southern row first.
#include <QImageReader>

#include "geodesy/rasters/geo_image.h"
#include "geodesy/rasters/geo_image_files.h"
#include "geodesy/rasters/img_georeference.h"
#include "geodesy/rasters/sgi_image.h"

namespace {

// SGI rows already run from the bottom up. The image takes the file's own
// size, so it never reaches beyond the pixels read; with fewer than three
// channels the first (grey) value fills red, green and blue.
QImage sgiToImage(const QString& path) {
    const std::unique_ptr<SgiPixels> pixels = sgiReadImage(path);
    if (!pixels) {
        return QImage();
    }
    const int width = pixels->header.xsize;
    const int height = pixels->header.ysize;
    const int channels = pixels->header.zsize;
    QImage image(width, height, QImage::Format_ARGB32);
    if (image.isNull()) {
        return image;
    }
    const unsigned char* source = pixels->bytes.data();
    for (int row = 0; row < height; ++row) {
        QRgb* line = reinterpret_cast<QRgb*>(image.scanLine(row));
        for (int column = 0; column < width; ++column, source += channels) {
            const bool colour = channels >= 3;
            line[column] = qRgba(source[0], source[colour ? 1 : 0], source[colour ? 2 : 0],
                                 channels == 4 ? source[3] : 255);
        }
    }
    return image;
}

}  // namespace

QImage GeoImage::loadImage() const {
    if (hasSuffix(imageFile, QStringLiteral("rgb"))) {
        return sgiToImage(imageFile);
    }
    if (hasSuffix(imageFile, QStringLiteral("img"))) {
        return readImgImage(imageFile);
    }
    QImageReader reader(imageFile);
    reader.setDecideFormatFromContent(true);
    return reader.read().mirrored();
}
