/*
 * Checks how map information passes between rasters and GeoImage descriptors, in both directions.
 * GDAL writes the fixtures that ImgRaster or GeoImage reads; in the other direction ImgRaster
 * creates a raster and GDAL reads it. The recurring trap is the anchor: GDAL's transform starts at
 * the outer corner of the upper-left pixel, while ulx, uly and upperLeft() give that pixel's
 * centre, so the expected numbers differ by half a pixel. Loaded images also hold the raster rows
 * bottom up.
 */
#include <gtest/gtest.h>

#include <QFile>

#include "geodesy/rasters/geo_image.h"
#include "geodesy/rasters/img_raster.h"
#include "tests/geodesy/rasters/gdal_fixtures.h"
#include "tests/scratch_dir.h"

namespace {

double bandValue(int b, int x, int y) {
    return (b * 50 + x + 2 * y) % 256;
}

GdalRasterSpec imgSpec(int width, int height) {
    GdalRasterSpec spec;
    spec.width = width;
    spec.height = height;
    spec.bands = 3;
    return spec;
}

QImage gradient(int width, int height) {
    QImage image(width, height, QImage::Format_RGB32);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            image.setPixel(x, y, qRgb(x % 256, y % 256, 7));
    return image;
}

// A north-up descriptor of the given size at (ulx, uly) with 0.01 degree
// pixels.
GeoImage northUp(int width, int height, double ulx, double uly) {
    // ulx and uly are the centre of the upper-left pixel, and dy is negative because latitude
    // falls from one raster row to the next.
    GeoImage g;
    g.ulx = ulx;
    g.uly = uly;
    g.dx = 0.01;
    g.dy = -0.01;
    g.width = width;
    g.height = height;
    g.overlap = 1;
    return g;
}

class ImgRasterGeoreferenceTest : public ::testing::Test {
  protected:
    ScratchDir dir{"imggeo-XXXXXX"};
};

}  // namespace

TEST_F(ImgRasterGeoreferenceTest, MapInformationBecomesAGeoImage) {
    GdalRasterSpec spec = imgSpec(40, 20);
    spec.geoTransform = GeoTransform{10.0, 0.01, 0, 50.0, 0, -0.02};
    const QString path = dir.path("tile.v1.img");
    ASSERT_TRUE(writeGdalRaster(path, spec, bandValue));

    const GeoImage g = ImgRaster(path).georeference();
    EXPECT_TRUE(g.valid);
    // Half a pixel in from the corner: 10 + 0.01 / 2 = 10.005 and 50 - 0.02 / 2 = 49.99.
    EXPECT_DOUBLE_EQ(g.ulx, 10.005);
    EXPECT_DOUBLE_EQ(g.uly, 49.99);
    EXPECT_DOUBLE_EQ(g.dx, 0.01);
    EXPECT_DOUBLE_EQ(g.dy, -0.02);
    EXPECT_EQ(g.rx, 0);
    EXPECT_EQ(g.ry, 0);
    EXPECT_EQ(g.width, 40);
    EXPECT_EQ(g.height, 20);
    EXPECT_EQ(g.overlap, 1);
    EXPECT_EQ(g.imageFile, QFileInfo(path).absoluteFilePath());
    // The raster leaves both names empty; the GeoImage(path) constructor fills them in, as
    // GeoImagesReadRastersWithoutWorldFiles shows.
    EXPECT_TRUE(g.name.isEmpty());
    EXPECT_TRUE(g.worldFile.isEmpty());

    // The edge outline runs along the pixel edges GDAL's transform gives.
    const Spline edge = ImgRaster(path).edgeOutline();
    ASSERT_EQ(edge.count(), 4);
    EXPECT_NEAR(edge.knotPoint(0).x, 10.0, 1e-12);
    EXPECT_NEAR(edge.knotPoint(0).y, 50.0, 1e-12);
    // Knot 2 is the opposite corner: 10 + 40 * 0.01 = 10.4 and 50 - 20 * 0.02 = 49.6.
    EXPECT_NEAR(edge.knotPoint(2).x, 10.4, 1e-12);
    EXPECT_NEAR(edge.knotPoint(2).y, 49.6, 1e-12);
    const Spline inner = ImgRaster(path).innerOutline();
    ASSERT_EQ(inner.count(), 4);
    EXPECT_NEAR(inner.knotPoint(0).x, 10.005, 1e-12);
}

TEST_F(ImgRasterGeoreferenceTest, WithoutMapInformationTheGeoreferenceIsZeroButValid) {
    const QString path = dir.path("plain.img");
    ASSERT_TRUE(writeGdalRaster(path, imgSpec(8, 6), bandValue));
    const GeoImage g = ImgRaster(path).georeference();
    // valid does not tell whether the raster is georeferenced: a caller has to look at dx and dy,
    // which are zero here, before dividing by them.
    EXPECT_TRUE(g.valid);
    EXPECT_EQ(g.ulx, 0);
    EXPECT_EQ(g.uly, 0);
    EXPECT_EQ(g.dx, 0);
    EXPECT_EQ(g.dy, 0);
    EXPECT_EQ(g.width, 8);
    EXPECT_EQ(g.height, 6);
}

