/*
 * Exercises GeoImage, which ties a pixel grid to longitude and latitude, from its arithmetic to
 * its files. The first tests build descriptors in memory and compare positions, outlines, tiles
 * and grids with hand-worked numbers. The GeoImageFiles tests write world files and pictures into
 * a scratch folder, read them back through the constructor, readWorldFile and loadImage, and check
 * what is left on disk. The arithmetic rests on one convention: ulx and uly give the centre of the
 * first pixel, so the outer edges lie half a pixel further out.
 */
#include "geodesy/rasters/geo_image.h"

#include <gtest/gtest.h>
#include <QBuffer>
#include <QDir>
#include <QFile>
#include <array>
#include <cmath>
#include <csignal>
#include <limits>

#include <sys/resource.h>

#include "geodesy/rasters/find_files_recursive.h"
#include "geodesy/rasters/sgi_image.h"
#include "geometry/shape/shape.h"
#include "tests/geodesy/rasters/gdal_support.h"
#include "tests/geodesy/rasters/geo_image_fixture.h"
#include "tests/geodesy/rasters/sgi_fixture.h"
#include "tests/scratch_dir.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();

// Builds a world file that ends after the position: dx, two zero rotations, dy, ulx, uly. It
// carries no size, so a reader has to take that from the image. 17 significant digits bring a
// double back exactly.
QByteArray sixLines(double dx, double dy, double ulx, double uly) {
    return QByteArray::number(dx, 'g', 17) + "\n0\n0\n" + QByteArray::number(dy, 'g', 17) + '\n' +
           QByteArray::number(ulx, 'g', 17) + '\n' + QByteArray::number(uly, 'g', 17) + '\n';
}

// Encodes in memory, so a test can store the bytes under a name or suffix of its choice. The
// result of save is not looked at; callers use formats that Qt's image plugins must be able to
// write.
QByteArray encoded(const QImage& image, const char* format) {
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    image.save(&buffer, format);
    return bytes;
}

// GoogleTest builds a new fixture object for each test, so the files of one test are not seen by
// the next.
class GeoImageFiles : public ::testing::Test {
  protected:
    ScratchDir dir{"geoimageXXXXXX"};
};

TEST(GeoImage, CopiesShareTheClipButNotTheRegionCounts) {
    GeoImage a = northUpMap();
    a.clip = std::make_shared<const Spline>(QStringLiteral("Spline"), -1.0, Qt::black, Qt::gray);
    // Asking for a region outline records the counts in the descriptor itself, which gives the
    // copy below something it must not take over.
    a.regionOutline(3, 2);
    ASSERT_EQ(a.regionColumns, 3);

    const GeoImage copy(a);
    EXPECT_EQ(copy.regionColumns, 0);
    EXPECT_EQ(copy.clip.get(), a.clip.get());
    EXPECT_EQ(copy.width, 100);
    EXPECT_EQ(copy.name, a.name);

    GeoImage assigned;
    // The target gets counts of its own first: assignment must leave 7 and 5 standing, neither
    // taking the source's 3 and 2 nor resetting them to 0.
    assigned.regionOutline(7, 5);
    assigned = a;
    EXPECT_EQ(assigned.regionColumns, 7);
    EXPECT_EQ(assigned.regionRows, 5);
    EXPECT_EQ(assigned.dy, -0.01);
    // The three owners are a, copy and assigned; a deep copy of the clip would leave the count at
    // 1.
    EXPECT_EQ(assigned.clip.use_count(), 3);

    const GeoImage fresh;
    EXPECT_FALSE(fresh.valid);
    EXPECT_EQ(fresh.width, -1);
    EXPECT_EQ(fresh.dx, 0.0);
    EXPECT_FALSE(fresh.clip);
}

