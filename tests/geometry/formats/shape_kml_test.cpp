// KML export and import of shapes; what we write is also read back through
// GDAL, as other KML readers would.
#include <cpl_conv.h>
#include <gdal.h>
#include <gtest/gtest.h>
#include <ogr_api.h>
#include <ogr_srs_api.h>

#include <limits>

#include <QDomDocument>
#include <QDomElement>
#include <QFile>
#include <QFileInfo>
#include <QStringList>
#include <QXmlStreamReader>

#include "geometry/shape/shape.h"
#include "tests/geometry/spline_fixtures.h"
#include "tests/ogr_features.h"
#include "tests/scratch_dir.h"

using namespace spline_test;

namespace {
const QString kCyrillic = QString::fromUtf8("Стоянка №5");

std::unique_ptr<Spline> kmlSpline(const QString& name, std::initializer_list<Point3d> points,
                                  int flags = 0, bool closed = false, bool filled = false) {
    auto s = std::make_unique<Spline>(polyline(points, closed));
    s->Name = name;
    s->flags = flags;
    s->filled = filled;
    return s;
}

// Placemarks: a runway-and-object line, an unstyled closed line, a filled
// parking polygon, and two that are not exported.
void fillAirport(Shape& shape) {
    shape.Name = "Airport";
    shape.addSpline(kmlSpline("line", {{37.5, 55.75, 0}, {-73.5, 40.25, 10}},
                              Flag::KmlRunway | Flag::KmlObject));
    shape.addSpline(kmlSpline("ring", {{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}, 0, true));
    shape.addSpline(kmlSpline(kCyrillic, {{0, 0, 0}, {1, 0, 0}, {1, 1, 0}},
                              Flag::KmlObject | Flag::KmlParking, true, true));
    shape.addSpline(kmlSpline("removed", {{0, 0, 0}, {1, 0, 0}}, Flag::Removed));
    shape.addSpline(kmlSpline("emptied", {{0, 0, 0}, {1, 0, 0}}));
    shape.spline(4)->reset();
}

QDomElement loadedRoot(const QString& path, QDomDocument& document) {
    EXPECT_TRUE(document.setContent(ScratchDir::read(path)));
    return document.documentElement();
}

QStringList childTags(const QDomElement& element) {
    QStringList tags;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        tags << c.tagName();
    }
    return tags;
}

std::vector<Point3d> points(const Spline& s) {
    std::vector<Point3d> result;
    for (int i = 0; i < s.count(); ++i) {
        result.push_back(s.knotPoint(i));
    }
    return result;
}

void expectPoints(const Spline& s, const std::vector<Point3d>& expected, const char* what) {
    const std::vector<Point3d> got = points(s);
    ASSERT_EQ(got.size(), expected.size()) << what;
    for (size_t i = 0; i < got.size(); ++i) {
        EXPECT_EQ(got[i].x, expected[i].x) << what << " knot " << i;
        EXPECT_EQ(got[i].y, expected[i].y) << what << " knot " << i;
        EXPECT_EQ(got[i].z, expected[i].z) << what << " knot " << i;
    }
}

// Both of GDAL's KML drivers.
const char* const kKmlDrivers[] = {"LIBKML", "KML"};

// The features as GDAL reads them; the file must open.
std::vector<OgrFeature> readWithOgr(const QString& path, const char* driver = nullptr) {
    bool opened = false;
    std::vector<OgrFeature> features = readOgrFeatures(path, driver, &opened);
    EXPECT_TRUE(opened) << CPLGetLastErrorMsg();
    return features;
}

// A KML file written by GDAL's `driver`: a line of the first points and a
// polygon of the second, in longitude, latitude and altitude.
bool writeWithOgr(const QString& path, const char* driver,
                  const std::vector<std::vector<Point3d>>& lineAndRing) {
    GDALAllRegister();
    GDALDriverH kml = GDALGetDriverByName(driver);
    if (!kml) {
        return false;
    }
    GDALDatasetH dataset =
        GDALCreate(kml, QFile::encodeName(path).constData(), 0, 0, 0, GDT_Unknown, nullptr);
    OGRSpatialReferenceH wgs84 = OSRNewSpatialReference(SRS_WKT_WGS84_LAT_LONG);
    OSRSetAxisMappingStrategy(wgs84, OAMS_TRADITIONAL_GIS_ORDER);
    OGRLayerH layer =
        dataset ? GDALDatasetCreateLayer(dataset, "shapes", wgs84, wkbUnknown, nullptr) : nullptr;
    bool written = layer != nullptr;
    for (size_t g = 0; written && g < lineAndRing.size(); ++g) {
        OGRGeometryH line = OGR_G_CreateGeometry(g == 0 ? wkbLineString25D : wkbLinearRing);
        for (const Point3d& p : lineAndRing[g]) {
            OGR_G_AddPoint(line, p.x, p.y, p.z);
        }
        OGRGeometryH geometry = line;
        if (g == 1) {
            geometry = OGR_G_CreateGeometry(wkbPolygon25D);
            OGR_G_AddGeometryDirectly(geometry, line);
        }
        OGRFeatureH feature = OGR_F_Create(OGR_L_GetLayerDefn(layer));
        OGR_F_SetGeometryDirectly(feature, geometry);
        written = OGR_L_CreateFeature(layer, feature) == OGRERR_NONE;
        OGR_F_Destroy(feature);
    }
    OSRRelease(wgs84);
    if (dataset) {
        GDALClose(dataset);
    }
    return written;
}

// The airport shape of fillAirport, saved as KML.
class SavedAirport : public ::testing::Test {
  protected:
    void SetUp() override {
        fillAirport(shape);
        ASSERT_TRUE(shape.saveKml(path));
    }

