/*
 * Tests ImgRaster with GDAL as the independent witness: GDAL writes the rasters that ImgRaster
 * reads, and reads the one that ImgRaster creates. Pixels pass through a ChannelMap; when reading,
 * entry b names the byte of the 32-bit pixel that band b fills, and a negative entry leaves the
 * band out. A raster counts its rows from the north and the QImage from the south, so comparisons
 * turn y into height - 1 - y. Failed calls are checked for what they leave behind as well as for
 * their result.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "geodesy/rasters/img_raster.h"
#include "tests/geodesy/rasters/gdal_fixtures.h"
#include "tests/scratch_dir.h"

namespace {

// Band b of the fixtures holds this at raster column x, row y: every band,
// row and column distinct within the first 8 bits.
double fixtureValue(int b, int x, int y) {
    // The modulo keeps the value within a byte: band 2 at (69, 44) gives 160 + 132 + 69 = 361,
    // wrapped to 105.
    return (b * 80 + y * 3 + x) % 256;
}

// 70 x 45 pixels in 32 x 32 blocks: the last block column and row are partial.
GdalRasterSpec threeBandSpec() {
    // 70 = 2 * 32 + 6 and 45 = 32 + 13, so there are 3 x 2 blocks, the last column 6 pixels wide
    // and the last row 13 high.
    GdalRasterSpec spec;
    spec.width = 70;
    spec.height = 45;
    spec.bands = 3;
    spec.options = QStringList{QStringLiteral("BLOCKSIZE=32")};
    return spec;
}

// Reads a byte in memory order, which on a little-endian machine is blue, green, red and the
// unused fourth. It works only for four-byte formats and checks no range, so the image must be
// non-null and contain (x, y).
uchar pixelByte(const QImage& image, int x, int y, int byte) {
    return image.constScanLine(y)[x * 4 + byte];
}

class ImgRasterTest : public ::testing::Test {
  protected:
    ScratchDir dir{"img-XXXXXX"};
};

}  // namespace

TEST_F(ImgRasterTest, ReadsSizesAndMapInformationWrittenByGdal) {
    GdalRasterSpec spec = threeBandSpec();
    spec.geoTransform = GeoTransform{10.0, 0.01, 0, 50.0, 0, -0.02};
    const QString path = dir.path("north.img");
    ASSERT_TRUE(writeGdalRaster(path, spec, fixtureValue));

    ImgRaster raster(path);
    ASSERT_TRUE(raster.isOpen());
    EXPECT_EQ(raster.width(), 70);
    EXPECT_EQ(raster.height(), 45);
    EXPECT_EQ(raster.bandCount(), 3);
    EXPECT_TRUE(raster.hasMapInformation());
    EXPECT_DOUBLE_EQ(raster.pixelWidth(), 0.01);
    EXPECT_DOUBLE_EQ(raster.pixelHeight(), -0.02);
    const GeoPosition corner = raster.upperLeft();
    EXPECT_TRUE(corner.valid);
    EXPECT_TRUE(corner.hasAltitude);
    EXPECT_TRUE(corner.locked);
    EXPECT_DOUBLE_EQ(corner.longitude, 10.005);
    EXPECT_DOUBLE_EQ(corner.latitude, 49.99);
    EXPECT_EQ(corner.altitude, 0);
}

TEST_F(ImgRasterTest, WithoutMapInformationAndWhenClosedSizesAreZero) {
    const QString path = dir.path("plain.img");
    ASSERT_TRUE(writeGdalRaster(path, threeBandSpec(), fixtureValue));
    ImgRaster raster(path);
    ASSERT_TRUE(raster.isOpen());
    EXPECT_FALSE(raster.hasMapInformation());
    EXPECT_EQ(raster.pixelWidth(), 0);
    EXPECT_EQ(raster.pixelHeight(), 0);
    const GeoPosition corner = raster.upperLeft();
    EXPECT_FALSE(corner.valid);
    EXPECT_FALSE(corner.hasAltitude);
    EXPECT_TRUE(corner.locked);
    EXPECT_EQ(corner.longitude, 0);

    EXPECT_TRUE(raster.close());
    EXPECT_FALSE(raster.isOpen());
    EXPECT_EQ(raster.width(), 0);
    EXPECT_EQ(raster.height(), 0);
    EXPECT_EQ(raster.bandCount(), 0);
    EXPECT_TRUE(raster.readImage({2, 1, 0, 3}).isNull());
}

TEST_F(ImgRasterTest, OpensOnlyExistingImgFiles) {
    GdalRasterSpec tiff = threeBandSpec();
    tiff.driver = "GTiff";
    tiff.options.clear();
    // GDAL can read this one, so its refusal shows that the driver matters; text.img has the right
    // suffix but no raster in it.
    ASSERT_TRUE(writeGdalRaster(dir.path("other.tif"), tiff, fixtureValue));
    dir.write("text.img", "not a raster\n");
    const QString names[] = {"missing.img", "other.tif", "text.img", ""};
    for (const QString& name : names) {
        ImgRaster raster;
        EXPECT_FALSE(raster.open(dir.path(name))) << name.toStdString();
        EXPECT_FALSE(raster.isOpen());
        EXPECT_EQ(raster.fileInfo().filePath(), dir.path(name));
    }
}

TEST_F(ImgRasterTest, OpeningAnotherRasterReplacesTheOpenOne) {
    GdalRasterSpec small = threeBandSpec();
    small.width = 3;
    small.height = 2;
    small.bands = 1;
    ASSERT_TRUE(writeGdalRaster(dir.path("a.img"), threeBandSpec(), fixtureValue));
    ASSERT_TRUE(writeGdalRaster(dir.path("b.img"), small, fixtureValue));
    ImgRaster raster(dir.path("a.img"));
    ASSERT_TRUE(raster.open(dir.path("b.img")));
    EXPECT_EQ(raster.width(), 3);
    EXPECT_EQ(raster.bandCount(), 1);
    // A failed open still drops the raster that was open before, so b.img's width of 3 is gone.
    EXPECT_FALSE(raster.open(dir.path("missing.img")));
    EXPECT_EQ(raster.width(), 0);
}

TEST_F(ImgRasterTest, ReadImageMapsBandsToBytesAndFlipsRows) {
    const QString path = dir.path("bands.img");
    ASSERT_TRUE(writeGdalRaster(path, threeBandSpec(), fixtureValue));
    const ImgRaster raster(path);
    const QImage image = raster.readImage({2, 1, 0, 3});
    ASSERT_EQ(image.size(), QSize(70, 45));
    EXPECT_EQ(image.format(), QImage::Format_RGB32);
    // Corners and the pixels on both sides of every block edge.
    for (int x : {0, 31, 32, 63, 64, 69}) {
        for (int y : {0, 31, 32, 44}) {
            const int row = 44 - y;
            EXPECT_EQ(pixelByte(image, x, row, 2), fixtureValue(0, x, y)) << x << "," << y;
            EXPECT_EQ(pixelByte(image, x, row, 1), fixtureValue(1, x, y)) << x << "," << y;
            EXPECT_EQ(pixelByte(image, x, row, 0), fixtureValue(2, x, y)) << x << "," << y;
            // Entry 3 names a band the file does not have, so the fourth byte keeps its fill of
            // 255.
            EXPECT_EQ(pixelByte(image, x, row, 3), 255);
        }
    }

    // Unmapped bytes stay 255; an entry beyond the pixel refuses the read.
    const QImage greenOnly = raster.readImage({-1, 1, -1, -1});
    EXPECT_EQ(pixelByte(greenOnly, 5, 44, 1), fixtureValue(1, 5, 0));
    EXPECT_EQ(pixelByte(greenOnly, 5, 44, 2), 255);
    EXPECT_EQ(pixelByte(greenOnly, 5, 44, 0), 255);
    // The pixel's bytes are 0 to 3, so 4 would fall into the next pixel.
    EXPECT_TRUE(raster.readImage({2, 1, 4, -1}).isNull());
}

TEST_F(ImgRasterTest, WideBandsAreReadAsClampedBytes) {
    GdalRasterSpec spec;
    spec.width = 40;
    spec.height = 3;
    spec.type = GDT_UInt16;
    const QString path = dir.path("wide.img");
    // Column 30 holds 300; cutting it to its low byte would give 44, clamping gives 255. The
    // values ignore the row, so the flip does not matter here.
    ASSERT_TRUE(writeGdalRaster(path, spec, [](int, int x, int) { return x * 10.0; }));
    const QImage image = ImgRaster(path).readImage({0, -1, -1, -1});
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(pixelByte(image, 7, 0, 0), 70);
    EXPECT_EQ(pixelByte(image, 30, 0, 0), 255);  // 300 clamped
}

TEST_F(ImgRasterTest, CreatedRastersReadBackThroughGdalAndOurselves) {
    QImage image(70, 45, QImage::Format_RGB32);
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            image.setPixel(x, y, qRgb(x * 3, y * 5, (x + y) % 256));
    const QString path = dir.path("made.img");
    {
        // The raster is closed before GDAL reads the path, so that the check sees the finished
        // file.
        ImgRaster raster;
        // Non-negative entries in order: band 1 red, band 2 green, band 3 blue.
        ASSERT_TRUE(raster.create(path, image, {-1, 2, 1, 0}));
        EXPECT_TRUE(raster.close());
    }
    const GdalRasterRead read = readGdalRaster(path);
    ASSERT_TRUE(read.opened);
    EXPECT_EQ(read.driver, "HFA");
    EXPECT_EQ(read.width, 70);
    EXPECT_EQ(read.height, 45);
    ASSERT_EQ(read.types.size(), 3u);
    EXPECT_EQ(read.types[0], GDT_Byte);
    EXPECT_EQ(read.blockSizes[0], (std::array<int, 2>{64, 64}));
    EXPECT_FALSE(read.geoTransform);
    // 63 and 64 lie on both sides of the 64-pixel block edge, 69 in the last column of the partial
    // block.
    for (int x : {0, 63, 64, 69}) {
        for (int y : {0, 44}) {
            const QRgb pixel = image.pixel(x, 44 - y);
            EXPECT_EQ(read.at(0, x, y), qRed(pixel));
            EXPECT_EQ(read.at(1, x, y), qGreen(pixel));
            EXPECT_EQ(read.at(2, x, y), qBlue(pixel));
        }
    }

    const ImgRaster reopened(path);
    // Reading needs a different map from writing: create numbered the bands by skipping the
    // negative entry, so band 1 is red and goes to byte 2.
    EXPECT_EQ(reopened.readImage({2, 1, 0, -1}), image);
}

TEST_F(ImgRasterTest, CreateRefusesWhatItCannotWrite) {
    QImage rgb(4, 4, QImage::Format_RGB32);
    rgb.fill(Qt::red);
    const QImage wrongFormat = rgb.convertToFormat(QImage::Format_RGB888);
    const struct {
        const char* what;
        QImage image;
        ChannelMap map;
        QString path;
    } cases[] = {
        {"null image", QImage(), {2, 1, 0, -1}, dir.path("a.img")},
        {"24-bit image", wrongFormat, {2, 1, 0, -1}, dir.path("b.img")},
        {"no band", rgb, {-1, -1, -1, -1}, dir.path("c.img")},
        {"byte beyond the pixel", rgb, {2, 1, 7, -1}, dir.path("d.img")},
        {"missing folder", rgb, {2, 1, 0, -1}, dir.path("none/e.img")},
    };
    // Each case has its own path and a fresh raster, so a file or an open state left by one
    // refusal cannot be mistaken for another's.
    for (const auto& c : cases) {
        ImgRaster raster;
        EXPECT_FALSE(raster.create(c.path, c.image, c.map)) << c.what;
        EXPECT_FALSE(raster.isOpen()) << c.what;
        EXPECT_FALSE(QFile::exists(c.path)) << c.what;
    }
}