TEST(GeoImage, PixelPositionsSpansAndTextureCoordinates) {
    const GeoImage g = northUpMap();
    struct Case {
        double column, row;
        int cornerX, cornerY;
        double longitude, latitude;
    };
    // Corner values of -1, 0 and 1 move the position by half a pixel from the centre. For (99, 49)
    // with corner (1, 1), longitude is 10 + 99 · 0.01 + 0.005 = 10.995 and latitude 50 - 49 · 0.01
    // - 0.005 = 49.505. Columns may be fractional, as 2.5 shows.
    const Case cases[] = {
        {0, 0, 0, 0, 10, 50},
        {0, 0, -1, -1, 9.995, 50.005},
        {99, 49, 1, 1, 10.995, 49.505},
        {2.5, 1, 0, 1, 10.025, 49.985},
    };
    for (const Case& c : cases) {
        const GeoPosition p = g.pixelToGeo(c.column, c.row, c.cornerX, c.cornerY);
        EXPECT_NEAR(p.longitude, c.longitude, 1e-12) << c.column << ' ' << c.row;
        EXPECT_NEAR(p.latitude, c.latitude, 1e-12) << c.column << ' ' << c.row;
        EXPECT_TRUE(p.valid && p.hasAltitude && p.locked);
        EXPECT_EQ(p.altitude, 0.0);
    }
    // A span runs from the first pixel centre to the last, so 11 columns make 10 steps of 0.01 and
    // 6 rows make 5 steps of -0.01.
    const GeoPosition span = g.pixelSpan(11, 6);
    EXPECT_NEAR(span.longitude, 0.1, 1e-15);
    EXPECT_NEAR(span.latitude, -0.05, 1e-15);
    EXPECT_EQ(span.altitude, 1.0);

    // Texture coordinates cover the outer pixel edges, not the centres, and v grows northwards:
    // the north-west corner is (0, 1) and the south-east corner (1, 0).
    const Point3d northWest = g.worldToUV(g.pixelToGeo(0, 0, -1, -1));
    const Point3d southEast = g.worldToUV(g.pixelToGeo(99, 49, 1, 1));
    EXPECT_NEAR(northWest.x, 0, 1e-12);
    EXPECT_NEAR(northWest.y, 1, 1e-12);
    EXPECT_NEAR(southEast.x, 1, 1e-12);
    EXPECT_NEAR(southEast.y, 0, 1e-12);
    EXPECT_EQ(southEast.z, 0.5);
}

