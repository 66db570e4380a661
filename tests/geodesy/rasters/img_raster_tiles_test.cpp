#include <gtest/gtest.h>

#include <QPainter>

#include "geodesy/rasters/img_raster.h"
#include "geodesy/rasters/img_raster_bands.h"
#include "geometry/spline/spline.h"
#include "tests/geodesy/rasters/gdal_fixtures.h"
#include "tests/geodesy/rasters/img_block_claim.h"
#include "tests/scratch_dir.h"

namespace {

double bandValue(int b, int x, int y) {
    return (b * 70 + 3 * x + 5 * y) % 256;
}

// 70 x 45 pixels of one degree in 32 x 32 blocks, its south-west corner at
// (0, 0): partial blocks on the east and south edges.
QString writeTiledRaster(const ScratchDir& dir) {
    GdalRasterSpec spec;
    spec.width = 70;
    spec.height = 45;
    spec.bands = 3;
    spec.options = QStringList{QStringLiteral("BLOCKSIZE=32")};
    spec.geoTransform = GeoTransform{0.0, 1.0, 0, 45.0, 0, -1.0};
    const QString path = dir.path("tiles.img");
    return writeGdalRaster(path, spec, bandValue) ? path : QString();
}

}  // namespace

TEST(ImgRasterTiles, BlocksLandOnTheirPixelsInTheLocalPlane) {
    ScratchDir dir("tiles-XXXXXX");
    const QString path = writeTiledRaster(dir);
    ASSERT_FALSE(path.isEmpty());
    const ImgRaster raster(path);

    // Degrees taken as local units, so canvas row y is latitude y: the
    // southern row first, as readImage gives it.
    QImage canvas(70, 45, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    int conversions = 0;
    QPainter painter(&canvas);
    ASSERT_TRUE(raster.drawTiles(painter, {2, 1, 0, -1}, [&](Spline&) { ++conversions; }));
    EXPECT_EQ(painter.pen().color(), QColor(Qt::blue));
    painter.end();

    EXPECT_EQ(conversions, 3 * 2);
    const QImage expected = raster.readImage({2, 1, 0, -1});
    for (int y = 0; y < 45; ++y)
        for (int x = 0; x < 70; ++x)
            ASSERT_EQ(canvas.pixel(x, y), expected.pixel(x, y)) << x << "," << y;
}

TEST(ImgRasterTiles, DrawsNothingWithoutMatchingMappedBands) {
    ScratchDir dir("tiles-XXXXXX");
    const QString path = writeTiledRaster(dir);
    ASSERT_FALSE(path.isEmpty());
    const ImgRaster raster(path);
    const ChannelMap noBand[] = {{-1, -1, -1, -1}, {3, 7, -1, -1}};
    for (const ChannelMap& map : noBand) {
        QImage canvas(8, 8, QImage::Format_RGB32);
        canvas.fill(Qt::black);
        QPainter painter(&canvas);
        EXPECT_FALSE(raster.drawTiles(painter, map, [](Spline&) {}));
        painter.end();
        EXPECT_EQ(canvas.pixel(3, 3), qRgb(0, 0, 0));
    }
    QImage canvas(8, 8, QImage::Format_RGB32);
    QPainter painter(&canvas);
    EXPECT_FALSE(ImgRaster().drawTiles(painter, {0, 1, 2, -1}, [](Spline&) {}));
}

TEST(ImgRasterTiles, BandsDrawTogetherOnlyWithTheSameBlocksAndType) {
    BandLayout byte;
    byte.dataType = GDT_Byte;
    byte.blockWidth = byte.blockHeight = 64;
    byte.blocksPerRow = 3;
    byte.blocksPerColumn = 2;
    BandLayout wide = byte;
    wide.dataType = GDT_UInt16;
    BandLayout smaller = byte;
    smaller.blockWidth = 32;
    BandLayout fewer = byte;
    fewer.blocksPerColumn = 1;
    EXPECT_TRUE(byte.matches(byte));
    EXPECT_FALSE(byte.matches(wide));
    EXPECT_FALSE(byte.matches(smaller));
    EXPECT_FALSE(byte.matches(fewer));
}

// A block size is the file's claim: billions of pixels per block used to
// throw std::bad_alloc out of the library (and GDAL would allocate them on
// the first read), and a block reaching far beyond a narrow band took
// seconds and hundreds of megabytes. Blocks beyond 2^24 pixels are refused;
// of smaller ones only the part inside the band is allocated (what the
// pixels read as is then the file's affair).
TEST(ImgRasterTiles, HostileBlockSizesAreRefusedOrCutToTheBand) {
    const struct {
        int width, height, blockWidth, blockHeight;
        bool opens;
    } cases[] = {
        {70, 40, 1952533544, 1852787759, false},
        {70, 2344, 196609, 64, true},
    };
    for (const auto& c : cases) {
        ScratchDir dir("claims-XXXXXX");
        GdalRasterSpec spec;
        spec.width = c.width;
        spec.height = c.height;
        spec.options = QStringList{QStringLiteral("BLOCKSIZE=64")};
        const QString path = dir.path("claim.img");
        ASSERT_TRUE(writeGdalRaster(path, spec, bandValue));
        QByteArray bytes = ScratchDir::read(path);
        ASSERT_TRUE(claimImgBlockSize(bytes, c.width, c.height, 64, c.blockWidth, c.blockHeight));
        dir.write("claim.img", bytes);

        const ImgRaster raster(path);
        ASSERT_EQ(raster.isOpen(), c.opens) << c.blockWidth;
        if (!c.opens)
            continue;
        const QImage image = raster.readImage({0, -1, -1, -1});
        ASSERT_EQ(image.size(), QSize(c.width, c.height));
        QImage canvas(c.width, c.height, QImage::Format_RGB32);
        QPainter painter(&canvas);
        EXPECT_TRUE(raster.drawTiles(painter, {0, -1, -1, -1}, [](Spline&) {}));
    }
}
