#include <gtest/gtest.h>

#include <QImage>
#include <QtEndian>
#include <cmath>

#include "airport/airport.h"
#include "geodesy/rasters/dem_grid.h"
#include "geometry/math/angles.h"
#include "host/scene/bitmap_tex.h"
#include "host/scene/interface.h"
#include "host/scene/std_mat.h"
#include "host/scene/tri_object.h"
#include "host/script/exceptions.h"
#include "host/script/values.h"
#include "plugin/dem_terrain.h"
#include "tests/geodesy/rasters/gdal_fixtures.h"
#include "tests/plugin/primitive_call.h"
#include "tests/scratch_dir.h"

namespace {

// A grid of ncols x nrows samples 10, 11, ... row by row from the north-west
// corner at (37.0, 55.0), 0.001 degrees apart.
QString writeGrid(const ScratchDir& dir, int ncols, int nrows, const QString& base = "dem") {
    QByteArray data;
    for (int i = 0; i < ncols * nrows; ++i) {
        const qint16 sample = qToLittleEndian<qint16>(static_cast<qint16>(10 + i));
        data.append(reinterpret_cast<const char*>(&sample), 2);
    }
    dir.write(base + ".hdr", QStringLiteral("BYTEORDER I\nLAYOUT BIL\nNCOLS %1\nNROWS %2\n"
                                            "NBANDS 1\nNBITS 16\nXDIM 0.001\nYDIM 0.001\n"
                                            "ULXMAP 37.0\nULYMAP 55.0\n")
                                 .arg(ncols)
                                 .arg(nrows)
                                 .toLatin1());
    return dir.write(base + ".bil", data);
}

// A world file of the grid's pixels (one pixel per sample) with its size.
void writeWorldFile(const ScratchDir& dir, int width, int height) {
    dir.write("dem.blw", QStringLiteral("0.001\n0\n0\n-0.001\n37.0\n55.0\n%1\n%2\n1\n")
                             .arg(width)
                             .arg(height)
                             .toLatin1());
}

Value* text(const char* s) {
    return new String(fromUtf8(s));
}

Value* getDem(const QString& path, const char* lon, const char* lat) {
    return callPrimitive("GetDEM_uv", {new String(fromQString(path)), text(lon), text(lat)});
}

Mesh& meshOf(Value* result) {
    INode* node = result->to_node();
    return dynamic_cast<TriObject&>(*node->GetObjectRef()).mesh;
}

// The vertex of sample (c, r) about the origin (lon0, lat0), one inverse
// geodesic per sample in double precision.
Point3d expectedVertex(double lon0, double lat0, int c, int r, int ncols) {
    Airport airport;
    airport.setOrigin(GeoPosition(lon0, lat0, 0.0));
    return airport.geoToLocal(GeoPosition(37.0 + 0.001 * c, 55.0 - 0.001 * r, 10 + c + r * ncols));
}

// The mesh keeps floats: each coordinate is the nearest float to the exact
// one, give or take the last bits of the double (the azimuth's sine and
// cosine are not taken through the angle), so within half a float step.
void expectVertexAt(const Point3& got, const Point3d& exact, int index) {
    const auto tolerance = [](double v) { return std::fabs(v) * 0x1p-24 + 1e-9; };
    EXPECT_NEAR(got.x, exact.x, tolerance(exact.x)) << index;
    EXPECT_NEAR(got.y, exact.y, tolerance(exact.y)) << index;
    EXPECT_EQ(got.z, static_cast<float>(exact.z)) << index;
}

class DemTerrainTest : public ::testing::Test {
  protected:
    void SetUp() override { GetCOREInterface()->resetScene(); }
    void TearDown() override { GetCOREInterface()->resetScene(); }
    ScratchDir dir{"dem-XXXXXX"};
};

}  // namespace

