/*
 * Checks the two XML forms of a GeoImage: the BPW element that stores a descriptor, and the KML
 * GroundOverlay that shows its image on a globe. The BPW tests write an element, reparse it from
 * text and compare the fields, then feed the reader missing and unsound attributes. The
 * GroundOverlay tests export a small picture and check both the returned element and the JPEG
 * written along with it, since the element's href is only of use if that file exists.
 */
#include <gtest/gtest.h>
#include <QDomDocument>
#include <QFile>
#include <QImage>

#include "geodesy/rasters/geo_image.h"
#include "tests/geodesy/rasters/geo_image_fixture.h"
#include "tests/scratch_dir.h"

namespace {

// Values such as 1.0 / 3600 have no short decimal form, so a writer that rounds them fails the
// exact comparisons. Nearly all numbers differ from one another, so swapped attributes, such as
// width and height, show up too.
GeoImage described() {
    GeoImage g;
    g.name = QStringLiteral("apron");
    g.imageFile = QStringLiteral("/maps/apron.jpg");
    g.ulx = 37.123456789012345;
    g.uly = 55.987654321098765;
    g.dx = 1.0 / 3600;
    g.dy = -1.0 / 7200;
    g.rx = 1e-9;
    g.ry = -2e-9;
    g.width = 4096;
    g.height = 2048;
    g.overlap = 3;
    g.flags = 0x8000;
    return g;
}

// Lists direct child elements in document order; text nodes and deeper descendants do not appear.
QStringList childNames(const QDomElement& element) {
    QStringList names;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement()) {
        names << c.tagName();
    }
    return names;
}

TEST(GeoImageXml, BpwRoundTripsAndOrsFlagsIn) {
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Airport"));
    document.appendChild(root);
    GeoImage source = described();
    Spline clip(QStringLiteral("clip"), -1.0, Qt::black, Qt::gray);
    clip.addPoint(37.2, 55.9, 0);
    clip.addPoint(37.3, 55.9, 0);
    clip.addPoint(37.3, 55.8, 0);
    source.clip = std::make_shared<const Spline>(clip);
    source.writeXml(document, root);

    const QDomElement bpw = root.firstChildElement(QStringLiteral("BPW"));
    ASSERT_FALSE(bpw.isNull());
    for (const char* attribute : {"name", "filename", "Longitude", "Latitude", "dx", "dy", "rx",
                                  "ry", "px", "py", "overlap", "flags"}) {
        EXPECT_TRUE(bpw.hasAttribute(QString::fromLatin1(attribute))) << attribute;
    }
    // Together with the loop above, the count shows that no attribute beyond the twelve is
    // written.
    EXPECT_EQ(bpw.attributes().count(), 12);
    EXPECT_EQ(childNames(bpw), QStringList{QStringLiteral("Spline")});

    // Reparsed from text, as a file would be.
    QDomDocument reread;
    ASSERT_TRUE(reread.setContent(document.toString()));
    GeoImage back;
    // These three are set beforehand because reading must not reset them: flags from the element
    // are combined with those present, 0x8000 | 0x4000 = 0xC000, while valid and worldFile are not
    // part of the XML.
    back.flags = 0x4000;
    back.valid = true;
    back.worldFile = QStringLiteral("kept.tfw");
    EXPECT_TRUE(back.readXml(reread.documentElement().firstChildElement(QStringLiteral("BPW"))));
    const GeoImage& s = source;
    EXPECT_EQ(back.name, s.name);
    EXPECT_EQ(back.imageFile, s.imageFile);
    EXPECT_EQ(back.ulx, s.ulx);
    EXPECT_EQ(back.uly, s.uly);
    EXPECT_EQ(back.dx, s.dx);
    EXPECT_EQ(back.dy, s.dy);
    EXPECT_EQ(back.rx, s.rx);
    EXPECT_EQ(back.ry, s.ry);
    EXPECT_EQ(back.width, s.width);
    EXPECT_EQ(back.height, s.height);
    EXPECT_EQ(back.overlap, s.overlap);
    EXPECT_EQ(back.flags, 0x8000 | 0x4000);
    EXPECT_TRUE(back.valid);
    EXPECT_EQ(back.worldFile, QStringLiteral("kept.tfw"));
    ASSERT_TRUE(back.clip);
    ASSERT_EQ(back.clip->count(), 3);
    EXPECT_EQ(back.clip->knotPoint(2).y, 55.8);
    EXPECT_EQ(back.clip->thickness, -1.0);
}

