// Shapefile sets: what the export writes (read back through shapelib and
// GDAL), what the import makes of files written here through shapelib, and
// how both handle files that cannot be opened, written or read.
#include <gtest/gtest.h>

#include <gdal.h>
#include <ogr_api.h>

#include <QDir>
#include <limits>
#include <set>
#include <string>

#include "geometry/formats/shapefile_io.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "tests/geometry/spline_fixtures.h"
#include "tests/scratch_dir.h"

using namespace spline_test;

namespace {
// `filled` matters to the export: a closed, filled spline becomes a polygon, and a closed,
// unfilled one a line.
std::unique_ptr<Spline> owned(Spline s, bool filled = false) {
    auto spline = std::make_unique<Spline>(std::move(s));
    spline->filled = filled;
    return spline;
}

// A Shape of every kind of spline the export tells apart, in this order: a
// filled square with heights (polygon), an open line of three knots, an
// unfilled closed triangle (line), a removed line, and a one-knot spline.
void fillMixed(Shape& shape) {
    // The heights 1 to 4 differ, so a test can tell which knot a vertex came from. Tests reach
    // these splines by index, so their order must stay.
    shape.addSpline(owned(polyline({{0, 0, 1}, {4, 0, 2}, {4, 4, 3}, {0, 4, 4}}, true), true));
    shape.addSpline(owned(polyline({{0, 0, 0}, {1, 1, 0}, {2, 0, 0}})));
    shape.addSpline(owned(polyline({{5, 5, 0}, {6, 5, 0}, {6, 6, 0}}, true)));
    auto removed = owned(polyline({{7, 7, 0}, {8, 8, 0}}));
    removed->addFlags(Flag::Removed);
    shape.addSpline(std::move(removed));
}

// `vertexCounts` and `records` run in step, one entry per record. The type stays -1 if the file
// could not be opened.
struct ShpContents {
    int type = -1;
    std::vector<int> vertexCounts;
    std::vector<ShpObject> records;
};

ShpContents readShp(const QString& path) {
    ShpContents contents;
    const ShpFile shp(SHPOpen(shapelibPath(path), "rb"));
    if (!shp) {
        return contents;
    }
    int count = 0;
    SHPGetInfo(shp.get(), &count, &contents.type, nullptr, nullptr);
    for (int i = 0; i < count; ++i) {
        // SHPReadObject allocates an object of its own for each record, so the records remain
        // usable after the file handle is closed on return.
        contents.records.emplace_back(SHPReadObject(shp.get(), i));
        contents.vertexCounts.push_back(contents.records.back()->nVertices);
    }
    return contents;
}

// A record written by the tests: vertices, with parts starting at the given
// vertex indices.
struct Record {
    // The default is a single part. Starts of {0, 2} over four vertices would make two parts,
    // vertices 0 and 1, then 2 and 3.
    std::vector<Point3d> vertices;
    std::vector<int> partStarts = {0};
};

// Writes a shapefile of `type` with the records, and a .dbf of `dbfRecords`
// records unless that is negative.
QString writeShapefile(const ScratchDir& dir, const char* name, int type,
                       const std::vector<Record>& records, int dbfRecords) {
    const QString path = dir.path(QLatin1String(name) + QLatin1String(".shp"));
    const ShpFile shp(SHPCreate(shapelibPath(path), type));
    for (const Record& r : records) {
        // shapelib takes the coordinates as separate arrays, so the points are split up. Null part
        // types make each part a ring, and the null at the end leaves out measures.
        std::vector<double> x, y, z;
        for (const Point3d& p : r.vertices) {
            x.push_back(p.x);
            y.push_back(p.y);
            z.push_back(p.z);
        }
        const ShpObject object(SHPCreateObject(
            type, -1, static_cast<int>(r.partStarts.size()), r.partStarts.data(), nullptr,
            static_cast<int>(x.size()), x.data(), y.data(), z.data(), nullptr));
        // An index of -1 appends the object as a new record.
        SHPWriteObject(shp.get(), -1, object.get());
    }
    // The number of table rows is independent of the number of shapes, which lets a test build a
    // table that does not match its .shp.
    if (dbfRecords >= 0) {
        // Taking off 4 characters removes ".shp", so the table gets the same base name.
        const DbfFile dbf(DBFCreate(shapelibPath(path.left(path.size() - 4) + ".dbf")));
        DBFAddField(dbf.get(), "ID", FTInteger, 5, 0);
        for (int i = 0; i < dbfRecords; ++i) {
            DBFWriteIntegerAttribute(dbf.get(), i, 0, i);
        }
    }
    return path;
}

// Five vertices for four corners: the first is repeated to close the ring, which runs clockwise.
// The heights start at 5, the value expected where z is read.
const std::vector<Point3d> kRing = {{0, 0, 5}, {0, 1, 6}, {1, 1, 7}, {1, 0, 8}, {0, 0, 5}};
}  // namespace

