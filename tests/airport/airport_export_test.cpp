// The document's KML and shapefile exports, read back through GDAL's own
// drivers as other readers would.
#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <QDir>
#include <QFile>
#include <QImage>
#include <QStringList>
#include <array>
#include <cmath>
#include <functional>
#include <limits>
#include <map>

#include "airport/airport.h"
#include "geometry/curves/knot.h"
#include "geometry/spline/spline.h"
#include "tests/ogr_features.h"
#include "tests/scratch_dir.h"

namespace {

constexpr double kOriginLon = 30.0;
constexpr double kOriginLat = 60.0;

// Features by name.
std::multimap<QString, OgrFeature> byName(const std::vector<OgrFeature>& features) {
    std::multimap<QString, OgrFeature> map;
    for (const OgrFeature& f : features)
        map.emplace(f.name, f);
    return map;
}

// Longitude and latitude of document-local points by PROJ's azimuthal
// equidistant projection on the document's ellipsoid: an answer computed
// apart from our geodesics.
std::vector<std::array<double, 2>> projLocalToGeo(const std::vector<Point3d>& local) {
    OGRSpatialReferenceH plane = OSRNewSpatialReference(nullptr);
    OSRImportFromProj4(plane,
                       "+proj=aeqd +lat_0=60 +lon_0=30 +x_0=0 +y_0=0 +a=6378138.12 "
                       "+b=6356753.6179573 +units=m +no_defs");
    OGRSpatialReferenceH geographic = OSRCloneGeogCS(plane);
    OSRSetAxisMappingStrategy(plane, OAMS_TRADITIONAL_GIS_ORDER);
    OSRSetAxisMappingStrategy(geographic, OAMS_TRADITIONAL_GIS_ORDER);
    OGRCoordinateTransformationH toGeo = OCTNewCoordinateTransformation(plane, geographic);
    std::vector<std::array<double, 2>> result;
    for (const Point3d& p : local) {
        double x = p.x, y = p.y;
        EXPECT_TRUE(toGeo && OCTTransform(toGeo, 1, &x, &y, nullptr));
        result.push_back({x, y});
    }
    OCTDestroyCoordinateTransformation(toGeo);
    OSRDestroySpatialReference(geographic);
    OSRDestroySpatialReference(plane);
    return result;
}

// One closed, filled rectangle named "g<c>" per character of "0123456789",
// written as the designator glyph files into `folder`.
void writeGlyphs(const QString& folder) {
    QDir().mkpath(folder);
    for (char c = '0'; c <= '9'; ++c) {
        Spline rect;
        rect.makeRectangle(Point3d(-1.0, 0.0, 0.0), Point3d(1.0, 4.0, 0.0));
        rect.Name = QStringLiteral("g") + QLatin1Char(c);
        rect.filled = true;
        Shape glyph;
        addSplineCopy(glyph, rect);
        ASSERT_TRUE(glyph.saveXml(folder + QStringLiteral("/dig") + QLatin1Char(c) + ".xml"));
    }
}

std::unique_ptr<Spline> namedLine(const QString& name, const QVector<Point3d>& points,
                                  bool closedFilled = false) {
    auto s = std::make_unique<Spline>(points);
    s->Name = name;
    if (closedFilled) {
        s->filled = true;
        s->setClosed(true);
    }
    return s;
}

std::unique_ptr<Shape> shapeOf(std::unique_ptr<Spline> spline, int flags = 0) {
    auto shape = std::make_unique<Shape>();
    shape->addSpline(spline);
    shape->flags = flags;
    return shape;
}

// A runway between the local points a and b, named `name` with designators
// `first` and `second`, its thresholds given their geographic positions.
std::unique_ptr<Runway> runwayBetween(const Airport& airport, const QString& name, const Point3d& a,
                                      const Point3d& b, const char* first, const char* second) {
    auto runway = std::make_unique<Runway>();
    runway->Name = name;
    runway->TCH_0.Name = QLatin1String(first);
    runway->TCH_1.Name = QLatin1String(second);
    runway->Width = 40.0;
    runway->TCH_0.local = a;
    runway->TCH_1.local = b;
    runway->frameFromThresholds();
    runway->updateThresholds(&airport);
    return runway;
}

std::unique_ptr<Parking> parkingAt(const QString& name, const QString& regionName,
                                   const Point3d& position, int flags = 0) {
    auto parking = std::make_unique<Parking>(QStringLiteral("A320"), 40.0, 36.0);
    parking->Name = name;
    parking->Position = position;
    parking->Heading = Point3d(0.0, 1.0, 0.0);
    parking->fstop = true;
    parking->Region = parking->buildShape();
    // Its own placement in the stand's frame, as a Region read from a file
    // may carry: 2 m ahead.
    parking->Region->Transform.setTranslation(Point3d(2.0, 0.0, 0.0));
    parking->Region->spline(0)->Name = regionName;
    parking->flags = flags;
    return parking;
}

// A 16 × 8 JPEG named `name` with its world file: pixel centres from (ulx,
// uly) in steps of 0.001 degrees east and south.
std::unique_ptr<GeoImage> imageAt(const ScratchDir& dir, const QString& name, double ulx,
                                  double uly) {
    QImage picture(16, 8, QImage::Format_RGB32);
    picture.fill(Qt::darkGreen);
    EXPECT_TRUE(picture.save(dir.path(name + ".jpg"), "JPG"));
    dir.write(name + ".jgw", QStringLiteral("0.001\n0\n0\n-0.001\n%1\n%2\n")
                                 .arg(ulx, 0, 'f', 6)
                                 .arg(uly, 0, 'f', 6)
                                 .toLatin1());
    auto image = std::make_unique<GeoImage>(dir.path(name + ".jgw"));
    EXPECT_TRUE(image->valid) << qPrintable(name);
    return image;
}

// The fixture document: two runways (one with a strip, one with a generated
// profile and no strip) and a removed one, both routes, two objects and a
// removed one, a parking and a removed one, an image and a removed one.
class AirportExport : public ::testing::Test {
  protected:
    void SetUp() override {
        ASSERT_TRUE(dir.isValid());
        airport.setOrigin(GeoPosition(kOriginLon, kOriginLat, 0.0));
        airport.name = QString::fromUtf8("Поле");
        airport.filePath = dir.path("field.xml");
        writeGlyphs(dir.path("images"));

        auto striped = runwayBetween(airport, "RW1", {-1000, -200, 0}, {1000, -200, 0}, "09", "27");
        striped->buildStrip(dir.path("images"));
        airport.runways.push_back(std::move(striped));
        auto profiled = runwayBetween(airport, "RW2", {0, -600, 0}, {0, 600, 0}, "18", "36");
        profiled->profile = Profile(100.0, 40.0, profiled->Length, 0.0, 0.0);
        airport.runways.push_back(std::move(profiled));
        auto removed = runwayBetween(airport, "RW3", {-500, 500, 0}, {500, 500, 0}, "45", "45");
        removed->flags = Flag::Removed;
        airport.runways.push_back(std::move(removed));

        airport.airplaneRoute = shapeOf(namedLine("taxi A", {{-800, -150, 0}, {-800, 300, 0}}));
        airport.airplaneRoute->addSpline(namedLine("taxi B", {{-800, 300, 0}, {300, 300, 0}}));
        airport.carRoute = shapeOf(namedLine("service road", {{200, 100, 0}, {400, 100, 0}}));
        airport.objects.push_back(shapeOf(namedLine(
            "hangar", {{300, 200, 0}, {360, 200, 0}, {360, 240, 0}, {300, 240, 0}}, true)));
        airport.objects.push_back(shapeOf(namedLine("tower", {{100, 50, 0}, {105, 55, 0}})));
        airport.objects.push_back(
            shapeOf(namedLine("demolished", {{0, 0, 0}, {10, 0, 0}}), Flag::Removed));
        airport.parkings.push_back(parkingAt("P1", "stand 1", {500, 300, 0}));
        airport.parkings.push_back(parkingAt("P2", "stand 2", {600, 300, 0}, Flag::Removed));
        airport.images.push_back(imageAt(dir, "photo", 29.99, 60.004));
        airport.images.push_back(imageAt(dir, "old photo", 30.01, 60.004));
        airport.images.back()->flags = Flag::Removed;
    }