TEST(GeoImageXml, NoClipChildWithoutKnotsAndMissingAttributesReadAsNothing) {
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Airport"));
    GeoImage g = described();
    // A clip that exists but has no knots is treated like no clip when writing, so the element
    // gets no child.
    g.clip = std::make_shared<const Spline>();
    g.writeXml(document, root);
    EXPECT_TRUE(childNames(root.firstChildElement()).isEmpty());

    // Starting from a filled descriptor shows that absent attributes overwrite old values with
    // empty text or 0 instead of leaving them. The resulting width of 0 makes the read fail. Flags
    // are the exception: combining 0x8000 with nothing keeps it.
    GeoImage empty = described();
    EXPECT_FALSE(empty.readXml(document.createElement(QStringLiteral("BPW"))));
    EXPECT_TRUE(empty.name.isEmpty());
    EXPECT_TRUE(empty.imageFile.isEmpty());
    EXPECT_EQ(empty.dx, 0.0);
    EXPECT_EQ(empty.width, 0);
    EXPECT_EQ(empty.flags, 0x8000);
    EXPECT_TRUE(empty.clip == nullptr);
}

// A size below 1 or an overlap outside [0, size] used to be taken, and
// outlines then overflowed `width - 1`; the reader now refuses them.
TEST(GeoImageXml, UnsoundSizesAreRefused) {
    // The limits are inclusive: an overlap may equal the smaller side, so 3 passes for 4 × 3 and 1
    // passes for 1 × 1. The most negative int is tried for both the size and the overlap because
    // subtracting 1 from it overflows.
    const struct {
        const char* attributes;
        bool read;
    } cases[] = {
        {R"(px="4" py="3" overlap="1")", true},
        {R"(px="4" py="3" overlap="0")", true},
        {R"(px="4" py="3" overlap="3")", true},
        {R"(px="1" py="1" overlap="1")", true},
        {R"(px="-2147483648" py="1")", false},
        {R"(px="4" py="0" overlap="0")", false},
        {R"(px="4" py="3" overlap="-1")", false},
        {R"(px="4" py="3" overlap="4")", false},
        {R"(px="4" py="3" overlap="-2147483648")", false},
    };
    for (const auto& c : cases) {
        QDomDocument document;
        ASSERT_TRUE(document.setContent(
            QStringLiteral(R"(<BPW dx="1" dy="-1" %1/>)").arg(QLatin1String(c.attributes))));
        GeoImage g;
        EXPECT_EQ(g.readXml(document.documentElement()), c.read) << c.attributes;
        // Reading XML does not raise valid even when it succeeds, so callers have to use the
        // return value.
        EXPECT_FALSE(g.valid) << c.attributes;
    }
}

// Keeps the source picture and the KML output in separate folders, so a test can tell where the
// JPEG was written. Members are initialised before the constructor body runs, so images is ready
// when the picture is saved there. The descriptor still says 100 × 50 while the picture is 16 ×
// 16; the box must follow the descriptor.
class GroundOverlay : public ::testing::Test {
  protected:
    GroundOverlay() {
        // Red above blue: large enough blocks for JPEG to keep them apart.
        QImage picture(16, 16, QImage::Format_RGB32);
        picture.fill(Qt::red);
        for (int y = 8; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                picture.setPixel(x, y, qRgb(0, 0, 255));
            }
        }
        image.imageFile = images.path("map.png");
        picture.save(image.imageFile, "PNG");
    }

    ScratchDir images{"imagesXXXXXX"};
    ScratchDir kml{"kmlXXXXXX"};
    GeoImage image = northUpMap();
    QDomDocument document;
};

