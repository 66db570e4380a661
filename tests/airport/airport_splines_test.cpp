#include <gtest/gtest.h>

#include <QPainter>

#include "airport/airport.h"
#include "geodesy/rasters/img_raster.h"
#include "geometry/curves/knot.h"
#include "geometry/spline/spline.h"
#include "tests/geodesy/rasters/gdal_fixtures.h"
#include "tests/geometry/curve_fixtures.h"
#include "tests/scratch_dir.h"

namespace {

struct Origin37x55 : Airport {
    Origin37x55() { setOrigin(GeoPosition(37.0, 55.0, 0.0)); }
};

// A corner knot and an aligned knot with handles off its point, in degrees.
Spline mixedSpline() {
    Spline spline;
    spline.insertKnotPointer(
        std::make_unique<Knot>(Point3d(37.0, 55.0, 4), Point3d(), Point3d(), Knot::Corner), 0);
    spline.insertKnotPointer(
        std::make_unique<Knot>(Point3d(37.01, 55.01, 9), Point3d(37.005, 55.01, 8),
                               Point3d(37.015, 55.01, 7), Knot::Aligned),
        1);
    return spline;
}

// The spline's length halves its segments only down to pieces straight
// within 0.001 m, which leaves it 0.2 mm short of the curve here: well
// inside this, and far from the 9 mm a length in the plan would lose.
constexpr double kLengthTolerance = 5e-4;

// The length in metres of mixedSpline's one segment, measured on its
// control points in local coordinates (the corner's handle on its point).
double mixedLocalLength(const Airport& airport) {
    const Point3d corner = airport.geoToLocal(GeoPosition(37.0, 55.0, 4));
    return curve_fixtures::bernsteinLength({corner, corner,
                                            airport.geoToLocal(GeoPosition(37.005, 55.01, 8)),
                                            airport.geoToLocal(GeoPosition(37.01, 55.01, 9))});
}

}  // namespace

TEST(AirportSplines, GeoToLocalMovesKnotsAndHandlesAndRebuildsLengths) {
    const Origin37x55 airport;
    Spline spline = mixedSpline();
    airport.splineGeoToLocal(spline);
    ASSERT_EQ(spline.count(), 2);

    const Knot& corner = spline.knot(0);
    EXPECT_NEAR(corner.point.x, 0.0, 1e-9);
    EXPECT_NEAR(corner.point.y, 0.0, 1e-9);
    EXPECT_EQ(corner.point.z, 4.0);
    EXPECT_EQ(corner.inVec, corner.point);
    EXPECT_EQ(corner.outVec, corner.point);

    const Knot& aligned = spline.knot(1);
    const Point3d expectedPoint = airport.geoToLocal(GeoPosition(37.01, 55.01, 9));
    const Point3d expectedIn = airport.geoToLocal(GeoPosition(37.005, 55.01, 8));
    EXPECT_EQ(aligned.point, expectedPoint);
    EXPECT_EQ(aligned.inVec, expectedIn);
    EXPECT_EQ(aligned.inVec.z, 8.0);
    EXPECT_EQ(aligned.outVec.z, 7.0);
    EXPECT_GT(aligned.outVec.x, aligned.point.x);

    EXPECT_TRUE(spline.isLengthValid());
    EXPECT_NEAR(spline.length(), mixedLocalLength(airport), kLengthTolerance);
}

// About 5 cm in degrees: the geodesics' round-trip tolerance.
constexpr double kDegreesTolerance = 5e-7;

TEST(AirportSplines, LocalToGeoInvertsAndLeavesTheCacheStale) {
    const Origin37x55 airport;
    Spline spline = mixedSpline();
    airport.splineGeoToLocal(spline);
    airport.splineLocalToGeo(spline);
    EXPECT_FALSE(spline.isLengthValid());
    const Spline original = mixedSpline();
    for (int i = 0; i < 2; ++i) {
        EXPECT_NEAR(spline.knot(i).point.x, original.knot(i).point.x, kDegreesTolerance);
        EXPECT_NEAR(spline.knot(i).point.y, original.knot(i).point.y, kDegreesTolerance);
        EXPECT_EQ(spline.knot(i).point.z, original.knot(i).point.z);
    }
    EXPECT_NEAR(spline.knot(1).outVec.x, 37.015, kDegreesTolerance);
    EXPECT_EQ(spline.knot(0).inVec, spline.knot(0).point);
}

TEST(AirportSplines, ShapeConversionsReachEverySpline) {
    const Origin37x55 airport;
    Shape shape;
    shape.addSpline(std::make_unique<Spline>(mixedSpline()));
    shape.addSpline(std::make_unique<Spline>(QVector<Point3d>{{37.02, 55.0, 0}, {37.0, 55.02, 0}}));
    airport.shapeGeoToLocal(shape);
    ASSERT_EQ(shape.count(), 2);
    EXPECT_NEAR(shape.spline(0)->length(), mixedLocalLength(airport), kLengthTolerance);
    const Point3d line = airport.geoToLocal(GeoPosition(37.0, 55.02, 0)) -
                         airport.geoToLocal(GeoPosition(37.02, 55.0, 0));
    EXPECT_NEAR(shape.spline(1)->length(), line.length(), 1e-9);
    airport.shapeLocalToGeo(shape);
    EXPECT_NEAR(shape.spline(1)->knot(0).point.x, 37.02, kDegreesTolerance);
}

// The raster painter takes the document's conversion: a raster of 0.01° by
// 0.01° north-east of the origin lands on about 640 m by 1113 m.
TEST(AirportSplines, RasterTilesArePlacedInLocalMetres) {
    ScratchDir dir("airport-tiles-XXXXXX");
    GdalRasterSpec spec;
    spec.width = 10;
    spec.height = 10;
    spec.bands = 3;
    spec.geoTransform = GeoTransform{37.0, 0.001, 0, 55.01, 0, -0.001};
    const QString path = dir.path("field.img");
    ASSERT_TRUE(writeGdalRaster(path, spec, [](int, int, int) { return 200.0; }));
    const ImgRaster raster(path);

    const Origin37x55 airport;
    QImage canvas(100, 100, QImage::Format_RGB32);
    canvas.fill(Qt::black);
    QPainter painter(&canvas);
    painter.scale(0.05, 0.05);  // 20 m a pixel
    ASSERT_TRUE(raster.drawTiles(painter, {0, 1, 2, -1},
                                 [&airport](Spline& s) { airport.splineGeoToLocal(s); }));
    painter.end();
    const QRgb grey = qRgb(200, 200, 200);
    EXPECT_EQ(canvas.pixel(2, 2), grey);
    EXPECT_EQ(canvas.pixel(30, 54), grey);           // near (600 m, 1080 m)
    EXPECT_EQ(canvas.pixel(34, 20), qRgb(0, 0, 0));  // east of 680 m
    EXPECT_EQ(canvas.pixel(10, 58), qRgb(0, 0, 0));  // north of 1160 m
}