TEST_F(DemTerrainTest, ThreeByTwoGridGivesTwoTrianglesPerCellAndGridUVs) {
    const QString path = writeGrid(dir, 3, 2);
    Value* result = getDem(path, "0", "0");
    Mesh& mesh = meshOf(result);
    ASSERT_EQ(mesh.getNumVerts(), 6);
    for (int i = 0; i < 6; ++i) {
        expectVertexAt(mesh.getVert(i), expectedVertex(37.0, 55.0, i % 3, i / 3, 3), i);
    }
    // The north-west sample is the origin; east is +x, south is -y.
    EXPECT_EQ(mesh.getVert(0), Point3(0.0f, 0.0f, 10.0f));
    EXPECT_GT(mesh.getVert(1).x, 60.0f);
    EXPECT_NEAR(mesh.getVert(1).y, 0.0f, 0.01f);
    EXPECT_LT(mesh.getVert(3).y, -110.0f);
    EXPECT_NEAR(mesh.getVert(3).x, 0.0f, 1e-6f);

    const std::uint32_t faces[4][3] = {{0, 3, 1}, {1, 3, 4}, {1, 4, 2}, {2, 4, 5}};
    ASSERT_EQ(mesh.getNumFaces(), 4);
    ASSERT_EQ(mesh.Map(1).tf.size(), 4u);
    for (int f = 0; f < 4; ++f) {
        for (int k = 0; k < 3; ++k) {
            EXPECT_EQ(mesh.faces[f].v[k], faces[f][k]) << f;
            EXPECT_EQ(mesh.tvFace(f).t[k], faces[f][k]) << f;
        }
        EXPECT_EQ(mesh.faces[f].flags & EDGE_ALL, EDGE_ALL);
        EXPECT_EQ(mesh.faces[f].smGroup, 1u);
        EXPECT_EQ(mesh.faces[f].getMatID(), 0);
    }
    const Point3 uvs[] = {{0, 1, 0.5f}, {0.5f, 1, 0.5f}, {1, 1, 0.5f},
                          {0, 0, 0.5f}, {0.5f, 0, 0.5f}, {1, 0, 0.5f}};
    ASSERT_EQ(mesh.getNumTVerts(), 6);
    for (int i = 0; i < 6; ++i)
        EXPECT_EQ(mesh.tVert(i), uvs[i]) << i;

    // No image: the host's default name and no material.
    INode* node = result->to_node();
    EXPECT_EQ(toUtf8(node->GetName()).rfind("Mesh", 0), 0u);
    EXPECT_EQ(node->GetMtl(), nullptr);
}

TEST_F(DemTerrainTest, ReferenceTextsPlaceTheLocalOrigin) {
    const QString path = writeGrid(dir, 3, 2);
    const struct {
        const char* lon;
        const char* lat;
        double lon0, lat0;
    } cases[] = {
        {"36.99", "55.005", 36.99, 55.005},
        {" 37.002abc", "54.999", 37.002, 54.999},  // read as atof reads, in the C locale
        {"0", "0", 37.0, 55.0},
        // Only both zero mean no reference: one zero is a reference on the
        // prime meridian or the equator.
        {"0", "55", 0.0, 55.0},
        {"37", "0", 37.0, 0.0},
    };
    for (const auto& c : cases) {
        Mesh& mesh = meshOf(getDem(path, c.lon, c.lat));
        for (int i = 0; i < 6; ++i)
            expectVertexAt(mesh.getVert(i), expectedVertex(c.lon0, c.lat0, i % 3, i / 3, 3), i);
    }
    // West and south of the grid: every vertex lies east and north.
    Mesh& mesh = meshOf(getDem(path, "36.99", "54.99"));
    for (const Point3& v : mesh.verts) {
        EXPECT_GT(v.x, 600.0f);
        EXPECT_GT(v.y, 900.0f);
    }
}