TEST(GeoImage, ContainsUsesInsetsAndRefusesNotANumber) {
    GeoImage g = northUpMap();
    // The inner inset is (overlap - 1) / 2, here (5 - 1) / 2.
    g.overlap = 5;  // inner inset 2 pixels
    struct Case {
        double longitude, latitude, insetX, insetY;
        bool inside;
    };
    // Insets count pixels inwards from the outermost centres. An inset of -0.5 widens the area to
    // the pixel edges, so 9.9951 is inside the western limit 9.995; an inset of 1 moves that limit
    // to 10.01 and shuts out 10.005. Points on the limit are inside. Comparisons with NaN are
    // false, so the check has to be phrased so that a failed comparison means outside.
    const Case cases[] = {
        {10, 50, 0, 0, true},       {10.99, 49.51, 0, 0, true},          {9.999, 50, 0, 0, false},
        {10, 50, -0.5, -0.5, true}, {9.9951, 50.0049, -0.5, -0.5, true}, {10.005, 50, 1, 0, false},
        {kNaN, 50, 0, 0, false},    {10.5, kNaN, 0, 0, false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(g.contains(GeoPosition(c.longitude, c.latitude, 0), c.insetX, c.insetY), c.inside)
            << c.longitude << ' ' << c.latitude << ' ' << c.insetX;
    }
    // With the inset of 2 pixels the inner area starts at longitude 10.02 and latitude 49.98. The
    // first point lies 2.5 pixels in; the second lies only 1.5 columns in and fails on longitude
    // alone.
    EXPECT_TRUE(g.containsInner(GeoPosition(10.025, 49.975, 0)));
    EXPECT_FALSE(g.containsInner(GeoPosition(10.015, 49.98, 0)));
    EXPECT_FALSE(g.containsInner(GeoPosition(kNaN, kNaN, 0)));
}

TEST(GeoImage, OutlinesAreClosedCornerSplinesOfFlatKnots) {
    GeoImage g = northUpMap();
    g.overlap = 3;
    struct Case {
        Spline spline;
        double west, north, east, south;
    };
    // The three outlines differ only in their inset: 0 follows the outermost centres, (3 - 1) / 2
    // = 1 pixel gives the inner area, and -0.5 gives the pixel edges. The last centre is 99 steps
    // from the first, hence 10.99.
    const Case cases[] = {
        {g.outline(0, 0), 10, 50, 10.99, 49.51},
        {g.innerOutline(), 10.01, 49.99, 10.98, 49.52},
        {g.edgeOutline(), 9.995, 50.005, 10.995, 49.505},
    };
    for (const Case& c : cases) {
        const Spline& s = c.spline;
        ASSERT_EQ(s.count(), 4);
        EXPECT_TRUE(s.Closed);
        EXPECT_EQ(s.Name, QStringLiteral("map"));
        EXPECT_EQ(s.thickness, -1.0);
        EXPECT_EQ(s.line_color, QColor(Qt::black));
        EXPECT_EQ(s.fill_color, QColor(Qt::gray));
        // Knots run clockwise from the north-west. The Closed flag joins the last to the first, so
        // the first corner is not repeated as a fifth knot.
        const double expected[4][2] = {
            {c.west, c.north}, {c.east, c.north}, {c.east, c.south}, {c.west, c.south}};
        for (int i = 0; i < 4; ++i) {
            EXPECT_NEAR(s.knotPoint(i).x, expected[i][0], 1e-12) << i;
            EXPECT_NEAR(s.knotPoint(i).y, expected[i][1], 1e-12) << i;
            EXPECT_EQ(s.knotPoint(i).z, 0.0);
            EXPECT_EQ(s.knot(i).type, int(Knot::Corner));
            EXPECT_EQ(s.knot(i).flags, Flag::ComparedFlat);
        }
    }
}

// Sizes a reader refuses may still be set by a caller: the arithmetic on
// them must count in doubles, not overflow an int (the sanitizer build
// stops at such an overflow).
TEST(GeoImage, ExtremeSizesCountWithoutOverflow) {
    constexpr int kLowest = std::numeric_limits<int>::min();
    // The value -2147483649 does not fit an int, so a `width - 1` computed in int would overflow
    // before any conversion to double.
    const double last = double(kLowest) - 1;  // index of the last pixel
    GeoImage g;
    g.dx = 1;
    g.dy = -1;
    g.width = g.height = kLowest;
    g.overlap = 0;
    const Spline edges = g.edgeOutline();
    ASSERT_EQ(edges.count(), 4);
    EXPECT_EQ(edges.knotPoint(1).x, last + 0.5);
    EXPECT_EQ(edges.knotPoint(2).y, -last - 0.5);
    EXPECT_EQ(g.pixelSpan(kLowest, kLowest).longitude, last);
    // The half pixel up to the outer edge is added before dividing by the width: (last / 2 + 0.5)
    // / kLowest = (kLowest / 2) / kLowest = 0.5.
    EXPECT_EQ(g.worldToUV(GeoPosition(last / 2, 0, 0)).x, 0.5);
    EXPECT_EQ(g.regionOutline(2, 2).count(), 0);  // edges running backwards hold no knot

    g.width = g.height = 4;
    g.overlap = kLowest;
    // The inset (overlap - 1) / 2 is now hugely negative, so the inner area grows beyond the 4 × 4
    // raster instead of shrinking into it.
    const double inset = last / 2;
    const Spline inner = g.innerOutline();
    ASSERT_EQ(inner.count(), 4);
    EXPECT_EQ(inner.knotPoint(0).x, inset);
    EXPECT_EQ(inner.knotPoint(1).x, 3 - inset);
    // This is the inner outline's first corner, so the point test and the outline must arrive at
    // the same inset, with the limit counted as inside.
    EXPECT_TRUE(g.containsInner(GeoPosition(inset, -inset, 0)));
    // A tile is shifted outwards by its own inner inset, so the first tile starts at -(overlap -
    // 1) / 2, which is (1 - overlap) / 2.
    EXPECT_EQ(g.tile(0, 0, 4, kLowest).ulx, (1 - double(kLowest)) / 2);
}

TEST(GeoImage, RegionOutlineWalksTheBorderClockwise) {
    GeoImage g;
    g.name = QStringLiteral("r");
    g.dx = 1;
    g.dy = -1;
    g.width = 5;   // f = 4
    g.height = 3;  // e = −2
    // A count of 0 is raised to 1, as regionRows shows. Two columns divide the width of 4 into
    // steps of 2 and one row takes the height of 2 in a single step, giving 2 · (2 + 1) = 6 knots;
    // the starting corner is not repeated.
    const Spline s = g.regionOutline(2, 0);
    EXPECT_EQ(g.regionColumns, 2);
    EXPECT_EQ(g.regionRows, 1);
    EXPECT_EQ(s.Name, QStringLiteral("r_region"));
    EXPECT_TRUE(s.Closed);
    const double expected[][2] = {{0, 0}, {2, 0}, {4, 0}, {4, -2}, {2, -2}, {0, -2}};
    ASSERT_EQ(s.count(), 6);
    for (int i = 0; i < 6; ++i) {
        EXPECT_EQ(s.knotPoint(i).x, expected[i][0]) << i;
        EXPECT_EQ(s.knotPoint(i).y, expected[i][1]) << i;
    }

    // Edges without extent (one pixel, or a zero step) end at once.
    for (const auto& size :
         {std::array<int, 2>{1, 3}, std::array<int, 2>{5, 1}, std::array<int, 2>{1, 1}}) {
        g.width = size[0];
        g.height = size[1];
        // An edge without extent has a step of 0, and a walk that only adds steps would not get
        // past its end. The bound catches such a walk without fixing the exact number of knots for
        // these degenerate shapes.
        EXPECT_LE(g.regionOutline(4, 4).count(), 10);
    }
    g.dx = 0;
    EXPECT_LE(g.regionOutline(4, 4).count(), 10);
}

TEST(GeoImage, TilesShareTheirOverlapAndInnerAreasMeet) {
    GeoImage g;
    g.dx = 1;
    g.dy = -1;
    g.width = g.height = 256;
    // Neighbouring tiles share their overlap, so they start size - overlap apart: 64 - 1 = 63
    // pixels.
    EXPECT_EQ(g.tile(1, 0, 64, 1).ulx, 63.0);
    EXPECT_EQ(g.tile(0, 1, 64, 1).uly, -63.0);
    // The tile is a separate descriptor with the tile's size; the raster it was cut from keeps its
    // 256 pixels.
    const GeoImage t = g.tile(2, 3, 64, 1);
    EXPECT_EQ(t.width, 64);
    EXPECT_EQ(t.height, 64);
    EXPECT_EQ(g.width, 256);

    // Even overlaps give half-pixel insets and must meet as exactly as odd ones. For overlap 3 the
    // tiles start 61 apart with an inset of 1: the left inner area ends at 63 - 1 = 62 from the
    // left tile's start, and the right one begins at 61 + 1 = 62.
    for (const int overlap : {1, 2, 3, 4}) {
        const Spline left = g.tile(0, 0, 64, overlap).innerOutline();
        const Spline right = g.tile(1, 0, 64, overlap).innerOutline();
        EXPECT_EQ(left.knotPoint(1).x, right.knotPoint(0).x) << overlap;
    }
}

TEST(GeoImage, TileGridHasVerticalLinesFirst) {
    GeoImage g;
    g.dx = 1;
    g.dy = -1;
    g.width = 200;   // 200 / 64 + 1 = 4 columns: lines 0 .. 4
    g.height = 100;  // 2 rows: lines 0 .. 2
    g.overlap = 1;
    // Without the inner lines, only the four sides remain.
    const std::unique_ptr<Shape> border = g.tileGridShape(64, false);
    ASSERT_EQ(border->count(), 4);
    const std::unique_ptr<Shape> all = g.tileGridShape(64, true);
    // Four columns need 5 vertical lines, at indices 0 to 4, and two rows need 3 horizontal ones,
    // at 5 to 7. A line has a knot at each crossing, so vertical lines hold 3 knots and horizontal
    // ones 5. Lines are 64 - 1 = 63 pixels apart.
    ASSERT_EQ(all->count(), 5 + 3);
    const Spline* first = all->spline(0);
    EXPECT_EQ(first->count(), 3);
    EXPECT_EQ(first->knotPoint(0).x, first->knotPoint(2).x);
    EXPECT_EQ(first->line_color, QColor(Qt::blue));
    EXPECT_EQ(all->spline(4)->knotPoint(0).x, 4 * 63.0);
    const Spline* lastHorizontal = all->spline(7);
    EXPECT_EQ(lastHorizontal->knotPoint(0).y, lastHorizontal->knotPoint(4).y);
    EXPECT_EQ(lastHorizontal->knotPoint(0).y, -2 * 63.0);

    // The column count divides by the tile size, so sizes below 1 must be turned away first; the
    // result is an empty shape, not null.
    EXPECT_EQ(g.tileGridShape(0, true)->count(), 0);
    EXPECT_EQ(g.tileGridShape(-3, false)->count(), 0);
}

TEST_F(GeoImageFiles, WorldFilesAreWrittenWithNineLinesInTheCLocale) {
    GeoImage g = northUpMap();
    // So small a rotation survives only because 32 decimals are written in fixed notation; a short
    // fixed format would turn it into 0.
    g.rx = 1e-20;
    const QString path = dir.path("map.tfw");
    ASSERT_TRUE(g.writeWorldFile(path));
    EXPECT_EQ(g.worldFile, path);
    const QList<QByteArray> lines = ScratchDir::read(path).split('\n');
    ASSERT_EQ(lines.size(), 10);
    EXPECT_EQ(lines[0], "0.01000000000000000020816681711722");
    EXPECT_EQ(lines[1], "0.00000000000000000001000000000000");
    EXPECT_EQ(lines[4], "10.00000000000000000000000000000000");
    EXPECT_EQ(lines[6], "100");
    EXPECT_EQ(lines[7], "50");
    EXPECT_EQ(lines[8], "1");
    EXPECT_EQ(lines[9], "");

    GeoImage back;
    ASSERT_TRUE(back.readWorldFile(path));
    EXPECT_EQ(back.dx, g.dx);
    EXPECT_EQ(back.dy, g.dy);
    EXPECT_EQ(back.uly, g.uly);
    EXPECT_EQ(back.rx, g.rx);
    EXPECT_EQ(back.width, 100);
    EXPECT_EQ(back.overlap, 1);

    EXPECT_FALSE(g.writeWorldFile(dir.path("no/such/folder/map.tfw")));
}

TEST_F(GeoImageFiles, ASixLineWorldFileTakesTheJpegsSizeAndAgreesWithGdal) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString jpeg = dir.write("area.jpg", encoded(image, "JPG"));
    const QString world = dir.write("area.jgw", sixLines(0.25, -0.125, 37.5, 55.75));

    GeoImage g(jpeg);
    ASSERT_TRUE(g.valid);
    EXPECT_EQ(g.width, 40);
    EXPECT_EQ(g.height, 30);
    // Six lines do not state an overlap, so 1 is filled in.
    EXPECT_EQ(g.overlap, 1);
    EXPECT_EQ(g.name, QStringLiteral("area"));
    EXPECT_EQ(g.imageFile, QFileInfo(jpeg).absoluteFilePath());
    EXPECT_EQ(g.worldFile, QFileInfo(world).absoluteFilePath());
    // Completing the size also rewrote the world file with all nine lines. GDAL is called after
    // that, so the comparison also shows that the three added lines leave its transform unchanged.
    EXPECT_EQ(ScratchDir::read(world).count('\n'), 9);

    // GDAL reads the same world file beside the JPEG; its transform holds the
    // outer corner of the first pixel and full pixel steps.
    std::array<double, 6> t{};
    ASSERT_TRUE(readGdalGeoTransform(jpeg, t));
    const GeoPosition upperLeft = g.pixelToGeo(0, 0, -1, -1);
    const GeoPosition lowerRight = g.pixelToGeo(g.width - 1, g.height - 1, 1, 1);
    // In numbers, the corner is 37.5 - 0.125 = 37.375 and 55.75 + 0.0625 = 55.8125. Forty steps of
    // 0.25 east and thirty of 0.125 south lead to 47.375 and 52.0625.
    EXPECT_NEAR(upperLeft.longitude, t[0], 1e-12);
    EXPECT_NEAR(upperLeft.latitude, t[3], 1e-12);
    EXPECT_NEAR(lowerRight.longitude, t[0] + 40 * t[1], 1e-12);
    EXPECT_NEAR(lowerRight.latitude, t[3] + 30 * t[5], 1e-12);
}