TEST_F(ImgRasterGeoreferenceTest, AnIgwWorldFileComesFirst) {
    GdalRasterSpec spec = imgSpec(8, 6);
    spec.geoTransform = GeoTransform{10.0, 0.01, 0, 50.0, 0, -0.02};
    const QString path = dir.path("scan.img");
    ASSERT_TRUE(writeGdalRaster(path, spec, bandValue));
    // The lines are dx, two rotation terms, dy, ulx and uly, then width, height and overlap. ulx
    // and uly are already pixel centres, so no half pixel is added.
    dir.write("scan.igw", "0.5\n0\n0\n-0.25\n30.25\n60.125\n8\n6\n3\n");

    const GeoImage g = ImgRaster(path).georeference();
    EXPECT_TRUE(g.valid);
    EXPECT_EQ(g.dx, 0.5);
    EXPECT_EQ(g.dy, -0.25);
    EXPECT_EQ(g.ulx, 30.25);
    EXPECT_EQ(g.uly, 60.125);
    EXPECT_EQ(g.overlap, 3);
    EXPECT_EQ(g.worldFile, dir.path("scan.igw"));
    // The raster's own map information is still there for those who ask.
    EXPECT_DOUBLE_EQ(ImgRaster(path).mapGeoreference().dx, 0.01);
}

TEST_F(ImgRasterGeoreferenceTest, GeoImagesReadRastersWithoutWorldFiles) {
    GdalRasterSpec spec = imgSpec(8, 6);
    spec.geoTransform = GeoTransform{10.0, 0.01, 0, 50.0, 0, -0.02};
    const QString path = dir.path("x.img");
    ASSERT_TRUE(writeGdalRaster(path, spec, bandValue));

    const GeoImage g(path);
    EXPECT_TRUE(g.valid);
    EXPECT_EQ(g.name, "x");
    // Names the place of a world file beside the image, though none was written in this test.
    EXPECT_EQ(g.worldFile, dir.path("x.igw"));
    EXPECT_DOUBLE_EQ(g.ulx, 10.005);
    EXPECT_EQ(g.width, 8);

    const QImage image = g.loadImage();
    ASSERT_EQ(image.size(), QSize(8, 6));
    // Band 1 red, band 2 green, band 3 blue; raster row 0 is the last row.
    EXPECT_EQ(qRed(image.pixel(3, 5)), bandValue(0, 3, 0));
    EXPECT_EQ(qGreen(image.pixel(3, 5)), bandValue(1, 3, 0));
    // With six rows, image row 0 is raster row 5, so this expects 100 + 3 + 2 * 5 = 113.
    EXPECT_EQ(qBlue(image.pixel(3, 0)), bandValue(2, 3, 5));
}

TEST_F(ImgRasterGeoreferenceTest, CreatedGeoreferenceReadsBackThroughGdal) {
    const QString path = dir.path("made.img");
    const GeoImage g = northUp(100, 100, 10.0, 50.0);
    {
        ImgRaster raster;
        ASSERT_TRUE(raster.create(path, gradient(100, 100), {2, 1, 0, -1}, &g));
        EXPECT_DOUBLE_EQ(raster.pixelWidth(), 0.01);
        ASSERT_TRUE(raster.close());
    }
    const GdalRasterRead read = readGdalRaster(path);
    ASSERT_TRUE(read.opened);
    ASSERT_TRUE(read.geoTransform);
    const GeoTransform& t = *read.geoTransform;
    // Lower-right pixel centre: 10 + 99 * 0.01.
    EXPECT_NEAR(t[0] + t[1] * 99.5, 10.99, 1e-12);
    // The corner lies at latitude 50.005, so 99.5 pixels down is 50.005 - 0.995 = 49.01.
    EXPECT_NEAR(t[3] + t[5] * 99.5, 49.01, 1e-12);
    EXPECT_NEAR(t[1], 0.01, 1e-15);
    EXPECT_NEAR(t[5], -0.01, 1e-15);
    EXPECT_TRUE(read.projection.contains("WGS")) << read.projection.toStdString();

    const ImgRaster reopened(path);
    EXPECT_DOUBLE_EQ(reopened.upperLeft().longitude, 10.0);
    EXPECT_DOUBLE_EQ(reopened.upperLeft().latitude, 50.0);
    EXPECT_DOUBLE_EQ(reopened.pixelHeight(), -0.01);
}

TEST_F(ImgRasterGeoreferenceTest, GeoreferencesOfAnotherSizeOrOnReadOnlyRastersAreRefused) {
    const QImage image = gradient(10, 10);
    const GeoImage larger = northUp(12, 10, 10.0, 50.0);
    ImgRaster raster;
    // 12 columns against the image's 10: the refusal must leave neither an open raster nor a file.
    EXPECT_FALSE(raster.create(dir.path("sized.img"), image, {2, 1, 0, -1}, &larger));
    EXPECT_FALSE(raster.isOpen());
    EXPECT_FALSE(QFile::exists(dir.path("sized.img")));

    ASSERT_TRUE(raster.create(dir.path("plain.img"), image, {2, 1, 0, -1}));
    EXPECT_FALSE(raster.setGeoreference(larger));
    EXPECT_FALSE(raster.hasMapInformation());
    // A created raster takes a georeference until it is closed; one opened from disk does not, and
    // its longitude stays 10 rather than 20.
    EXPECT_TRUE(raster.setGeoreference(northUp(10, 10, 10.0, 50.0)));
    ASSERT_TRUE(raster.close());
    EXPECT_FALSE(raster.setGeoreference(northUp(10, 10, 10.0, 50.0)));

    ASSERT_TRUE(raster.open(dir.path("plain.img")));
    EXPECT_FALSE(raster.setGeoreference(northUp(10, 10, 20.0, 50.0)));
    EXPECT_DOUBLE_EQ(raster.upperLeft().longitude, 10.0);
}