    ScratchDir dir{"airport-export-XXXXXX"};
    Airport airport;
};

// The style string GDAL's LIBKML driver gives a placemark with the style URL
// "#id".
QString styleOf(const char* id) {
    return id[0] ? QStringLiteral("@") + QLatin1String(id) : QString();
}

}  // namespace

TEST_F(AirportExport, KmlHoldsTheOutlinesWithTheirStylesAndLeavesRemovedItemsOut) {
    const QString path = dir.path("out/field.kml");
    QDir().mkpath(dir.path("out"));
    ASSERT_TRUE(airport.saveKml(path));

    const std::vector<OgrFeature> plain = readOgrFeatures(path, "KML");
    const std::vector<OgrFeature> styled = readOgrFeatures(path, "LIBKML");
    ASSERT_EQ(plain.size(), styled.size());
    ASSERT_FALSE(plain.empty());
    for (size_t i = 0; i < plain.size(); ++i) {
        SCOPED_TRACE(qPrintable(plain[i].name));
        EXPECT_EQ(styled[i].name, plain[i].name);
        // Everything lies within two kilometres of the origin.
        EXPECT_GT(plain[i].box.MinX, kOriginLon - 0.04);
        EXPECT_LT(plain[i].box.MaxX, kOriginLon + 0.04);
        EXPECT_GT(plain[i].box.MinY, kOriginLat - 0.02);
        EXPECT_LT(plain[i].box.MaxY, kOriginLat + 0.02);
    }

    // Name, style, and how many placemarks carry both.
    const struct {
        const char* name;
        const char* style;
        size_t count;
    } expected[] = {
        {"RW1_rect", "runway", 1},  // the outline
        {"RW1_rect", "", 1},        // the safe area from the strip
        {"Spline", "runway", 1},    // the profile's surface outline of RW2
        {"Spline", "", 4},          // the threshold circles of RW1 and RW2
        {"center_line_0", "", 2},   // from RW1's strip and RW2's own markings
        // RW1's designators, from its strip, and RW2's, from the document's
        // glyph folder.
        {"g0", "", 1},
        {"g9", "", 1},
        {"g2", "", 1},
        {"g7", "", 1},
        {"g1", "", 1},
        {"g8", "", 1},
        {"g3", "", 1},
        {"g6", "", 1},
        {"taxi A", "rout", 1},
        {"taxi B", "rout", 1},
        {"service road", "", 1},
        {"hangar", "object", 1},
        {"tower", "object", 1},
        {"stand 1", "parking", 1},
        {"Stop_front", "parking", 1},  // the region's stop marks
    };
    const auto features = byName(styled);
    for (const auto& e : expected) {
        SCOPED_TRACE(std::string(e.name) + " " + e.style);
        size_t count = 0;
        const auto range = features.equal_range(QLatin1String(e.name));
        for (auto it = range.first; it != range.second; ++it)
            count += it->second.style == styleOf(e.style) ? 1 : 0;
        EXPECT_EQ(count, e.count);
    }
    // The removed runway (designators "45"), object and parking.
    for (const char* removed : {"RW3_rect", "g4", "g5", "demolished", "stand 2"})
        EXPECT_EQ(features.count(QLatin1String(removed)), 0u) << removed;

    // The aircraft route, the objects and the region keep their style bits.
    for (const Spline* s : *airport.airplaneRoute) {
        EXPECT_TRUE(s->hasFlag(Flag::KmlRout));
        EXPECT_TRUE(s->knot(0).hasFlag(Flag::KmlRout));
    }
    EXPECT_TRUE(airport.objects[0]->hasFlag(Flag::KmlObject));
    EXPECT_TRUE(airport.parkings[0]->Region->spline(0)->hasFlag(Flag::KmlParking));
    EXPECT_FALSE(airport.carRoute->spline(0)->hasFlag(Flag::KmlRout | Flag::KmlObject));
}