// The size completion's write-back is best-effort: a world file that cannot
// be rewritten (here: a file-size limit, which binds root too) still gives
// the image its georeference, and stays as it was.
TEST_F(GeoImageFiles, AFailedWriteBackKeepsTheGeoreference) {
    QImage image(40, 30, QImage::Format_RGB32);
    image.fill(Qt::darkGreen);
    const QString png = dir.write("area.png", encoded(image, "PNG"));
    const QByteArray six = sixLines(0.25, -0.125, 37.5, 55.75);
    const QString world = dir.write("area.pgw", six);

    rlimit previous{};
    ASSERT_EQ(getrlimit(RLIMIT_FSIZE, &previous), 0);
    // Exceeding the file-size limit raises SIGXFSZ, which ends the process by default. With the
    // signal ignored, the write fails with an error instead, which is the case wanted here.
    const auto previousHandler = std::signal(SIGXFSZ, SIG_IGN);
    rlimit tiny = previous;
    // Only the soft limit is lowered, since a process without privileges could not raise the hard
    // limit again. The limit holds for the whole process, so it is lifted right after the
    // constructor has run.
    tiny.rlim_cur = 16;
    ASSERT_EQ(setrlimit(RLIMIT_FSIZE, &tiny), 0);
    GeoImage g(png);
    setrlimit(RLIMIT_FSIZE, &previous);
    std::signal(SIGXFSZ, previousHandler);

    EXPECT_TRUE(g.valid);
    EXPECT_EQ(g.width, 40);
    EXPECT_EQ(g.height, 30);
    EXPECT_EQ(ScratchDir::read(world), six);
}