TEST_F(GroundOverlay, HoldsItsChildrenInOrderAndTheLatLonBoxOfThePixelEdges) {
    const QDomElement overlay = image.toKmlGroundOverlay(document, kml.path());
    ASSERT_FALSE(overlay.isNull());
    EXPECT_EQ(overlay.tagName(), QStringLiteral("GroundOverlay"));
    EXPECT_EQ(childNames(overlay), QStringList({"name", "drawOrder", "Icon", "LatLonBox"}));
    EXPECT_EQ(overlay.firstChildElement("name").text(), QStringLiteral("map"));
    EXPECT_EQ(overlay.firstChildElement("drawOrder").text(), QStringLiteral("1000"));
    const QDomElement box = overlay.firstChildElement("LatLonBox");
    EXPECT_EQ(childNames(box), QStringList({"north", "south", "east", "west"}));
    // The box takes the pixel edges, half a pixel outside the centres: north is 50 + 0.005 and
    // south is 50 - 49 · 0.01 - 0.005 = 49.505, both with 12 decimals.
    EXPECT_EQ(box.firstChildElement("north").text(), QStringLiteral("50.005000000000"));
    EXPECT_EQ(box.firstChildElement("south").text(), QStringLiteral("49.505000000000"));
    EXPECT_EQ(box.firstChildElement("east").text(), QStringLiteral("10.995000000000"));
    EXPECT_EQ(box.firstChildElement("west").text(), QStringLiteral("9.995000000000"));

    // The JPEG lies beside the KML, top row north again.
    const QString href = overlay.firstChildElement("Icon").firstChildElement("href").text();
    EXPECT_EQ(href, QStringLiteral("map.jpg"));
    const QImage jpeg(kml.path(href));
    ASSERT_EQ(jpeg.size(), QSize(16, 16));
    // The samples lie well inside the red and blue halves, which meet at row 8, and thresholds
    // replace exact colours because JPEG is lossy. Swapped colours would mean that the
    // southern-first row order of loadImage had not been turned back.
    EXPECT_GT(qRed(jpeg.pixel(8, 2)), 200);
    EXPECT_GT(qBlue(jpeg.pixel(8, 13)), 200);
    EXPECT_FALSE(QFile::exists(images.path("map.jpg")));
}

TEST_F(GroundOverlay, JpegNamesArePlainUniqueAndNeverTheSource) {
    QDomElement folder = document.createElement(QStringLiteral("Folder"));
    document.appendChild(folder);
    struct Case {
        const char* name;
        const char* href;
    };
    // The cases share one document and one folder and depend on their order: the second gets its
    // suffix because the first has used map.jpg. Folder parts are dropped at both kinds of slash,
    // which keeps the output inside the KML folder, and a name with nothing usable left becomes
    // overlay.
    const Case cases[] = {
        {"map", "map.jpg"},
        {"map", "map_2.jpg"},  // the first overlay's file is taken
        {"../../outside", "outside.jpg"},
        {"C:\\maps\\win", "win.jpg"},
        {"..", "overlay.jpg"},
    };
    for (const Case& c : cases) {
        image.name = QString::fromLatin1(c.name);
        const QDomElement overlay = image.toKmlGroundOverlay(document, kml.path());
        ASSERT_FALSE(overlay.isNull()) << c.name;
        EXPECT_EQ(overlay.firstChildElement("Icon").firstChildElement("href").text(),
                  QString::fromLatin1(c.href))
            << c.name;
        folder.appendChild(overlay);
        EXPECT_TRUE(QFile::exists(kml.path(QString::fromLatin1(c.href)))) << c.name;
    }

    // A KML written into the image's own folder does not replace the image.
    QImage jpegSource(2, 2, QImage::Format_RGB32);
    jpegSource.fill(Qt::green);
    image.imageFile = images.path("aerial.jpg");
    ASSERT_TRUE(jpegSource.save(image.imageFile, "JPG"));
    const QByteArray before = ScratchDir::read(image.imageFile);
    image.name = QStringLiteral("aerial");
    // A new document holds no earlier overlays, so the suffix _2 can only come from aerial.jpg,
    // the source itself, lying in the target folder.
    QDomDocument fresh;
    const QDomElement overlay = image.toKmlGroundOverlay(fresh, images.path());
    ASSERT_FALSE(overlay.isNull());
    EXPECT_EQ(overlay.firstChildElement("Icon").firstChildElement("href").text(),
              QStringLiteral("aerial_2.jpg"));
    // Comparing bytes also catches a source that was re-encoded in place, which would still open
    // as a picture.
    EXPECT_EQ(ScratchDir::read(image.imageFile), before);
}

TEST_F(GroundOverlay, FailuresGiveANullElement) {
    EXPECT_TRUE(image.toKmlGroundOverlay(document, kml.path("no/such/folder")).isNull());
    image.imageFile = images.path("missing.png");
    EXPECT_TRUE(image.toKmlGroundOverlay(document, kml.path()).isNull());
    // A failed export must not leave a JPEG behind that no element refers to.
    EXPECT_FALSE(QFile::exists(kml.path("map.jpg")));
}

}  // namespace
