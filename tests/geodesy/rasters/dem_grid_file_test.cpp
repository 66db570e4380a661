/*
 * Checks how a DEM grid travels between disk and memory: a text header beside a raw file of 16-bit
 * samples. Tests put both files in a scratch directory, by hand or through GDAL, then load the
 * data path and compare header fields and samples. Reading and saving share one sample table, so
 * GDAL and DemGrid are held to the same numbers. Saving is checked both ways, by GDAL opening the
 * result and by a second DemGrid loading it. The header has to exist before load is called, since
 * the grid's dimensions come from it.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QtEndian>

#include "geodesy/rasters/dem_grid.h"
#include "tests/geodesy/rasters/gdal_fixtures.h"
#include "tests/scratch_dir.h"

namespace {

// Samples of the 5 x 3 fixtures, north row first: highs, lows and voids.
double fixtureSample(int, int x, int y) {
    // The extremes of qint16 sit beside small values so that sign and byte order mistakes show:
    // -32768 is 0x8000, which swapped would read as 128.
    static const double rows[3][5] = {
        {32767, -9999, 120, 121, 122},
        {-32768, 0, 1, -1, 500},
        {7, 8, -9999, 10, 11},
    };
    // The unnamed first parameter is the band, ignored here; it lets the function serve as the
    // pixel callback of writeGdalRaster. There is no bounds check, so x must stay below 5 and y
    // below 3.
    return rows[y][x];
}

// Packs the samples row by row, high byte first. Column 4 of row 1 in a 5-wide grid starts at byte
// 2 * (1 * 5 + 4) = 18. The values come from the 5 x 3 table, so larger sizes would read past it.
QByteArray bigEndianSamples(int width, int height) {
    QByteArray bytes(width * height * 2, 0);
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x)
            qToBigEndian<qint16>(qint16(fixtureSample(0, x, y)),
                                 bytes.data() + 2 * (y * width + x));
    return bytes;
}

// ULXMAP and ULYMAP name the centre of the north-west sample: 10.0005 with a step of 0.001 puts
// the outer edge at 10.0.
const char kFixtureHeader[] =
    "BYTEORDER M\nLAYOUT BIL\nNROWS 3\nNCOLS 5\nNBANDS 1\nNBITS 16\nPIXELTYPE SIGNEDINT\n"
    "NODATA -9999\nULXMAP 10.0005\nULYMAP 49.9995\nXDIM 0.001\nYDIM 0.001\n";

// The size is asserted before samples are dereferenced. A failing ASSERT leaves only this helper,
// and the calling test carries on.
void expectFixtureSamples(const DemGrid& grid) {
    ASSERT_EQ(grid.samples.size(), 15u);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(*grid.sampleAt(x, y), fixtureSample(0, x, y)) << x << "," << y;
}

// GoogleTest builds a new fixture object for each test, so tests do not see each other's files.
class DemGridFileTest : public ::testing::Test {
  protected:
    ScratchDir dir{"dem-XXXXXX"};
};

}  // namespace

// Six equal digits at the end are the shortest run extended here: 0.008333333 becomes 1/120. The
// comparison allows only 4 units in the last place, so 0.000833333333333 left as written would
// miss 1/1200 by thousands of them. Exponent notation is kept as written, and text that is no
// number gives 0.
TEST(DemGridDimension, ExtendsOnlyTruncatedRepeatingFractions) {
    const struct {
        const char* text;
        double value;
    } cases[] = {
        {"0.000833333333333", 1.0 / 1200},
        {"0.008333333", 1.0 / 120},
        {"0.00833333", 0.00833333},  // a run of five is taken as written
        {"0.0002777777777", 1.0 / 3600},
        {"0.5", 0.5},
        {"0.55555", 0.55555},
        {"30", 30},
        {"0.000000", 0},
        {"8.333333e-4", 8.333333e-4},
        {"abc", 0},
        {"", 0},
    };
    for (const auto& c : cases)
        EXPECT_DOUBLE_EQ(parseDimension(QString::fromLatin1(c.text)), c.value) << c.text;
}

TEST_F(DemGridFileTest, ReadsLittleEndianGridsWrittenByGdal) {
    GdalRasterSpec spec;
    spec.driver = "EHdr";
    spec.width = 5;
    spec.height = 3;
    spec.type = GDT_Int16;
    spec.noData = -9999;
    spec.geoTransform = GeoTransform{10.0, 1.0 / 1200, 0, 50.0, 0, -1.0 / 1200};
    const QString path = dir.path("n50e010.bil");
    // The writer closes its dataset before returning, so the data and header are on disk when load
    // opens them.
    ASSERT_TRUE(writeGdalRaster(path, spec, fixtureSample));

    DemGrid grid;
    ASSERT_TRUE(grid.load(path));
    EXPECT_TRUE(grid.loaded);
    EXPECT_EQ(grid.dataFile, path);
    EXPECT_EQ(grid.header.ncols, 5);
    EXPECT_EQ(grid.header.nrows, 3);
    EXPECT_EQ(grid.header.noData, -9999);
    EXPECT_DOUBLE_EQ(grid.header.xdim, 1.0 / 1200);
    EXPECT_DOUBLE_EQ(grid.header.ydim, 1.0 / 1200);
    // The geotransform gives the outer corner while the header gives the sample centre, so the
    // expected origin moves half a step inward: east from 10.0 and south from 50.0.
    EXPECT_NEAR(grid.header.ulxmap, 10.0 + 0.5 / 1200, 1e-12);
    EXPECT_NEAR(grid.header.ulymap, 50.0 - 0.5 / 1200, 1e-12);
    expectFixtureSamples(grid);
}

TEST_F(DemGridFileTest, ReadsBigEndianSamplesAsGdalDoes) {
    dir.write("be.hdr", kFixtureHeader);
    const QString path = dir.write("be.bil", bigEndianSamples(5, 3));
    const GdalRasterRead reference = readGdalRaster(path);
    ASSERT_TRUE(reference.opened);
    ASSERT_EQ(reference.types.front(), GDT_Int16);
    // GDAL must first agree on what the hand-made bytes mean. Column 4 holds 122, 500 and 11; with
    // the bytes swapped, 122 (0x007A) would be 31232.
    for (int y = 0; y < 3; ++y)
        ASSERT_EQ(reference.at(0, 4, y), fixtureSample(0, 4, y));

    DemGrid grid;
    ASSERT_TRUE(grid.load(path));
    expectFixtureSamples(grid);
    EXPECT_DOUBLE_EQ(grid.header.ulxmap, 10.0005);
    EXPECT_DOUBLE_EQ(grid.header.ulymap, 49.9995);
    EXPECT_DOUBLE_EQ(grid.header.xdim, 0.001);
}

TEST_F(DemGridFileTest, LettersInPlaceOfNumbersReadAsZeroAndAreSkipped) {
    // Several key and value pairs share a line, and an unknown key stands before NODATA. The later
    // checks show that neither the words nor the unknown pair shift the reading of the pairs after
    // them.
    dir.write("t.hdr",
              "BYTEORDER I\nLAYOUT BIL\nNROWS 2 NCOLS 3\nUNKNOWN 5 NODATA -500\n"
              "BANDROWBYTES 6 TOTALROWBYTES 6 BANDGAPBYTES 0\nULXMAP 1.5 ULYMAP 2.5\n"
              "XDIM 0.5 YDIM 0.25\n");
    dir.write("t.bil", QByteArray(12, 0));
    DemGrid grid;
    // The second argument asks for the header alone; the 12 zero bytes match 3 * 2 samples but are
    // not kept.
    ASSERT_TRUE(grid.load(dir.path("t.bil"), true));
    EXPECT_EQ(grid.header.byteOrder, 0);
    EXPECT_EQ(grid.header.layout, 0);
    EXPECT_EQ(grid.header.nrows, 2);
    EXPECT_EQ(grid.header.ncols, 3);
    EXPECT_EQ(grid.header.noData, -500);
    EXPECT_EQ(grid.header.bandRowBytes, 6);
    EXPECT_EQ(grid.header.totalRowBytes, 6);
    EXPECT_DOUBLE_EQ(grid.header.ulxmap, 1.5);
    EXPECT_DOUBLE_EQ(grid.header.ulymap, 2.5);
    EXPECT_DOUBLE_EQ(grid.header.xdim, 0.5);
    EXPECT_DOUBLE_EQ(grid.header.ydim, 0.25);
    // Header only: no samples, not loaded.
    EXPECT_TRUE(grid.samples.empty());
    EXPECT_FALSE(grid.loaded);
}

TEST_F(DemGridFileTest, FindsAnUpperCaseHeaderAndTakesTheBaseToTheFirstDot) {
    dir.write("DEM.HDR", "NROWS 1 NCOLS 2 XDIM 1 YDIM 1\n");
    // The length is given because the bytes contain zeros; without it the array would end after
    // the first byte. The header names no byte order, and 01 00 is expected to read as 1, so
    // little-endian is the default.
    const QString path = dir.write("DEM.v2.BIL", QByteArray("\x01\x00\x02\x00", 4));
    DemGrid grid;
    ASSERT_TRUE(grid.load(path));
    EXPECT_EQ(grid.samples, (std::vector<qint16>{1, 2}));
}

TEST_F(DemGridFileTest, RefusesHeadersAndDataThatDoNotFit) {
    // Where possible the data size fits the header, so that only the named defect can cause the
    // refusal: three bands get 3 * 2 * 2 * 3 = 36 bytes. With -3 and -2 the product is still 6
    // samples and 12 bytes, so the sign of each dimension matters, not just the product.
    const struct {
        const char* what;
        const char* header;  // null: no header file
        int dataBytes;       // negative: no data file
    } cases[] = {
        {"no header", nullptr, 12},
        {"no data file", "NCOLS 3 NROWS 2 XDIM 1 YDIM 1", -1},
        {"NCOLS 0", "NCOLS 0 NROWS 2 XDIM 1 YDIM 1", 12},
        {"negative NCOLS", "NCOLS -3 NROWS -2 XDIM 1 YDIM 1", 12},
        {"NROWS missing", "NCOLS 3 XDIM 1 YDIM 1", 12},
        {"NROWS a word", "NCOLS 3 NROWS many XDIM 1 YDIM 1", 12},
        {"XDIM 0", "NCOLS 3 NROWS 2 XDIM 0.0 YDIM 1", 12},
        {"YDIM missing", "NCOLS 3 NROWS 2 XDIM 1", 12},
        {"XDIM not a number", "NCOLS 3 NROWS 2 XDIM nan YDIM 1", 12},
        {"8-bit samples", "NCOLS 3 NROWS 2 NBITS 8 XDIM 1 YDIM 1", 6},
        {"three bands", "NCOLS 3 NROWS 2 NBANDS 3 XDIM 1 YDIM 1", 36},
        {"unsigned samples", "NCOLS 3 NROWS 2 PIXELTYPE UNSIGNEDINT XDIM 1 YDIM 1", 12},
        {"floating samples", "NCOLS 3 NROWS 2 PIXELTYPE FLOAT XDIM 1 YDIM 1", 12},
        {"data short", "NCOLS 3 NROWS 2 XDIM 1 YDIM 1", 11},
        {"data long", "NCOLS 3 NROWS 2 XDIM 1 YDIM 1", 13},
        {"size beyond memory", "NCOLS 2000000000 NROWS 2000000000 XDIM 1 YDIM 1", 12},
    };
    for (const auto& c : cases) {
        // A fresh directory for each case keeps an earlier g.hdr or g.bil from standing in for a
        // file the case leaves out.
        ScratchDir caseDir("case-XXXXXX");
        if (c.header)
            caseDir.write("g.hdr", c.header);
        if (c.dataBytes >= 0)
            caseDir.write("g.bil", QByteArray(c.dataBytes, 1));
        // The grid starts with four samples, so the emptiness check below also proves that a
        // refused load drops the old contents.
        DemGrid grid(2, 2);
        EXPECT_FALSE(grid.load(caseDir.path("g.bil"))) << c.what;
        EXPECT_TRUE(grid.samples.empty()) << c.what;
        EXPECT_FALSE(grid.loaded) << c.what;
    }
}

TEST_F(DemGridFileTest, RefusesUnsignedGridsWrittenByGdal) {
    // Values run from 33000 to 33012, all above the qint16 maximum of 32767. Read as signed, 33012
    // would turn into -32524.
    const auto unsignedSample = [](int, int x, int y) { return 33000.0 + x + 10 * y; };
    GdalRasterSpec spec;
    spec.driver = "EHdr";
    spec.width = 3;
    spec.height = 2;
    spec.type = GDT_UInt16;
    spec.geoTransform = GeoTransform{10.0, 0.5, 0, 50.0, 0, -0.5};
    const QString path = dir.path("unsigned.bil");
    ASSERT_TRUE(writeGdalRaster(path, spec, unsignedSample));
    const GdalRasterRead reference = readGdalRaster(path);
    ASSERT_TRUE(reference.opened);
    ASSERT_EQ(reference.at(0, 2, 1), 33012) << "GDAL itself reads the samples unsigned";

    // Header-only loading must refuse too, so the sample type has to be judged from the header and
    // not from the data.
    for (bool headerOnly : {false, true}) {
        DemGrid grid;
        EXPECT_FALSE(grid.load(path, headerOnly)) << headerOnly;
        EXPECT_TRUE(grid.samples.empty());
        EXPECT_FALSE(grid.loaded);
    }
}

TEST_F(DemGridFileTest, SavesAHeaderGdalReadsAndSamplesThatReadBack) {
    DemGrid grid(5, 3);
    grid.header.noData = -9999;
    grid.header.ulxmap = 10.0 + 0.5 / 1200;
    grid.header.ulymap = 50.0 - 0.5 / 1200;
    grid.header.xdim = 1.0 / 1200;
    grid.header.ydim = 1.0 / 1200;
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            *grid.sampleAt(x, y) = qint16(fixtureSample(0, x, y));
    const QString path = dir.path("out.bil");
    ASSERT_TRUE(grid.save(path));

    // The doubles are the exact expansions printf("%.20f") gives.
    EXPECT_EQ(ScratchDir::read(dir.path("out.hdr")).toStdString(),
              std::string("BYTEORDER\t    I\n"
                          "LAYOUT\t\tBIL\n"
                          "NROWS         3\n"
                          "NCOLS         5\n"
                          "NBANDS\t\t1\n"
                          "NBITS\t\t\t16\n"
                          "PIXELTYPE\tSIGNEDINT\n"
                          "BANDROWBYTES\t0\n"
                          "TOTALROWBYTES\t0\n"
                          "BANDGAPBYTES\t0\n"
                          "NODATA\t\t-9999\n"
                          "ULXMAP\t\t10.00041666666666628771\n"
                          "ULYMAP\t\t49.99958333333333371229\n"
                          "XDIM\t\t\t0.00083333333333333339\n"
                          "YDIM\t\t\t0.00083333333333333339\n"));

    const GdalRasterRead read = readGdalRaster(path);
    ASSERT_TRUE(read.opened);
    EXPECT_EQ(read.driver, "EHdr");
    EXPECT_EQ(read.width, 5);
    EXPECT_EQ(read.height, 3);
    EXPECT_EQ(read.types.front(), GDT_Int16);
    EXPECT_EQ(read.noData, -9999.0);
    ASSERT_TRUE(read.geoTransform);
    // GDAL turns the saved centre back into a corner: 10.000416... less half of 1/1200 is 10.0.
    EXPECT_NEAR((*read.geoTransform)[0], 10.0, 1e-12);
    EXPECT_NEAR((*read.geoTransform)[1], 1.0 / 1200, 1e-15);
    EXPECT_NEAR((*read.geoTransform)[3], 50.0, 1e-12);
    EXPECT_NEAR((*read.geoTransform)[5], -1.0 / 1200, 1e-15);
    for (int y = 0; y < 3; ++y)
        for (int x = 0; x < 5; ++x)
            EXPECT_EQ(read.at(0, x, y), fixtureSample(0, x, y)) << x << "," << y;

    DemGrid back;
    ASSERT_TRUE(back.load(path));
    EXPECT_EQ(back.samples, grid.samples);
    EXPECT_EQ(back.header.noData, -9999);
    // Twenty decimals leave 17 significant digits for a step of 1/1200, enough to restore the same
    // double.
    EXPECT_DOUBLE_EQ(back.header.ulxmap, grid.header.ulxmap);
    EXPECT_DOUBLE_EQ(back.header.xdim, 1.0 / 1200);
}

TEST_F(DemGridFileTest, SaveRefusesGridsWithoutSamplesAndUnwritablePaths) {
    DemGrid empty;
    empty.header.ncols = 2;
    empty.header.nrows = 2;
    EXPECT_FALSE(empty.save(dir.path("empty.bil")));
    // The refusal has to come before anything is written, or a header without data would be left
    // behind.
    EXPECT_FALSE(QFile::exists(dir.path("empty.hdr")));

    const DemGrid grid(2, 2);
    EXPECT_FALSE(grid.save(dir.path("missing/grid.bil")));
    // A data file named like its header would overwrite it.
    EXPECT_FALSE(grid.save(dir.path("grid.hdr")));
}

TEST_F(DemGridFileTest, TheWorldFileBesideTheDataGivesTheGeoreference) {
    dir.write("w.hdr", "NROWS 2 NCOLS 3 XDIM 0.5 YDIM 0.5\n");
    const QString path = dir.write("w.bil", QByteArray(12, 0));
    // The fourth line is the y step and the fifth the x origin. The three surplus numbers at the
    // end must not make the file invalid.
    dir.write("w.blw", "0.5\n0\n0\n-0.5\n10.25\n50.75\n3\n2\n1\n");
    DemGrid grid;
    ASSERT_TRUE(grid.load(path, true));
    EXPECT_TRUE(grid.georeference.valid);
    EXPECT_EQ(grid.georeference.name, "w");
    EXPECT_EQ(grid.georeference.ulx, 10.25);
    EXPECT_EQ(grid.georeference.dy, -0.5);

    // A grid without a world file loads all the same, without a georeference.
    dir.write("bare.hdr", "NROWS 2 NCOLS 3 XDIM 0.5 YDIM 0.5\n");
    // The same grid object is loaded again, so the validity flag and the name left by the first
    // world file have to be reset.
    ASSERT_TRUE(grid.load(dir.write("bare.bil", QByteArray(12, 0))));
    EXPECT_FALSE(grid.georeference.valid);
    EXPECT_TRUE(grid.georeference.name.isEmpty());
}