TEST_F(GeoImageFiles, ANineLineWorldFileIsNotRewritten) {
    GeoImage source = northUpMap();
    ASSERT_TRUE(source.writeWorldFile(dir.path("map.pgw")));
    const QByteArray before = ScratchDir::read(dir.path("map.pgw"));

    GeoImage g;
    g.imageFile = QStringLiteral("kept");
    // The argument serves only for its folder and base name: map.png does not exist, yet map.pgw
    // is found. All nine lines are there, so no image is needed and imageFile keeps its value.
    ASSERT_TRUE(g.readWorldFile(dir.path("map.png")));  // no image beside it
    EXPECT_EQ(g.imageFile, QStringLiteral("kept"));
    EXPECT_EQ(g.width, 100);

    const QString png = dir.write("map.png", encoded(twoRowImage(), "PNG"));
    ASSERT_TRUE(g.readWorldFile(dir.path("map.png")));
    EXPECT_EQ(g.imageFile, QFileInfo(png).absoluteFilePath());
    EXPECT_EQ(g.width, 100);  // the world file's size, not the image's
    EXPECT_EQ(ScratchDir::read(dir.path("map.pgw")), before);
}

TEST_F(GeoImageFiles, NamesAreMatchedInAnyCaseAndSgiSizesComplete) {
    SgiFixture f{true, 3, 2, 3, 0};
    // Rows are listed channel by channel, the bottom row first: abc and def are red, ghi and jkl
    // green, mno and pqr blue. Pixel (1, 0) therefore takes the second letter of abc, ghi and mno.
    const QString rgb = dir.write("X.RGB", f.verbatim({"abc", "def", "ghi", "jkl", "mno", "pqr"}));
    dir.write("X.TFW", sixLines(1, -1, 0, 0));
    GeoImage g(dir.path("x.whatever"));
    ASSERT_TRUE(g.valid);
    EXPECT_EQ(g.width, 3);
    EXPECT_EQ(g.height, 2);
    EXPECT_EQ(g.imageFile, QFileInfo(rgb).absoluteFilePath());
    const QImage image = g.loadImage();
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.pixel(1, 0), qRgba('b', 'h', 'n', 255));
}