    ScratchDir dir{"kml_XXXXXX"};
    Shape shape;
    const QString path = dir.path("airport.kml");
};
}  // namespace

TEST_F(SavedAirport, DocumentLayout) {
    QDomDocument document;
    const QDomElement kml = loadedRoot(path, document);
    ASSERT_TRUE(document.firstChild().isProcessingInstruction());
    EXPECT_EQ(ScratchDir::read(path).left(38), R"(<?xml version="1.0" encoding="UTF-8"?>)");
    EXPECT_TRUE(ScratchDir::read(path).contains(kCyrillic.toUtf8()));
    EXPECT_EQ(kml.tagName(), "kml");
    EXPECT_EQ(kml.attribute("xmlns"), "http://www.opengis.net/kml/2.2");
    const QDomElement body = kml.firstChildElement();
    EXPECT_EQ(childTags(body), QStringList({"name", "Style", "Style", "Style", "Style", "Style",
                                            "Style", "Placemark", "Placemark", "Placemark"}));
    EXPECT_EQ(body.firstChildElement("name").text(), "Airport");

    const struct {
        const char* id;
        const char* line;
        const char* poly;
    } styles[] = {
        {"runway", "00000000", "80ff0000"},     {"rout", "ff00ffff", "00000000"},
        {"object", "ffff0000", "80ff0000"},     {"parking", "ff0000ff", "8000ff00"},
        {"white_fill", "ffffffff", "80ffffff"}, {"TCH", "ffff00ff", "80ffff00"},
    };
    QDomElement style = body.firstChildElement("Style");
    for (const auto& s : styles) {
        EXPECT_EQ(style.attribute("id"), s.id);
        EXPECT_EQ(style.firstChildElement("LineStyle").text(), s.line) << s.id;
        EXPECT_EQ(style.firstChildElement("PolyStyle").text(), s.poly) << s.id;
        style = style.nextSiblingElement("Style");
    }

    const struct {
        QString name;
        const char* style;  // "" for none
        QStringList path;   // from the placemark to "coordinates"
        const char* coordinates;
    } placemarks[] = {
        {"line",
         "#runway",
         {"LineString", "coordinates"},
         "37.50000000,55.75000000,0.00000000 -73.50000000,40.25000000,10.00000000 "},
        {"ring",
         "",
         {"LineString", "coordinates"},
         "1.00000000,2.00000000,3.00000000 4.00000000,5.00000000,6.00000000 "
         "7.00000000,8.00000000,9.00000000 1.00000000,2.00000000,3.00000000 "},
        {kCyrillic,
         "#object",
         {"Polygon", "outerBoundaryIs", "LinearRing", "coordinates"},
         "0.00000000,0.00000000,0.00000000 1.00000000,0.00000000,0.00000000 "
         "1.00000000,1.00000000,0.00000000 0.00000000,0.00000000,0.00000000 "},
    };
    QDomElement placemark = body.firstChildElement("Placemark");
    for (const auto& p : placemarks) {
        const QString what = p.name;
        EXPECT_EQ(placemark.firstChildElement("name").text(), p.name);
        const QDomElement url = placemark.firstChildElement("styleUrl");
        EXPECT_EQ(url.isNull() ? QString() : url.text(), QString(p.style)) << qPrintable(what);
        QDomElement at = placemark;
        for (const QString& tag : p.path) {
            at = at.firstChildElement(tag);
        }
        ASSERT_FALSE(at.isNull()) << qPrintable(what);
        EXPECT_EQ(at.text(), p.coordinates) << qPrintable(what);
        placemark = placemark.nextSiblingElement("Placemark");
    }
}