TEST(Shapefile, ExportSplitsPolygonsAndLines) {
    ScratchDir dir("shapefile_XXXXXX");
    Shape shape;
    fillMixed(shape);
    // Only the shapefile reader puts one-knot splines into a Shape; the
    // export must pass over them.
    const QString oneKnot = writeShapefile(dir, "one", SHPT_ARCZ, {{{{9, 9, 9}}}}, -1);
    ASSERT_TRUE(shape.loadShapefile(oneKnot));
    ASSERT_EQ(shape.count(), 5);
    ASSERT_EQ(shape.spline(4)->count(), 1);

    // The base name stops at the first dot.
    ASSERT_TRUE(shape.saveShapefiles(dir.path("apron.v2.shp")));

    const ShpContents polygons = readShp(dir.path("apron_p.shp"));
    EXPECT_EQ(polygons.type, SHPT_POLYGONZ);
    // The four knots give five vertices, since the ring ends on its first point.
    ASSERT_EQ(polygons.vertexCounts, std::vector<int>{5});
    const SHPObject& square = *polygons.records[0];
    EXPECT_EQ(square.nParts, 1);
    EXPECT_EQ(square.panPartType[0], SHPP_RING);
    EXPECT_EQ(square.bMeasureIsUsed, 0);
    EXPECT_EQ(square.padfX[4], 0);
    EXPECT_EQ(square.padfY[4], 0);
    EXPECT_EQ(square.padfZ[4], 1) << "first point repeated, heights as stored";
    // The ring is written clockwise, as knots 0, 3, 2, 1, 0 with heights 1, 4, 3, 2, 1. Vertex 2
    // is the same corner in either direction.
    EXPECT_EQ(square.padfZ[2], 3);
    EXPECT_EQ(square.dfZMax, 4);

    const ShpContents lines = readShp(dir.path("apron_l.shp"));
    EXPECT_EQ(lines.type, SHPT_ARCZ);
    // The open line gives 3 vertices and the triangle 3 + 1 = 4. The removed line and the one-knot
    // spline leave no record.
    EXPECT_EQ(lines.vertexCounts, (std::vector<int>{3, 4})) << "unfilled closed spline repeats";
    EXPECT_EQ(lines.records[1]->padfX[3], 5);

    for (const char* name : {"apron_p.dbf", "apron_l.dbf"}) {
        SCOPED_TRACE(name);
        const DbfFile dbf(DBFOpen(shapelibPath(dir.path(name)), "rb"));
        ASSERT_TRUE(dbf);
        ASSERT_EQ(DBFGetFieldCount(dbf.get()), 1) << "the field is added once";
        // A field name has at most 11 characters, and the terminator makes 12.
        char field[12] = {};
        int width = 0;
        int decimals = 0;
        EXPECT_EQ(DBFGetFieldInfo(dbf.get(), 0, field, &width, &decimals), FTDouble);
        EXPECT_STREQ(field, "Z");
        EXPECT_EQ(width, 7);
        EXPECT_EQ(decimals, 3);
        const int records = DBFGetRecordCount(dbf.get());
        // The table needs one row per shape: one for the square, two for the lines.
        EXPECT_EQ(records, std::string(name) == "apron_p.dbf" ? 1 : 2);
        for (int i = 0; i < records; ++i) {
            EXPECT_EQ(DBFReadDoubleAttribute(dbf.get(), i, 0), 0.0);
            // Reading a null field as a number also gives 0, so this check shows that the zero was
            // really written.
            EXPECT_FALSE(DBFIsAttributeNULL(dbf.get(), i, 0));
        }
    }
}