TEST_F(GeoImageFiles, WildcardCharactersInNamesAreLiteral) {
    dir.write("map[1].jgw", sixLines(1, -1, 0, 0));
    // Read as a wildcard, map[1] would match map1 and give a dx of 2, so the expected 1.0 shows
    // that the brackets were compared as plain characters.
    dir.write("map1.jgw", sixLines(2, -2, 0, 0));
    const QString jpeg = dir.write("map[1].jpg", encoded(twoRowImage(), "JPG"));
    GeoImage g(jpeg);
    ASSERT_TRUE(g.valid);
    EXPECT_EQ(g.dx, 1.0);
    EXPECT_EQ(g.imageFile, QFileInfo(jpeg).absoluteFilePath());
}

TEST_F(GeoImageFiles, BadWorldFilesAndMissingImagesFail) {
    struct Case {
        const char* name;
        QByteArray world;
        QByteArray image;  // written as w.png when not empty
    };
    const QByteArray png = encoded(twoRowImage(), "PNG");
    // The nine-line cases describe a raster of 4 × 3 or 4 × 2. An overlap may not exceed the
    // smaller side, so 4 is too much for 4 × 3 even though it equals the width.
    const Case cases[] = {
        {"zero dx", sixLines(0, -1, 0, 0), png},
        {"zero dy", sixLines(1, 0, 0, 0), png},
        {"three lines only", "1\n0\n0\n", png},
        {"not a number", "1\n0\n0\n-1\nnan\n0\n4\n2\n1\n", png},
        {"infinite", "1\n0\n0\n-1\n0\ninf\n4\n2\n1\n", png},
        {"no image to size it", sixLines(1, -1, 0, 0), QByteArray()},
        {"an unreadable image", sixLines(1, -1, 0, 0), QByteArray("not a picture")},
        {"overlap -2^31", "1\n0\n0\n-1\n10\n20\n4\n3\n-2147483648\n", png},
        {"overlap beyond the size", "1\n0\n0\n-1\n10\n20\n4\n3\n4\n", png},
    };
    for (const Case& c : cases) {
        // A folder for each case keeps the picture of one case from supplying the size that
        // another is meant to lack.
        ScratchDir own("caseXXXXXX");
        own.write("w.pgw", c.world);
        if (!c.image.isEmpty()) {
            own.write("w.png", c.image);
        }
        GeoImage g;
        EXPECT_FALSE(g.readWorldFile(own.path("w.png"))) << c.name;
        EXPECT_FALSE(g.valid) << c.name;
    }
    GeoImage none(dir.path("nothing.png"));
    EXPECT_FALSE(none.valid);

    ScratchDir broken("brokenXXXXXX");
    broken.write("w.pgw", sixLines(1, -1, 0, 0));
    broken.write("w.png", "not a picture");
    GeoImage g;
    g.readWorldFile(broken.path("w.png"));
    // A picture that cannot be decoded is not recorded as the image, although a file with a
    // matching name exists.
    EXPECT_TRUE(g.imageFile.isEmpty());
}