TEST(ShapeKml, StyleIsTheFirstSetBit) {
    const struct {
        int flags;
        const char* url;  // "" for no styleUrl
    } cases[] = {
        {0, ""},
        {Flag::Fixed | Flag::Selected, ""},
        {Flag::KmlRunway | Flag::KmlObject, "#runway"},
        {Flag::KmlRout | Flag::KmlParking, "#rout"},
        {Flag::KmlObject, "#object"},
        {Flag::KmlParking, "#parking"},
    };
    for (const auto& c : cases) {
        QDomDocument document;
        const QDomElement url = kmlSpline("s", {{0, 0, 0}, {1, 1, 0}}, c.flags)
                                    ->toKmlPlacemark(document)
                                    .firstChildElement("styleUrl");
        EXPECT_EQ(url.isNull() ? QString() : url.text(), QString(c.url)) << c.flags;
    }
}

TEST(ShapeKml, CoordinatesTexts) {
    const struct {
        const char* what;
        const char* text;
        std::vector<std::vector<Point3d>> splines;
        bool closed = false;
    } cases[] = {
        {"two tuples", "30.1,59.9,0 30.2,59.8,0", {{{30.1, 59.9, 0}, {30.2, 59.8, 0}}}},
        {"two numbers per tuple", "30.1,59.9 30.2,59.8", {}},
        {"one tuple", "-73.5,40.25,10", {}},
        {"negative longitudes",
         "-73.5,40.25,10 -0.5,-1,-2",
         {{{-73.5, 40.25, 10}, {-0.5, -1, -2}}}},
        {"no blanks", "1,2,3,4,5,6", {{{1, 2, 3}, {4, 5, 6}}}},
        {"CR LF and tabs", "\r\n\t1.5,2.,3\r\n4,5,6\r\n", {{{1.5, 2, 3}, {4, 5, 6}}}},
        {"exponents", "30,60,1e-5 31,61,2", {{{30, 60, 1e-5}, {31, 61, 2}}}},
        {"exponents everywhere",
         "-1e-05,1.2e-05,0 2.5e2,1E-05,-3E+2",
         {{{-1e-5, 1.2e-5, 0}, {250, 1e-5, -300}}}},
        {"fractions without digits before or after the point",
         ".5,-.25,0 1.,2.e1,3",
         {{{0.5, -0.25, 0}, {1, 20, 3}}}},
        {"plus signs", "+1,2,3 4,+5,6 7,8,+9", {{{1, 2, 3}, {4, 5, 6}, {7, 8, 9}}}},
        {"an exponent without digits breaks its tuple",
         "1e,2,3 4,5,6 7,8,9",
         {{{4, 5, 6}, {7, 8, 9}}}},
        // A number beyond the double range is no place: its tuple is skipped
        // like any text that is not a tuple, never read as 0.
        {"overflowing digits skip their tuple",
         "1,2,3 4,5,"
         "9999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "9999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "9999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         "9999999999999999999999999999999999999999999999999999999999999999999999999999999999"
         " 7,8,9",
         {{{1, 2, 3}, {7, 8, 9}}}},
        {"an overflowing exponent skips its tuple",
         "1,2,3 4e400,5,6 7,8,9",
         {{{1, 2, 3}, {7, 8, 9}}}},
        {"nan and inf are no numbers", "1,2,3 nan,5,6 4,inf,6 7,8,9", {{{1, 2, 3}, {7, 8, 9}}}},
        {"coincident points kept", "1,2,3 1,2,3", {{{1, 2, 3}, {1, 2, 3}}}},
        {"a closing tuple closes the ring",
         "0,0,0 1,0,0 1,1,0 0,0,0",
         {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}},
         true},
        {"three tuples back to the start are a line",
         "0,0,0 1,0,0 0,0,0",
         {{{0, 0, 0}, {1, 0, 0}, {0, 0, 0}}}},
        {"a line ending elsewhere stays open",
         "0,0,0 1,0,0 1,1,0 0,1,0",
         {{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}}}},
    };
    for (const auto& c : cases) {
        QDomDocument document;
        ASSERT_TRUE(
            document.setContent(QString("<kml><coordinates>%1</coordinates></kml>").arg(c.text)))
            << c.what;
        Shape shape;
        shape.readKmlCoordinates(document);
        ASSERT_EQ(size_t(shape.count()), c.splines.size()) << c.what;
        for (size_t i = 0; i < c.splines.size(); ++i) {
            expectPoints(*shape.spline(int(i)), c.splines[i], c.what);
            EXPECT_EQ(shape.spline(int(i))->Closed, c.closed) << c.what;
        }
    }
}