TEST_F(AirportExport, KmlCoordinatesAgreeWithAnIndependentProjection) {
    const QString path = dir.path("field.kml");
    ASSERT_TRUE(airport.saveKml(path));
    const auto features = byName(readOgrFeatures(path, "KML"));

    // RW1's outline: 40 m wide about y = -200 from x = -1000 to 1000, the
    // first corner on the left of the first threshold.
    const auto rect = features.find(QStringLiteral("RW1_rect"));
    ASSERT_NE(rect, features.end());
    const OgrFeature& outline = rect->second;
    ASSERT_EQ(outline.geometry, "POLYGON");
    const auto corners = projLocalToGeo(
        {{-1000, -180, 0}, {1000, -180, 0}, {1000, -220, 0}, {-1000, -220, 0}, {-1000, -180, 0}});
    ASSERT_EQ(outline.points.size(), corners.size());
    for (size_t i = 0; i < corners.size(); ++i) {
        SCOPED_TRACE(i);
        // A centimetre is about 2e-7 degrees of longitude here.
        EXPECT_NEAR(outline.points[i][0], corners[i][0], 2e-7);
        EXPECT_NEAR(outline.points[i][1], corners[i][1], 1e-7);
    }

    // The tower, a line of two knots.
    const auto tower = features.find(QStringLiteral("tower"));
    ASSERT_NE(tower, features.end());
    const auto ends = projLocalToGeo({{100, 50, 0}, {105, 55, 0}});
    ASSERT_EQ(tower->second.points.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NEAR(tower->second.points[i][0], ends[i][0], 2e-7);
        EXPECT_NEAR(tower->second.points[i][1], ends[i][1], 1e-7);
    }

    // The stand, placed by its frame: 40 m long along its heading (north)
    // and 36 m wide, about (500, 300) and 2 m ahead.
    const auto stand = features.find(QStringLiteral("stand 1"));
    ASSERT_NE(stand, features.end());
    const auto box = projLocalToGeo({{482, 282, 0}, {518, 322, 0}});
    EXPECT_NEAR(stand->second.box.MinX, box[0][0], 2e-7);
    EXPECT_NEAR(stand->second.box.MinY, box[0][1], 1e-7);
    EXPECT_NEAR(stand->second.box.MaxX, box[1][0], 2e-7);
    EXPECT_NEAR(stand->second.box.MaxY, box[1][1], 1e-7);
}

