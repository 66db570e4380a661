// IMG rasters read by ImgRaster: opened, read whole, drawn block by block and
// georeferenced.
#include <cpl_error.h>
#include <QImage>
#include <QPainter>

#include "geodesy/rasters/geo_image.h"
#include "geodesy/rasters/img_raster.h"
#include "tests/fuzz/fuzz_target.h"
#include "tests/geodesy/rasters/geo_image_fixture.h"
#include "tests/geodesy/rasters/img_block_claim.h"

namespace {

// Rasters claiming more pixels than this are not read whole here: the
// reader makes an image of the size the file gives, by design, and the
// fuzzer's memory limit would stop at that instead of at faults.
constexpr qint64 kMaxPixelsRead = 4 << 20;

// A `width` x `height` raster of three bands written by ImgRaster itself.
QByteArray writtenRaster(int width, int height, bool georeferenced) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y) {
        for (int x = 0; x < width; ++x) {
            image.setPixel(x, y, qRgb(3 * x, 5 * y, x ^ y));
        }
    }
    GeoImage g = northUpMap();
    g.width = width;
    g.height = height;
    const QString path = fuzzFile(QStringLiteral("seed.img"), QByteArray());
    ImgRaster raster;
    raster.create(path, image, {2, 1, 0, -1}, georeferenced ? &g : nullptr);
    raster.close();
    return fuzzFileBytes(path);
}

// A written raster whose layer claims blocks of another size.
QByteArray claimingBlocks(int width, int height, int blockWidth, int blockHeight) {
    QByteArray bytes = writtenRaster(width, height, false);
    claimImgBlockSize(bytes, width, height, 64, blockWidth, blockHeight);
    return bytes;
}

}  // namespace

std::vector<FuzzSeed> fuzzSeeds() {
    return {
        {"georeferenced.img", writtenRaster(70, 40, true)},
        {"plain.img", writtenRaster(5, 3, false)},
        {"giant-blocks.img", claimingBlocks(70, 40, 1952533544, 1852787759)},
        {"wide-blocks.img", claimingBlocks(70, 2344, 196609, 64)},
    };
}

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size) {
    CPLSetErrorHandler(CPLQuietErrorHandler);
    const QString path = fuzzFile(QStringLiteral("input.img"), fuzzInput(data, size));
    ImgRaster raster(path);
    if (!raster.isOpen()) {
        return 0;
    }
    raster.georeference();
    if (qint64(raster.width()) * raster.height() <= kMaxPixelsRead) {
        raster.readImage({2, 1, 0, 3});
        QImage canvas(16, 16, QImage::Format_RGB32);
        QPainter painter(&canvas);
        raster.drawTiles(painter, {2, 1, 0, -1}, [](Spline&) {});
    }
    return 0;
}