TEST_F(GeoImageFiles, OverlapsFromNoneUpToTheSizeAreRead) {
    // Both ends of the range count: 0 is no overlap and 3 is the smaller side of 4 × 3. No picture
    // is written, because nine lines are enough on their own.
    for (const int overlap : {0, 1, 3}) {
        ScratchDir own("overlapXXXXXX");
        own.write("w.pgw", "1\n0\n0\n-1\n10\n20\n4\n3\n" + QByteArray::number(overlap) + "\n");
        GeoImage g;
        EXPECT_TRUE(g.readWorldFile(own.path("w.png"))) << overlap;
        EXPECT_EQ(g.overlap, overlap);
    }
}

TEST_F(GeoImageFiles, LoadedImagesHaveTheSouthernRowFirst) {
    // Qt formats are mirrored, whatever the suffix says about the content.
    GeoImage g;
    g.imageFile = dir.write("picture.dat", encoded(twoRowImage(), "PNG"));
    QImage image = g.loadImage();
    ASSERT_EQ(image.size(), QSize(4, 2));
    // The source has red on top, so blue in row 0 shows the flip.
    EXPECT_EQ(image.pixel(0, 0), qRgb(0, 0, 255));
    EXPECT_EQ(image.pixel(3, 1), qRgb(255, 0, 0));

    // SGI rows already start at the bottom; the file's own size wins.
    struct Case {
        int channels;
        QRgb firstPixel;
    };
    // One and two channels load as grey and opaque, the second channel being ignored; three load
    // as opaque colour, and the fourth becomes alpha.
    const Case cases[] = {
        {1, qRgba('a', 'a', 'a', 255)},
        {2, qRgba('a', 'a', 'a', 255)},
        {3, qRgba('a', 'g', 'm', 255)},
        {4, qRgba('a', 'g', 'm', 's')},
    };
    const std::vector<QByteArray> rows = {"abc", "def", "ghi", "jkl", "mno", "pqr", "stu", "vwx"};
    for (const Case& c : cases) {
        SgiFixture f{true, 3, 2, c.channels, 0};
        // A channel takes two rows, so the first 2 · channels entries make up the file. Channel 0
        // supplies red throughout, which is why pixel (2, 1) has the red value 'f', the end of
        // def, for any channel count.
        g.imageFile = dir.write("p.rgb", f.verbatim({rows.begin(), rows.begin() + 2 * c.channels}));
        g.width = 40;  // differs from the file
        g.height = 1;
        image = g.loadImage();
        ASSERT_EQ(image.size(), QSize(3, 2)) << c.channels;
        EXPECT_EQ(image.format(), QImage::Format_ARGB32);
        EXPECT_EQ(image.pixel(0, 0), c.firstPixel) << c.channels;
        EXPECT_EQ(qRed(image.pixel(2, 1)), 'f') << c.channels;
    }

    g.imageFile = dir.path("missing.png");
    EXPECT_TRUE(g.loadImage().isNull());
    g.imageFile = dir.write("damaged.rgb", "short");
    // The reader's complaint about the damaged file is captured and dropped to keep it out of the
    // test output.
    testing::internal::CaptureStderr();
    EXPECT_TRUE(g.loadImage().isNull());
    testing::internal::GetCapturedStderr();
}