TEST(Shapefile, TableWithoutRecordsHasNoField) {
    ScratchDir dir("shapefile_XXXXXX");
    Shape shape;
    shape.addSpline(owned(polyline({{0, 0, 0}, {1, 1, 0}})));
    ASSERT_TRUE(shape.saveShapefiles(dir.path("open.shp")));
    // With no filled, closed spline the polygon set is still created, just without records.
    EXPECT_TRUE(readShp(dir.path("open_p.shp")).vertexCounts.empty());
    const DbfFile dbf(DBFOpen(shapelibPath(dir.path("open_p.dbf")), "rb"));
    ASSERT_TRUE(dbf);
    EXPECT_EQ(DBFGetFieldCount(dbf.get()), 0);
    EXPECT_EQ(DBFGetRecordCount(dbf.get()), 0);
}

TEST(Shapefile, GdalReadsTheExport) {
    ScratchDir dir("shapefile_XXXXXX");
    Shape shape;
    fillMixed(shape);
    ASSERT_TRUE(shape.saveShapefiles(dir.path("gis.shp")));
    // GDAL has to register its drivers before GDALOpenEx can recognise a shapefile.
    GDALAllRegister();
    const struct {
        const char* file;
        OGRwkbGeometryType type;
        std::vector<int> points;
    } rows[] = {
        {"gis_p.shp", wkbPolygon25D, {5}},
        {"gis_l.shp", wkbLineString25D, {3, 4}},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.file);
        GDALDatasetH data =
            GDALOpenEx(shapelibPath(dir.path(row.file)).constData(),
                       GDAL_OF_VECTOR | GDAL_OF_READONLY, nullptr, nullptr, nullptr);
        ASSERT_NE(data, nullptr);
        OGRLayerH layer = GDALDatasetGetLayer(data, 0);
        // The 25D types are the ones with heights, matching the POLYGONZ and ARCZ files.
        EXPECT_EQ(OGR_L_GetGeomType(layer), row.type);
        std::vector<int> points;
        OGR_L_ResetReading(layer);
        // The caller owns each feature and destroys it at the end of the loop; the geometry inside
        // is borrowed and must not be used after that.
        while (OGRFeatureH feature = OGR_L_GetNextFeature(layer)) {
            OGRGeometryH geometry = OGR_F_GetGeometryRef(feature);
            EXPECT_EQ(OGR_G_GetGeometryType(geometry), row.type);
            // A polygon keeps its points in its rings, so the outer ring, number 0, is counted
            // instead. A line string has no parts and is counted directly.
            if (OGR_G_GetGeometryCount(geometry) > 0) {
                geometry = OGR_G_GetGeometryRef(geometry, 0);
            }
            points.push_back(OGR_G_GetPointCount(geometry));
            EXPECT_EQ(OGR_F_GetFieldAsDouble(feature, OGR_F_GetFieldIndex(feature, "Z")), 0.0);
            OGR_F_Destroy(feature);
        }
        EXPECT_EQ(points, row.points);
        // The layer belongs to the dataset, so it may not be used after this call.
        GDALClose(data);
    }
}

TEST(Shapefile, OuterRingsAreClockwiseWhicheverWayTheKnotsRun) {
    ScratchDir dir("shapefile_XXXXXX");
    const std::vector<std::vector<Point3d>> outlines = {
        {{0, 0, 1}, {4, 0, 2}, {4, 4, 3}, {0, 4, 4}},  // counter-clockwise
        {{0, 0, 0}, {0, 3, 0}, {2, 0, 0}},             // clockwise
        {{10, 10, 0}, {12, 10, 0}, {11, 11, 0}},       // counter-clockwise
    };
    Shape shape;
    for (const auto& outline : outlines) {
        auto spline = owned(Spline(), true);
        for (const Point3d& p : outline) {
            spline->addPoint(p);
        }
        spline->Closed = true;
        shape.addSpline(std::move(spline));
    }
    ASSERT_TRUE(shape.saveShapefiles(dir.path("wound.shp")));

    const ShpContents polygons = readShp(dir.path("wound_p.shp"));
    ASSERT_EQ(polygons.records.size(), outlines.size());
    for (size_t r = 0; r < outlines.size(); ++r) {
        SCOPED_TRACE(r);
        SHPObject& ring = *polygons.records[r];
        // Twice the signed area by the shoelace formula: negative clockwise.
        double twiceArea = 0;
        // The ring repeats its first vertex, so stopping one short of the end already covers the
        // closing edge. The 4 by 4 square, turned clockwise, sums to -32.
        for (int i = 0; i + 1 < ring.nVertices; ++i) {
            twiceArea += ring.padfX[i] * ring.padfY[i + 1] - ring.padfX[i + 1] * ring.padfY[i];
        }
        EXPECT_LT(twiceArea, 0);
        EXPECT_EQ(ring.nVertices, int(outlines[r].size()) + 1);
        // SHPRewindObject would reverse a wrongly wound ring in place and return 1; 0 means the
        // direction was already right.
        EXPECT_EQ(SHPRewindObject(nullptr, &ring), 0) << "shapelib finds nothing to turn";
    }
}