TEST_F(AirportExport, ImagesFileHoldsOneOverlayPerImageWithItsJpegBeside) {
    const QString path = dir.path("out/field.v2.kml");
    QDir().mkpath(dir.path("out"));
    ASSERT_TRUE(airport.saveKml(path));
    // Named after the part of the file name before its first dot.
    const QString images = dir.path("out/field_images.kml");
    ASSERT_TRUE(QFile::exists(images));
    EXPECT_FALSE(QFile::exists(dir.path("out/field.v2_images.kml")));
    EXPECT_TRUE(ScratchDir::read(images).startsWith(R"(<?xml version="1.0" encoding="UTF-8"?>)"));
    EXPECT_TRUE(ScratchDir::read(images).contains(QString::fromUtf8("Поле_IMAGES").toUtf8()));

    bool opened = false;
    const std::vector<OgrFeature> overlays = readOgrFeatures(images, "LIBKML", &opened);
    ASSERT_TRUE(opened);
    ASSERT_EQ(overlays.size(), 1u);  // the removed image is left out
    // The pixel edges: half a pixel beyond the outer pixel centres.
    const OGREnvelope& box = overlays[0].box;
    EXPECT_NEAR(box.MinX, 29.99 - 0.0005, 1e-9);
    EXPECT_NEAR(box.MaxX, 29.99 + 15 * 0.001 + 0.0005, 1e-9);
    EXPECT_NEAR(box.MaxY, 60.004 + 0.0005, 1e-9);
    EXPECT_NEAR(box.MinY, 60.004 - 7 * 0.001 - 0.0005, 1e-9);
    EXPECT_EQ(overlays[0].name, QStringLiteral("photo"));
    EXPECT_EQ(QImage(dir.path("out/photo.jpg")).size(), QSize(16, 8));
    EXPECT_FALSE(QFile::exists(dir.path("out/old photo.jpg")));
}