TEST_F(GeoImageFiles, FindFilesRecursiveIsSortedDepthFirstAndSurvivesLinkCycles) {
    dir.write("b.jpg", "x");
    dir.write("A.JPG", "x");
    dir.write("c.txt", "x");
    dir.write("sub/z.jpg", "x");
    dir.write("sub/deeper/y.jpg", "x");
    dir.write("sub2/w.jpg", "x");
    // The link leads from sub back to the top folder, so a search that followed it without a check
    // would list the same files again and again.
    ASSERT_TRUE(QFile::link(dir.path(""), dir.path("sub/back")));

    QStringList files{QStringLiteral("already")};
    // Results are appended, so the entry already in the list must stay first; mid(1) leaves it out
    // of the comparison below.
    findFilesRecursive({QStringLiteral("*.jpg")}, dir.path(), files);
    QStringList relative;
    for (const QString& f : files.mid(1)) {
        relative << QDir(dir.path()).relativeFilePath(f);
    }
    EXPECT_EQ(files.first(), QStringLiteral("already"));
    // The files of a folder come before those of its subfolders, and sub is finished down to
    // deeper before sub2 begins. The pattern also takes A.JPG, so case does not matter, and c.txt
    // is left out.
    EXPECT_EQ(relative,
              QStringList({"A.JPG", "b.jpg", "sub/z.jpg", "sub/deeper/y.jpg", "sub2/w.jpg"}));
}

}  // namespace