TEST_F(DemTerrainTest, ImageBesideTheWorldFileGivesANamedTexturedMaterial) {
    const QString path = writeGrid(dir, 3, 2);
    writeWorldFile(dir, 3, 2);
    QImage image(3, 2, QImage::Format_RGB32);
    image.fill(Qt::green);
    ASSERT_TRUE(image.save(dir.path("dem.png")));

    Value* result = getDem(path, "0", "0");
    INode* node = result->to_node();
    EXPECT_EQ(toUtf8(node->GetName()), "dem");
    auto* material = dynamic_cast<StdMat*>(node->GetMtl());
    ASSERT_NE(material, nullptr);
    EXPECT_EQ(toUtf8(material->GetName()), "dem");
    EXPECT_EQ(material->GetDiffuse(0), Color(0.5f, 1.0f, 0.5f));
    EXPECT_TRUE(material->MapEnabled(DIFFUSE_MAP));
    auto* texture = dynamic_cast<BitmapTex*>(material->GetSubTexmap(DIFFUSE_MAP));
    ASSERT_NE(texture, nullptr);
    EXPECT_EQ(toUtf8(texture->GetName()), "dem");
    EXPECT_EQ(toQString(texture->GetMapName()), dir.path("dem.png"));
    EXPECT_EQ(texture->GetAlphaSource(), ALPHA_NONE);
    EXPECT_EQ(texture->GetTheUVGen()->GetCoordMapping(), UVMAP_EXPLICIT);
    EXPECT_TRUE(GetCOREInterface()->timesPassed().count(0));

    // Texture coordinates from the image's georeference: pixel centres, so
    // the corner samples sit half a pixel inside the texture.
    Mesh& mesh = meshOf(result);
    EXPECT_NEAR(mesh.tVert(0).x, 1.0f / 6, 1e-5f);
    EXPECT_NEAR(mesh.tVert(0).y, 1.0f - 1.0f / 4, 1e-5f);
    EXPECT_NEAR(mesh.tVert(5).x, 5.0f / 6, 1e-5f);
    EXPECT_NEAR(mesh.tVert(5).y, 1.0f / 4, 1e-5f);
}

TEST_F(DemTerrainTest, GeoreferenceWithoutImageStillGivesTheTextureCoordinates) {
    const QString path = writeGrid(dir, 3, 2);
    // Pixels of the sample spacing, 6 x 4 of them: the grid covers the
    // image's north-west quarter, each sample at the centre of its pixel.
    writeWorldFile(dir, 6, 4);
    Value* result = getDem(path, "0", "0");
    Mesh& mesh = meshOf(result);
    ASSERT_EQ(mesh.getNumTVerts(), 6);
    for (int i = 0; i < 6; ++i) {
        const int c = i % 3, r = i / 3;
        const double u = (c + 0.5) / 6, v = 1 - (r + 0.5) / 4;
        EXPECT_EQ(mesh.tVert(i), Point3(static_cast<float>(u), static_cast<float>(v), 0.5f)) << i;
    }
    EXPECT_EQ(result->to_node()->GetMtl(), nullptr);
}

TEST_F(DemTerrainTest, SingleRowsAndColumnsHaveNoFacesAndFiniteUVs) {
    const struct {
        int ncols, nrows;
        Point3 lastUv;
    } cases[] = {{3, 1, {1, 1, 0.5f}}, {1, 3, {0, 0, 0.5f}}, {1, 1, {0, 1, 0.5f}}};
    for (const auto& c : cases) {
        ScratchDir caseDir("dem-line-XXXXXX");
        Mesh& mesh = meshOf(getDem(writeGrid(caseDir, c.ncols, c.nrows), "0", "0"));
        EXPECT_EQ(mesh.getNumVerts(), c.ncols * c.nrows);
        EXPECT_EQ(mesh.getNumFaces(), 0);
        EXPECT_EQ(mesh.tVert(c.ncols * c.nrows - 1), c.lastUv) << c.ncols << "x" << c.nrows;
    }
}

TEST_F(DemTerrainTest, FailuresMakeNothing) {
    const QString path = writeGrid(dir, 3, 2);
    const struct {
        const char* what;
        QString path;
        const char* lon;
        const char* lat;
    } cases[] = {
        {"missing data file", dir.path("none.bil"), "0", "55"},
        {"reference not a number", path, "nan", "55"},
        {"reference infinite", path, "inf", "55"},
        // The antipode of the grid: the geodesics there do not settle.
        {"reference opposite the grid", path, "-143", "-55"},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(getDem(c.path, c.lon, c.lat), &undefined) << c.what;
        EXPECT_TRUE(GetCOREInterface()->sceneNodes().empty()) << c.what;
    }

    try {
        callPrimitive("GetDEM_uv", {text("a"), text("0")});
        ADD_FAILURE() << "no ArgCountError";
    } catch (const ArgCountError& error) {
        EXPECT_EQ(toUtf8(error.functionName), "GetDEM_uv");
        EXPECT_EQ(error.wanted, 3);
        EXPECT_EQ(error.got, 2);
    }
    EXPECT_THROW(callPrimitive("GetDEM_uv", {text("a"), text("0"), text("0"), text("0")}),
                 ArgCountError);
    EXPECT_THROW(
        callPrimitive("GetDEM_uv", {new String(fromQString(path)), new Integer(37), text("55")}),
        ConversionError);
    EXPECT_TRUE(GetCOREInterface()->sceneNodes().empty());
}