TEST_F(AirportExport, ShapefilesHoldPolygonsAndLinesWithoutMarkersOrRemovedItems) {
    const QString kml = dir.path("field.kml");
    ASSERT_TRUE(airport.saveKml(kml));
    EXPECT_FALSE(airport.saveShapefiles(dir.path("gis/field.shp")));  // no such folder yet
    QDir().mkpath(dir.path("gis"));
    ASSERT_TRUE(airport.saveShapefiles(dir.path("gis/field.shp")));

    // The same outlines as the KML but the four threshold circles, filled
    // closed ones as polygons.
    size_t kmlPolygons = 0;
    size_t kmlLines = 0;
    for (const OgrFeature& f : readOgrFeatures(kml, "KML"))
        (f.geometry == "POLYGON" ? kmlPolygons : kmlLines) += 1;
    ASSERT_GE(kmlLines, 4u);
    const std::vector<OgrFeature> polygons =
        readOgrFeatures(dir.path("gis/field_p.shp"), "ESRI Shapefile");
    const std::vector<OgrFeature> lines =
        readOgrFeatures(dir.path("gis/field_l.shp"), "ESRI Shapefile");
    EXPECT_EQ(polygons.size(), kmlPolygons);
    EXPECT_EQ(lines.size(), kmlLines - 4);
    for (const auto* set : {&polygons, &lines}) {
        for (const OgrFeature& f : *set) {
            EXPECT_GT(f.box.MinX, kOriginLon - 0.04);
            EXPECT_LT(f.box.MaxX, kOriginLon + 0.04);
        }
    }
    // The outlines of both runways, the hangar, the stand and the glyphs
    // are among the polygons: at least those nine.
    EXPECT_GE(polygons.size(), 2u + 1u + 1u + 8u);
}

TEST_F(AirportExport, ExportingTwiceWritesTheSameFilesAndBits) {
    const QStringList files = {"field.kml",   "field_images.kml", "photo.jpg",  "field_p.shp",
                               "field_p.dbf", "field_l.shp",      "field_l.dbf"};
    QDir().mkpath(dir.path("out"));
    std::vector<QByteArray> first;
    std::vector<int> routeFlags;
    for (int round = 0; round < 2; ++round) {
        SCOPED_TRACE(round);
        ASSERT_TRUE(airport.saveKml(dir.path("out/field.kml")));
        ASSERT_TRUE(airport.saveShapefiles(dir.path("out/field.shp")));
        std::vector<QByteArray> written;
        for (const QString& file : files)
            written.push_back(ScratchDir::read(dir.path("out/" + file)));
        std::vector<int> flags;
        for (const Spline* s : *airport.airplaneRoute)
            flags.push_back(s->flags);
        for (const auto& object : airport.objects)
            flags.push_back(object->spline(0)->flags);
        if (round == 0) {
            first = written;
            routeFlags = flags;
            continue;
        }
        for (int i = 0; i < files.size(); ++i) {
            EXPECT_NE(written[size_t(i)], QByteArray("<missing>")) << qPrintable(files[i]);
            EXPECT_EQ(written[size_t(i)], first[size_t(i)]) << qPrintable(files[i]);
        }
        EXPECT_EQ(flags, routeFlags);
    }
    // No second JPEG beside the first.
    EXPECT_FALSE(QFile::exists(dir.path("out/photo_2.jpg")));
}

TEST(AirportExportEmpty, GivesAKmlWithoutPlacemarksAndNoImagesFile) {
    ScratchDir dir("airport-export-empty-XXXXXX");
    Airport airport;
    airport.setOrigin(GeoPosition(kOriginLon, kOriginLat, 0.0));
    ASSERT_TRUE(airport.saveKml(dir.path("empty.kml")));
    bool opened = false;
    EXPECT_TRUE(readOgrFeatures(dir.path("empty.kml"), "KML", &opened).empty());
    EXPECT_TRUE(opened);
    EXPECT_EQ(QDir(dir.path()).entryList(QDir::Files), QStringList({"empty.kml"}));
}