TEST(ShapeKml, LoadsCoordinatesAtAnyDepthInDocumentOrder) {
    ScratchDir dir("kml_load_XXXXXX");
    const QString path = dir.write("hand.kml", R"(<?xml version="1.0" encoding="UTF-8"?>
<kml xmlns="http://www.opengis.net/kml/2.2"><Document><Folder><Placemark>
<MultiGeometry><LineString><coordinates>1,1,0 2,2,0</coordinates></LineString>
<Polygon><outerBoundaryIs><LinearRing><coordinates>
  3,3,0
  4,4,0
  5,5,0
</coordinates></LinearRing></outerBoundaryIs>
<innerBoundaryIs><LinearRing><coordinates>6,6,0</coordinates></LinearRing></innerBoundaryIs>
</Polygon></MultiGeometry></Placemark></Folder>
<Placemark><Point><coordinates>7,7,0</coordinates></Point></Placemark>
<Placemark><LineString><coordinates>8,8,8 9,9,9</coordinates></LineString></Placemark>
</Document></kml>)");
    Shape shape;
    shape.addSpline(kmlSpline("kept", {{0, 0, 0}, {0, 1, 0}}));
    ASSERT_TRUE(shape.loadKml(path));
    ASSERT_EQ(shape.count(), 4);
    EXPECT_EQ(shape.spline(0)->Name, "kept");
    expectPoints(*shape.spline(1), {{1, 1, 0}, {2, 2, 0}}, "line");
    expectPoints(*shape.spline(2), {{3, 3, 0}, {4, 4, 0}, {5, 5, 0}}, "ring");
    expectPoints(*shape.spline(3), {{8, 8, 8}, {9, 9, 9}}, "last");

    // Plain splines of corner knots.
    const Spline& s = *shape.spline(3);
    EXPECT_EQ(s.Name, "Spline");
    EXPECT_EQ(s.thickness, -1.0);
    EXPECT_EQ(s.line_color, QColor(Qt::black));
    EXPECT_EQ(s.fill_color, QColor(160, 160, 164));
    EXPECT_FALSE(s.Closed);
    EXPECT_FALSE(s.filled);
    EXPECT_EQ(s.owner(), &shape);
    for (int i = 0; i < s.count(); ++i) {
        EXPECT_EQ(s.knot(i).type, Knot::Corner);
        EXPECT_EQ(s.knot(i).flags, 0);
        expectSame(s.knot(i).inVec, s.knotPoint(i));
        expectSame(s.knot(i).outVec, s.knotPoint(i));
    }

    Shape untouched;
    EXPECT_FALSE(untouched.loadKml(dir.path("missing.kml")));
    EXPECT_FALSE(untouched.loadKml(dir.write("bad.kml", "<kml><coordinates>1,2,3 4,5,6</kml>")));
    EXPECT_TRUE(untouched.isEmpty());
}

TEST_F(SavedAirport, ReadingBackWhatWasWritten) {
    Shape back;
    ASSERT_TRUE(back.loadKml(path));
    ASSERT_EQ(back.count(), 3);
    expectPoints(*back.spline(0), points(*shape.spline(0)), "line");
    EXPECT_FALSE(back.spline(0)->Closed);
    // Both closed forms come back closed, with their knots and no more.
    for (int i : {1, 2}) {
        expectPoints(*back.spline(i), points(*shape.spline(i)), "closed");
        EXPECT_TRUE(back.spline(i)->Closed) << i;
    }
}

TEST_F(SavedAirport, GdalReadsOneFeaturePerPlacemark) {
    const std::vector<OgrFeature> features = readWithOgr(path);
    QStringList names;
    QStringList geometries;
    for (const OgrFeature& f : features) {
        names << f.name;
        geometries << f.geometry;
    }
    EXPECT_EQ(names, QStringList({"line", "ring", kCyrillic}));
    EXPECT_EQ(geometries, QStringList({"LINESTRING", "LINESTRING", "POLYGON"}));
}