TEST(Shapefile, RoundTripKeepsPointsAndHeights) {
    ScratchDir dir("shapefile_XXXXXX");
    Shape shape;
    fillMixed(shape);
    // The path has no suffix here, and the sets are still named trip_p and trip_l.
    ASSERT_TRUE(shape.saveShapefiles(dir.path("trip")));

    const Shape polygons(dir.path("trip_p.shp"));
    ASSERT_EQ(polygons.count(), 1);
    const Spline& square = *polygons.spline(0);
    EXPECT_TRUE(square.Closed);
    // The original square was filled; the shapefile does not carry that over, so the import gives
    // an unfilled spline.
    EXPECT_FALSE(square.filled);
    ASSERT_EQ(square.count(), 4);
    // The same ring from the same start, walked clockwise as the format wants.
    for (int i = 0; i < 4; ++i) {
        // (4 - i) % 4 maps 0, 1, 2, 3 to 0, 3, 2, 1: the start stays and the others are walked
        // backwards.
        expectSame(square.knotPoint(i), shape.spline(0)->knotPoint((4 - i) % 4));
        EXPECT_EQ(square.knot(i).type, Knot::Corner);
    }
    EXPECT_EQ(square.owner(), &polygons);
    EXPECT_EQ(square.thickness, -1.0);

    Shape lines;
    ASSERT_TRUE(lines.loadFile(dir.path("trip_l.shp")));
    ASSERT_EQ(lines.count(), 2);
    EXPECT_EQ(xs(*lines.spline(0)), (std::vector<double>{0, 1, 2}));
    // The closed triangle comes back as an open line of four knots, with the repeated first point
    // at x 5 kept as the last.
    EXPECT_EQ(xs(*lines.spline(1)), (std::vector<double>{5, 6, 6, 5}));
    EXPECT_FALSE(lines.spline(1)->Closed) << "a line set holds open lines";
}

TEST(Shapefile, ImportTakesEveryRecordKind) {
    ScratchDir dir("shapefile_XXXXXX");
    // `knots` and `closed` have one entry per spline kept, and a negative `dbfRecords` means no
    // table. The polygon reader drops the last vertex without comparing it to the first: the ring
    // of 5 gives 4 knots, and the unclosed one of 3 gives 2. In the last row the table counts 3,
    // the empty record included, though two splines remain.
    const struct {
        const char* name;
        int type;
        std::vector<Record> records;
        int dbfRecords;
        std::vector<int> knots;
        std::vector<bool> closed;
        double zOfFirst;
    } rows[] = {
        {"polygon", SHPT_POLYGON, {{kRing}}, 1, {4}, {true}, 0},
        {"polygonZ without table", SHPT_POLYGONZ, {{kRing}}, -1, {4}, {true}, 5},
        {"polygonZ with table", SHPT_POLYGONZ, {{kRing}}, 1, {4}, {true}, 5},
        {"polygonM", SHPT_POLYGONM, {{kRing}}, 1, {4}, {true}, 0},
        {"last vertex dropped unseen",
         SHPT_POLYGON,
         {{{{0, 0, 0}, {1, 0, 0}, {1, 1, 0}}}},
         1,
         {2},
         {true},
         0},
        {"one-vertex line kept", SHPT_ARCZ, {{{{3, 4, 5}}}}, 1, {1}, {false}, 5},
        {"parts joined",
         SHPT_ARCZ,
         {{{{0, 0, 1}, {1, 0, 1}, {5, 5, 1}, {6, 5, 1}}, {0, 2}}},
         -1,
         {4},
         {false},
         1},
        {"knotless records dropped",
         SHPT_ARCZ,
         {{{}}, {{{0, 0, 2}, {1, 0, 2}}}, {{{3, 3, 3}}}},
         3,
         {2, 1},
         {false, false},
         2},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        const QString path = writeShapefile(dir, row.name, row.type, row.records, row.dbfRecords);
        Shape shape;
        ASSERT_TRUE(shape.loadShapefile(path));
        std::vector<int> knots;
        std::vector<bool> closed;
        for (const Spline* s : shape) {
            knots.push_back(s->count());
            closed.push_back(s->Closed);
        }
        EXPECT_EQ(knots, row.knots);
        EXPECT_EQ(closed, row.closed);
        // Polygon types without z give a height of 0 even though the test passes heights to
        // shapelib.
        EXPECT_EQ(shape.spline(0)->firstPoint().z, row.zOfFirst);
    }
}