TEST_F(AirportExport, FailuresAreReportedAndWhatCanBeWrittenIsWritten) {
    const struct {
        const char* what;
        std::function<void(Airport&, const ScratchDir&)> arrange;
        const char* folder;    // made before the export
        const char* kml;       // the path exported to
        bool outlinesWritten;  // the outline KML exists afterwards
        const char* overlays;  // their names in the images file; null for no file
    } cases[] = {
        {"an image that cannot be loaded is left out",
         [](Airport& a, const ScratchDir& d) {
             a.images.push_back(std::make_unique<GeoImage>(*a.images[0]));
             a.images.back()->name = QStringLiteral("lost");
             a.images.back()->imageFile = d.path("lost.png");
             a.images.push_back(std::make_unique<GeoImage>(*a.images[0]));
             a.images.back()->name = QStringLiteral("second");
         },
         "a", "a/field.kml", true, "photo,second"},
        {"a folder stands where the images file goes",
         [](Airport&, const ScratchDir& d) { QDir().mkpath(d.path("b/field_images.kml")); }, "b",
         "b/field.kml", true, nullptr},
        {"the outlines cannot be written: no images file either",
         [](Airport&, const ScratchDir&) {}, "c", "c/missing/field.kml", false, nullptr},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        c.arrange(airport, dir);
        QDir().mkpath(dir.path(QLatin1String(c.folder)));
        const QString kml = dir.path(QLatin1String(c.kml));
        EXPECT_FALSE(airport.saveKml(kml));
        EXPECT_EQ(QFileInfo(kml).isFile(), c.outlinesWritten);
        const QString images = QFileInfo(kml).dir().filePath("field_images.kml");
        if (!c.overlays) {
            EXPECT_FALSE(QFileInfo(images).isFile());
            continue;
        }
        bool opened = false;
        const std::vector<OgrFeature> overlays = readOgrFeatures(images, "LIBKML", &opened);
        ASSERT_TRUE(opened);
        QStringList names;
        for (const OgrFeature& f : overlays)
            names << f.name;
        EXPECT_EQ(names.join(','), QLatin1String(c.overlays));
    }
}

TEST_F(AirportExport, ASplineThatDoesNotConvertIsLeftOutAndReported) {
    // A threshold with no usable position puts its circle nowhere.
    airport.runways[1]->TCH_1.position.longitude = std::numeric_limits<double>::quiet_NaN();
    const QString path = dir.path("field.kml");
    EXPECT_FALSE(airport.saveKml(path));
    EXPECT_FALSE(ScratchDir::read(path).toLower().contains("nan"));
    const auto features = byName(readOgrFeatures(path, "KML"));
    EXPECT_EQ(features.count(QStringLiteral("Spline")), 1u + 3u);  // RW2's outline, three circles
    EXPECT_EQ(features.count(QStringLiteral("hangar")), 1u);
    EXPECT_TRUE(QFile::exists(dir.path("field_images.kml")));

    // The same for the shapefiles: a tower far beyond any geodesic.
    airport.objects[1]->spline(0)->knot(1).point = Point3d(1e300, 0.0, 0.0);
    airport.objects[1]->spline(0)->knot(1).inVec = Point3d(1e300, 0.0, 0.0);
    airport.objects[1]->spline(0)->knot(1).outVec = Point3d(1e300, 0.0, 0.0);
    EXPECT_FALSE(airport.saveShapefiles(dir.path("field.shp")));
    for (const char* file : {"field_p.shp", "field_l.shp"}) {
        for (const OgrFeature& f : readOgrFeatures(dir.path(file), "ESRI Shapefile")) {
            EXPECT_TRUE(std::isfinite(f.box.MinX) && std::isfinite(f.box.MaxX)) << file;
        }
    }
}