TEST_F(SavedAirport, RingsAreValidPolygonsWhereUnclosedRingsAreRefused) {
    // GDAL's strict reading turns a ring that does not end at its start into
    // an empty polygon.
    CPLSetConfigOption("OGR_GEOMETRY_ACCEPT_UNCLOSED_RING", "NO");
    for (const char* driver : kKmlDrivers) {
        SCOPED_TRACE(driver);
        const std::vector<OgrFeature> features = readWithOgr(path, driver);
        ASSERT_EQ(features.size(), 3u);
        const OgrFeature& polygon = features[2];
        EXPECT_EQ(polygon.geometry, "POLYGON");
        EXPECT_FALSE(polygon.empty);
        EXPECT_TRUE(polygon.valid);
        EXPECT_EQ(polygon.points.size(), 4u) << "three knots and the first again";
    }
    CPLSetConfigOption("OGR_GEOMETRY_ACCEPT_UNCLOSED_RING", nullptr);
}

TEST(ShapeKml, ReadsWhatGdalWrites) {
    ScratchDir dir("kml_gdal_XXXXXX");
    // GDAL writes small numbers with exponents and closes rings.
    const std::vector<Point3d> line = {{-1e-05, 1.2e-05, 0}, {2.5e-07, -3e-08, 1e-05}};
    const std::vector<Point3d> ring = {{10, 50, 0}, {11, 50, 0}, {11, 51, 5}, {10, 50, 0}};
    for (const char* driver : kKmlDrivers) {
        SCOPED_TRACE(driver);
        const QString path = dir.path(QLatin1String(driver) + QLatin1String(".kml"));
        ASSERT_TRUE(writeWithOgr(path, driver, {line, ring}));
        ASSERT_TRUE(ScratchDir::read(path).toLower().contains("e-05"))
            << "the file must show exponents";

        Shape shape;
        ASSERT_TRUE(shape.loadKml(path));
        ASSERT_EQ(shape.count(), 2);
        const Spline& readLine = *shape.spline(0);
        ASSERT_EQ(readLine.count(), 2);
        EXPECT_FALSE(readLine.Closed);
        for (int i = 0; i < 2; ++i) {
            EXPECT_DOUBLE_EQ(readLine.knotPoint(i).x, line[i].x) << i;
            EXPECT_DOUBLE_EQ(readLine.knotPoint(i).y, line[i].y) << i;
            EXPECT_DOUBLE_EQ(readLine.knotPoint(i).z, line[i].z) << i;
        }
        expectPoints(*shape.spline(1), {ring[0], ring[1], ring[2]}, "ring");
        EXPECT_TRUE(shape.spline(1)->Closed);
    }
}

TEST(ShapeKml, NamesWithCharactersXmlCannotCarryStillGiveAReadableFile) {
    ScratchDir dir("kml_names_XXXXXX");
    const QString name = QStringLiteral("Gate") + QChar(0x1) + QStringLiteral(" 5") + QChar(0xB);
    const QString written = QStringLiteral("Gate") + QChar(QChar::ReplacementCharacter) +
                            QStringLiteral(" 5") + QChar(QChar::ReplacementCharacter);
    Shape shape;
    shape.Name = name;
    shape.addSpline(kmlSpline(name, {{0, 0, 0}, {1, 1, 0}}));
    const QString path = dir.path("names.kml");
    ASSERT_TRUE(shape.saveKml(path));

    QXmlStreamReader strict(ScratchDir::read(path));
    while (!strict.atEnd()) {
        strict.readNext();
    }
    EXPECT_FALSE(strict.hasError()) << qPrintable(strict.errorString());
    const std::vector<OgrFeature> features = readWithOgr(path);
    ASSERT_EQ(features.size(), 1u);
    EXPECT_EQ(features[0].name, written);
    Shape back;
    ASSERT_TRUE(back.loadKml(path));
    EXPECT_EQ(back.count(), 1);
}

// A Shape of twelve splines, one with a knot point that is not finite, is
// not written at all: no file, where "nan" in one placemark would have read
// back as fewer splines without a word. Removed splines do not count.
TEST(ShapeKml, AKnotPointThatIsNotFiniteWritesNoFile) {
    ScratchDir dir("kml_nan_XXXXXX");
    for (const double bad :
         {std::numeric_limits<double>::quiet_NaN(), std::numeric_limits<double>::infinity()}) {
        Shape shape;
        for (int i = 0; i < 12; ++i)
            shape.addSpline(kmlSpline("s", {{30.0 + i, 60, 0}, {30.5 + i, 60, 0}}));
        shape.spline(7)->knot(1).point.z = bad;
        const QString path = dir.path("twelve.kml");
        EXPECT_FALSE(shape.saveKml(path));
        EXPECT_FALSE(QFileInfo::exists(path));
        shape.spline(7)->addFlags(Flag::Removed);
        ASSERT_TRUE(shape.saveKml(path));
        Shape back;
        ASSERT_TRUE(back.loadKml(path));
        EXPECT_EQ(back.count(), 11);
        QFile::remove(path);
    }
}