namespace {
// File hooks that note every opening and refuse writing, as a write-protected
// file would; and that fail the record writes of a shapefile when asked.
struct HookLog {
    // shapelib's hooks are plain function pointers without a context argument, so what they note
    // is kept in one global. Access modes are listed in the order of opening.
    std::vector<std::string> modes;
    std::set<SAFile> shapefiles;
    bool failRecords = false;
} hookLog;

SAFile openNoted(const char* name, const char* access) {
    // The mode is noted before a refusal, so an attempt to write is recorded even though it gets
    // no file.
    hookLog.modes.push_back(access);
    const std::string mode(access);
    // Any of w, a or + in the mode allows writing, so "r+b" is refused as well. With failRecords
    // set, files do open for writing, so that the failure comes later, at a record.
    if (mode.find_first_of("wa+") != std::string::npos && !hookLog.failRecords) {
        return nullptr;
    }
    SAHooks plain = plainFileHooks();
    SAFile file = plain.FOpen(name, access);
    if (file && QByteArray(name).endsWith(".shp")) {
        // Only .shp handles are remembered; writes to the .shx and .dbf go through as usual.
        hookLog.shapefiles.insert(file);
    }
    return file;
}

SAOffset writeFailing(void* p, SAOffset size, SAOffset count, SAFile file) {
    // Headers are 100 bytes; anything else written to a .shp is a record.
    if (hookLog.failRecords && hookLog.shapefiles.count(file) && size * count != 100) {
        // Like fwrite, the hook returns the number of items written, so 0 reports a failure.
        return 0;
    }
    return plainFileHooks().FWrite(p, size, count, file);
}

SAHooks notingHooks() {
    // Clears what an earlier test left behind. This also resets failRecords, so a test must set it
    // after calling this function.
    hookLog = HookLog();
    SAHooks hooks = plainFileHooks();
    hooks.FOpen = openNoted;
    hooks.FWrite = writeFailing;
    return hooks;
}
}  // namespace

TEST(Shapefile, ImportOpensEveryFileReadOnly) {
    ScratchDir dir("shapefile_XXXXXX");
    // The files are written with the ordinary hooks, and the noting ones come in only for the
    // reading.
    const QString path = writeShapefile(dir, "locked", SHPT_ARCZ, {{{{0, 0, 0}, {1, 1, 1}}}}, 1);
    std::vector<std::unique_ptr<Spline>> splines;
    ASSERT_TRUE(readShapefileSplines(path, notingHooks(), splines));
    EXPECT_EQ(splines.size(), 1u);
    EXPECT_GE(hookLog.modes.size(), 3u) << ".shp, .shx and .dbf opened";
    for (const std::string& mode : hookLog.modes) {
        EXPECT_EQ(mode.find_first_of("wa+"), std::string::npos) << mode;
    }
}