// A header that puts its grid off the globe would give a mesh of meaningless
// vertices (a corner at 1e300 degrees puts them all on the reference point):
// such headers, and references off the globe, give undefined and make
// nothing, while grids up to the edges of the globe still load.
TEST_F(DemTerrainTest, GridsAndReferencesOffTheGlobeMakeNothing) {
    const struct {
        const char* what;
        // XDIM, YDIM, ULXMAP and ULYMAP of a grid of 2 rows, 3 columns
        // unless it says otherwise.
        const char* header;
        const char* lon;
        const char* lat;
        bool loads;
    } cases[] = {
        {"ULXMAP 1e300", "XDIM 0.001 YDIM 0.001 ULXMAP 1e300 ULYMAP 55", "0", "0", false},
        {"ULYMAP 1e300", "XDIM 0.001 YDIM 0.001 ULXMAP 37 ULYMAP 1e300", "0", "0", false},
        {"ULYMAP beyond the pole", "XDIM 0.001 YDIM 0.001 ULXMAP 37 ULYMAP 95", "37", "55", false},
        {"southern row beyond the pole", "XDIM 0.001 YDIM 0.001 ULXMAP 37 ULYMAP -89.9995", "0",
         "0", false},
        {"ULXMAP beyond a column past 180", "XDIM 0.001 YDIM 0.001 ULXMAP 180.0015 ULYMAP 55",
         "180", "55", false},
        {"XDIM 1e300", "XDIM 1e300 YDIM 0.001 ULXMAP 37 ULYMAP 55", "0", "0", false},
        {"XDIM beyond a turn", "XDIM 361 YDIM 0.001 ULXMAP 37 ULYMAP 55", "0", "0", false},
        {"XDIM negative", "XDIM -0.001 YDIM 0.001 ULXMAP 37 ULYMAP 55", "0", "0", false},
        {"YDIM negative", "XDIM 0.001 YDIM -0.001 ULXMAP 37 ULYMAP 55", "0", "0", false},
        {"YDIM beyond a half turn", "XDIM 0.001 YDIM 181 ULXMAP 37 ULYMAP 55", "0", "0", false},
        {"columns spanning two turns", "NCOLS 4 XDIM 200 YDIM 0.001 ULXMAP 0 ULYMAP 55", "0", "0",
         false},
        {"reference beyond the pole", "XDIM 0.001 YDIM 0.001 ULXMAP 37 ULYMAP 55", "37", "95",
         false},
        {"reference beyond a turn", "XDIM 0.001 YDIM 0.001 ULXMAP 37 ULYMAP 55", "400", "55",
         false},
        {"a column past 180", "XDIM 0.001 YDIM 0.001 ULXMAP 180.0005 ULYMAP 55", "180", "55", true},
        {"the date line from the west", "XDIM 0.001 YDIM 0.001 ULXMAP -180 ULYMAP 55", "0", "0",
         true},
        {"the southern row next to the pole", "XDIM 0.001 YDIM 0.001 ULXMAP 37 ULYMAP -89.998",
         "37", "-89", true},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        ScratchDir caseDir("dem-globe-XXXXXX");
        const QByteArray header = c.header;
        const int ncols = header.startsWith("NCOLS 4") ? 4 : 3;
        const QByteArray data(ncols * 2 * 2, '\0');
        caseDir.write("dem.hdr", (ncols == 3 ? "NCOLS 3\n" : "") +
                                     QByteArray("NROWS 2\nNBANDS 1\nNBITS 16\n") + header);
        const QString path = caseDir.write("dem.bil", data);
        Value* result = getDem(path, c.lon, c.lat);
        EXPECT_EQ(result != &undefined, c.loads);
        EXPECT_EQ(GetCOREInterface()->sceneNodes().size(), c.loads ? 1u : 0u);
        GetCOREInterface()->resetScene();
    }
}

// Sizes whose vertex or face count does not fit the mesh's int counts are
// refused before anything is sized (the header alone is enough to tell).
TEST_F(DemTerrainTest, GridsTooLargeForAMeshMakeNothing) {
    const struct { int ncols, nrows; } cases[] = {{2, 1 << 30}, {1 << 16, 1 << 16}, {46341, 46341}};
    Airport airport;
    airport.setOrigin(GeoPosition(37.0, 55.0, 0.0));
    for (const auto& c : cases) {
        DemGrid grid;
        grid.header.ncols = c.ncols;
        grid.header.nrows = c.nrows;
        EXPECT_EQ(buildTerrainMesh(grid, airport), nullptr) << c.ncols << "x" << c.nrows;
    }
}

// The row-by-row geodesics against one unhoisted inverse per sample: fine and
// continental grid steps, origins on a sample, inside, far off and opposite
// the grid (where neither settles).
TEST(GridToLocal, AgreesWithOneInverseGeodesicPerSample) {
    const struct {
        double step, lon0, lat0;
    } cases[] = {
        {0.001, 37.0, 55.0},    {0.001, 37.0015, 54.9985}, {0.001, -120.0, -33.0},
        {7.0, 37.0, 55.0},      {7.0, 10.0, -20.0},        {7.0, 37.0 + 7.0, 55.0 - 14.0},
        {0.001, -143.0, -55.0},
    };
    for (const auto& t : cases) {
        BilHeader header;
        header.ncols = 5;
        header.nrows = 4;
        header.xdim = header.ydim = t.step;
        header.ulxmap = 37.0;
        header.ulymap = 55.0;
        const GridToLocal toLocal(header, GeoPosition(t.lon0, t.lat0, 0.0));
        std::vector<Point3d> row;
        for (int r = 0; r < header.nrows; ++r) {
            toLocal.row(r, row);
            ASSERT_EQ(row.size(), 5u);
            for (int c = 0; c < header.ncols; ++c) {
                double azimuth = 0.0;
                const double d = vincentyInverse(
                    {t.lon0 * Angle::kRadiansPerDegree, t.lat0 * Angle::kRadiansPerDegree, 0.0},
                    {(37.0 + t.step * c) * Angle::kRadiansPerDegree,
                     (55.0 - t.step * r) * Angle::kRadiansPerDegree, 0.0},
                    &azimuth);
                const Point3d& got = row[static_cast<size_t>(c)];
                if (d == HUGE_VAL) {
                    EXPECT_EQ(got.x, HUGE_VAL) << t.lon0 << " " << c << "," << r;
                    EXPECT_EQ(got.y, HUGE_VAL) << t.lon0 << " " << c << "," << r;
                    continue;
                }
                // 1e-9 m, or a few steps of a double on lines of thousands of km.
                const double tolerance = 1e-9 + 1e-15 * d;
                EXPECT_NEAR(got.x, d * std::sin(azimuth), tolerance)
                    << t.lon0 << " " << c << "," << r;
                EXPECT_NEAR(got.y, d * std::cos(azimuth), tolerance)
                    << t.lon0 << " " << c << "," << r;
            }
        }
    }
}

TEST_F(DemTerrainTest, GridWrittenByGdalLoads) {
    GdalRasterSpec spec;
    spec.driver = "EHdr";
    spec.width = 4;
    spec.height = 3;
    spec.type = GDT_Int16;
    // Pixel edges: the north-west sample's centre is (37.0, 55.0).
    spec.geoTransform = GeoTransform{36.9995, 0.001, 0, 55.0005, 0, -0.001};
    const QString path = dir.path("gdal.bil");
    ASSERT_TRUE(writeGdalRaster(path, spec, [](int, int x, int y) { return 10 + x + 4 * y; }));
    Mesh& mesh = meshOf(getDem(path, "0", "0"));
    ASSERT_EQ(mesh.getNumVerts(), 12);
    EXPECT_EQ(mesh.getNumFaces(), 12);
    for (int i = 0; i < 12; ++i) {
        const Point3d expected = expectedVertex(37.0, 55.0, i % 4, i / 4, 4);
        EXPECT_NEAR(mesh.getVert(i).x, expected.x, 1e-3f) << i;
        EXPECT_NEAR(mesh.getVert(i).y, expected.y, 1e-3f) << i;
        EXPECT_EQ(mesh.getVert(i).z, static_cast<float>(10 + i)) << i;
    }
}

TEST(DemTerrainRegistration, SitsBetweenIntersectRayPlaneAndJoinObj) {
    EXPECT_EQ(registeredAmong({"joinObj", "GetDEM_uv", "intersectRayPlane"}),
              (std::vector<std::string>{"intersectRayPlane", "GetDEM_uv", "joinObj"}));
}