TEST(Shapefile, ImportFailuresLeaveTheShapeUnchanged) {
    ScratchDir dir("shapefile_XXXXXX");
    const std::vector<Record> two = {{{{0, 0, 0}, {1, 0, 0}}}, {{{2, 0, 0}, {3, 0, 0}}}};
    const QString corrupt = writeShapefile(dir, "corrupt", SHPT_ARCZ, two, 2);
    {
        // The second record claims more points than the file holds.
        const ShpFile shp(SHPOpen(shapelibPath(corrupt), "rb"));
        // Skips, within the second record, the 8-byte record header, the 4-byte shape type, the
        // 32-byte bounding box and the 4-byte part count, which leads to the point count.
        const int offset = static_cast<int>(shp->panRecOffset[1]) + 8 + 4 + 32 + 4;
        QFile file(corrupt);
        ASSERT_TRUE(file.open(QIODevice::ReadWrite));
        file.seek(offset);
        // The count is little-endian, so these bytes read as 0x0fffffff, or 268435455 points.
        file.write(QByteArray("\xff\xff\xff\x0f", 4));
    }
    // A readable file without records counts as a failure too. The table with another count has 1
    // row for 2 shapes.
    const struct {
        const char* name;
        QString path;
    } rows[] = {
        {"missing", dir.path("missing.shp")},
        {"no records", writeShapefile(dir, "empty", SHPT_ARCZ, {}, 0)},
        {"table with another count", writeShapefile(dir, "counts", SHPT_ARCZ, two, 1)},
        {"corrupt record", corrupt},
        {"not a shapefile", dir.write("text.shp", "no shapes here")},
    };
    for (const auto& row : rows) {
        SCOPED_TRACE(row.name);
        Shape shape;
        shape.addSpline(owned(unitSquare()));
        EXPECT_FALSE(shape.loadShapefile(row.path));
        // In the corrupt file the first record is good, so the splines read before an error must
        // not reach the Shape.
        EXPECT_EQ(shape.count(), 1);
        EXPECT_EQ(Shape(row.path).count(), 0);
    }
    Shape borrowing(Shape::Holding::Borrows);
    // This file has two good records and a matching table, so what makes the load fail is that the
    // Shape borrows its splines instead of owning them.
    EXPECT_FALSE(borrowing.loadShapefile(writeShapefile(dir, "fine", SHPT_ARCZ, two, 2)));
}

TEST(Shapefile, ExportFailuresAreReported) {
    ScratchDir dir("shapefile_XXXXXX");
    Shape shape;
    fillMixed(shape);
    EXPECT_FALSE(shape.saveShapefiles(dir.path("no/such/folder/x.shp")));

    SAHooks hooks = notingHooks();
    // Set after notingHooks, which would otherwise clear it.
    hookLog.failRecords = true;
    EXPECT_FALSE(writeShapefileSets(shape, dir.path("full.shp"), hooks));
    // Shows that a .shp was opened through the hooks, so the export got beyond opening its files
    // before it failed.
    EXPECT_FALSE(hookLog.shapefiles.empty());

    Shape empty;
    // An empty Shape is no error: the sets are still created, and the table of the line set is
    // there to show it.
    EXPECT_TRUE(empty.saveShapefiles(dir.path("nothing.shp")));
    EXPECT_TRUE(QFile::exists(dir.path("nothing_l.dbf")));
}

// A knot point that is not finite makes the export write no file at all;
// a record holding one is corrupt to the import, which then leaves the Shape
// as it was rather than read it as 0.
TEST(Shapefile, CoordinatesThatAreNotFiniteAreNeitherWrittenNorRead) {
    ScratchDir dir("shapefile_XXXXXX");
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const double inf = std::numeric_limits<double>::infinity();
    for (const Point3d& bad : {Point3d(nan, 0, 0), Point3d(0, inf, 0), Point3d(0, 0, -inf)}) {
        Shape shape;
        fillMixed(shape);
        // The bad point is in the open line, so the polygon set alone would be fine. Finding no
        // files at all means the points are checked before the first file is created.
        shape.spline(1)->knot(2).point = bad;
        EXPECT_FALSE(shape.saveShapefiles(dir.path("bad.shp")));
        EXPECT_TRUE(QDir(dir.path(".")).entryList(QDir::Files).isEmpty());
    }
    const std::vector<Record> records = {{{{0, 0, 0}, {1, 0, 0}}}, {{{2, 0, 0}, {nan, 0, 0}}}};
    // The same records are tried with no table and with one of 2 rows, which matches their count,
    // so the table cannot be the cause of the refusal.
    for (int table : {-1, 2}) {
        SCOPED_TRACE(table < 0 ? "without a table" : "with a table");
        const QString path =
            writeShapefile(dir, table < 0 ? "nan_alone" : "nan_table", SHPT_ARCZ, records, table);
        Shape shape;
        shape.addSpline(owned(unitSquare()));
        EXPECT_FALSE(shape.loadShapefile(path));
        EXPECT_EQ(shape.count(), 1);
    }
    // Here x and y are good and just one height is infinite, which is enough to refuse the file.
    const std::vector<Record> heights = {{{{0, 0, 0}, {1, 0, inf}}}};
    Shape shape;
    EXPECT_FALSE(shape.loadShapefile(writeShapefile(dir, "inf_z", SHPT_ARCZ, heights, -1)));
    EXPECT_EQ(shape.count(), 0);
}
