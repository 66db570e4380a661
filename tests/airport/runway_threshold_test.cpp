#include <gtest/gtest.h>

#include <QDir>
#include <QDomDocument>
#include <QDomElement>
#include <algorithm>
#include <vector>

#include "airport/airport.h"
#include "airport/runway.h"
#include "airport/runway_threshold.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"
#include "tests/airport/xml_fixtures.h"
#include "tests/geometry/spline_fixtures.h"
#include "tests/scratch_dir.h"

namespace {

using airport_test::parsedElement;
using spline_test::expectNear;

// The threshold as written under `tag` and read back into a new one.
RunwayThreshold roundTrip(const RunwayThreshold& threshold, QDomElement* written = nullptr) {
    QDomDocument document;
    QDomElement runway = document.createElement(QStringLiteral("Runway"));
    document.appendChild(runway);
    threshold.writeXml(document, runway, QStringLiteral("TCH_1"));
    const QDomElement element = runway.firstChildElement();
    if (written)
        *written = element;
    EXPECT_EQ(element.tagName(), QStringLiteral("TCH_1"));
    EXPECT_EQ(runway.childNodes().count(), 1);
    return RunwayThreshold(element);
}

}  // namespace

TEST(RunwayThreshold, RoundTripKeepsEveryStoredField) {
    RunwayThreshold threshold;
    threshold.Name = QStringLiteral("09П");  // a Cyrillic side letter
    threshold.position = GeoPosition(37.123456789012, 55.987654321098, 151.25);
    threshold.position.locked = false;
    threshold.safe_length = 2.1;  // not a float: 2.0999999 would come back
    threshold.size = 1.5;
    threshold.offset = 20.25;
    threshold.local = Point3d(1.0, 2.0, 3.0);  // derived: not stored
    threshold.direction = Point3d(1.0, 0.0, 0.0);

    QDomElement written;
    const RunwayThreshold back = roundTrip(threshold, &written);
    EXPECT_EQ(written.attribute(QStringLiteral("Name")), QStringLiteral("09П"));
    EXPECT_EQ(back.Name, threshold.Name);
    EXPECT_EQ(back.safe_length, 2.1);
    EXPECT_EQ(back.size, 1.5);
    EXPECT_EQ(back.offset, 20.25);
    EXPECT_TRUE(back.position.valid);
    EXPECT_TRUE(back.position.hasAltitude);
    EXPECT_FALSE(back.position.locked);
    EXPECT_EQ(back.position.longitude, threshold.position.longitude);
    EXPECT_EQ(back.position.latitude, threshold.position.latitude);
    EXPECT_EQ(back.position.altitude, 151.25);
    EXPECT_EQ(back.local, Point3d());
    EXPECT_EQ(back.direction, Point3d());

    threshold.Name.clear();
    const RunwayThreshold unnamed = roundTrip(threshold, &written);
    EXPECT_FALSE(written.hasAttribute(QStringLiteral("Name")));
    EXPECT_TRUE(unnamed.Name.isEmpty());
}

TEST(RunwayThreshold, ReadsMissingAttributesAsEmptyOrZeroAndASmallSizeAsOne) {
    const struct {
        const char* xml;
        double size, safeLength, offset;
        bool valid;
    } cases[] = {
        {"<TCH_0 Longitude='37' Latitude='55'/>", 1.0, 0.0, 0.0, true},
        {"<TCH_0 Longitude='37' size='0.0005' safe_length='150' offset='18'/>", 1.0, 150.0, 18.0,
         false},
        {"<TCH_0 size='0.001'/>", 0.001, 0.0, 0.0, false},
        {"<TCH_0 size='-3'/>", 1.0, 0.0, 0.0, false},
        {"<TCH_0 size='nan' offset='inf'/>", 1.0, 0.0, 0.0, false},
        {"<TCH_0 size='2.5' Name='20R'/>", 2.5, 0.0, 0.0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        QDomDocument document;
        const RunwayThreshold threshold(parsedElement(document, QString::fromUtf8(c.xml)));
        EXPECT_EQ(threshold.size, c.size);
        EXPECT_EQ(threshold.safe_length, c.safeLength);
        EXPECT_EQ(threshold.offset, c.offset);
        EXPECT_EQ(threshold.position.valid, c.valid);
        EXPECT_EQ(threshold.Name.isEmpty(), !QString::fromUtf8(c.xml).contains("Name"));
    }

    // A runway without the child reads it as an element without attributes.
    RunwayThreshold missing;
    missing.readXml(QDomNode());
    EXPECT_TRUE(missing.Name.isEmpty());
    EXPECT_EQ(missing.size, 1.0);
    EXPECT_EQ(missing.safe_length, 0.0);
    EXPECT_EQ(missing.offset, 0.0);
    EXPECT_FALSE(missing.position.valid);
}

TEST(RunwayThreshold, CopyStartsWithoutFlagsWhileAssignmentKeepsThem) {
    RunwayThreshold threshold;
    threshold.flags = Flag::Selected | Flag::Fixed;
    threshold.Name = QStringLiteral("27L");
    threshold.safe_length = 60.0;
    threshold.position = GeoPosition(37.0, 55.0, 10.0);

    const RunwayThreshold copy(threshold);
    EXPECT_EQ(copy.flags, 0);
    EXPECT_EQ(copy.Name, QStringLiteral("27L"));
    EXPECT_EQ(copy.safe_length, 60.0);

    RunwayThreshold assigned;
    assigned = threshold;
    EXPECT_EQ(assigned.flags, Flag::Selected | Flag::Fixed);
    EXPECT_EQ(assigned.Name, QStringLiteral("27L"));

    assigned.size = 3.0;
    assigned.offset = 5.0;
    assigned.setDefaults();
    EXPECT_EQ(assigned.Name, QStringLiteral("20R"));
    EXPECT_EQ(assigned.size, 1.0);
    EXPECT_EQ(assigned.safe_length, 100.0);
    EXPECT_EQ(assigned.offset, 16.0);
    EXPECT_EQ(assigned.position.altitude, 10.0);  // not one of the defaults
}

TEST(RunwayThreshold, FrameLooksIntoTheRunwayWithYToTheLeft) {
    const struct {
        const char* what;
        Point3d direction, x, y;
    } cases[] = {
        {"east", {1, 0, 0}, {1, 0, 0}, {0, 1, 0}},
        {"north-east", {0.6, 0.8, 0}, {0.6, 0.8, 0}, {-0.8, 0.6, 0}},
        {"long west", {-4, 0, 0}, {-4, 0, 0}, {0, -1, 0}},
        {"zero", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
        {"vertical", {0, 0, 1}, {0, 0, 1}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        RunwayThreshold threshold;
        threshold.direction = c.direction;
        threshold.local = Point3d(10.0, 20.0, 30.0);
        const Matrix3d frame = threshold.frame();
        expectNear(frame.Row0, c.x, 1e-15);
        expectNear(frame.Row1, c.y, 1e-15);
        EXPECT_EQ(frame.Row2, Point3d(0.0, 0.0, 1.0));
        EXPECT_EQ(frame.Row3, Point3d(10.0, 20.0, 30.0));
    }
}

TEST(RunwayThreshold, FrameWithADocumentStoresTheLocalPosition) {
    Airport airport;
    airport.setOrigin(GeoPosition(37.0, 55.0, 0.0));
    RunwayThreshold threshold;
    // GeodSolve -e 6378138.12 0.003352814 -p 12 from 55 37, azimuth
    // atan2(2000, 1700) = 49.635463426902646 deg, 2624.8809496813374 m.
    threshold.position = GeoPosition(37.031264734142368, 55.015266768275843, 155.0);
    threshold.direction = Point3d(0.0, 1.0, 0.0);

    const Matrix3d frame = threshold.frame(&airport);
    expectNear(threshold.local, Point3d(2000.0, 1700.0, 155.0), 1e-3);
    EXPECT_EQ(frame.Row3, threshold.local);
    EXPECT_EQ(frame.Row1, Point3d(-1.0, 0.0, 0.0));

    // Without a document the stored local position stands.
    threshold.local = Point3d(1.0, 2.0, 3.0);
    EXPECT_EQ(threshold.frame(nullptr).Row3, Point3d(1.0, 2.0, 3.0));
}

namespace {

// A glyph file's rectangle, x from x0 to x1 and y from 0 to 4, moved by the
// file's Transform translation dx.
struct GlyphFile {
    QChar c;
    double x0, x1, dx;
};

// Writes "dig<c>.xml" into `dir` (at `relative` when given): one closed
// rectangle named "g<c>".
void writeGlyph(const ScratchDir& dir, const GlyphFile& g, const QString& relative = {}) {
    Shape shape;
    shape.Transform.setTranslation(Point3d(g.dx, 0.0, 0.0));
    Spline rect;
    rect.makeRectangle(Point3d(g.x0, 0.0, 0.0), Point3d(g.x1, 4.0, 0.0));
    rect.Name = QStringLiteral("g") + g.c;
    addSplineCopy(shape, rect);
    const QString file = relative.isEmpty() ? QStringLiteral("dig") + g.c + ".xml" : relative;
    QDir().mkpath(QFileInfo(dir.path(file)).absolutePath());
    ASSERT_TRUE(shape.saveXml(dir.path(file)));
}

const GlyphFile kGlyphs[] = {
    {'0', 0.0, 2.0, 0.0},
    {'1', 0.0, 1.0, 0.0},
    // Drawn right of its origin: its width counts the gap to the origin.
    {'2', 1.0, 3.0, 0.0},
    // Moved by the file's Transform, which scales with the glyph.
    {'9', 0.0, 2.0, 0.5},
    {'L', -1.0, 1.0, 0.0},
    {'R', -1.0, 1.0, 0.0},
};

// A runway from (100, 200) to (1300, 1800): X = (0.6, 0.8), Y = (-0.8, 0.6),
// 2000 m long.
void frameTestRunway(Runway& runway) {
    runway.TCH_0.local = Point3d(100.0, 200.0, 0.0);
    runway.TCH_1.local = Point3d(1300.0, 1800.0, 0.0);
    runway.frameFromThresholds();
}

// Runway-local position of an airport-local point of the test runway,
// worked out by hand from its axes.
Point3d runwayLocal(const Point3d& p) {
    const Point3d r = p - Point3d(100.0, 200.0, 0.0);
    return Point3d(0.6 * r.x + 0.8 * r.y, -0.8 * r.x + 0.6 * r.y, r.z);
}

// Where a glyph file point q lands in runway-local coordinates: scaled by
// `size`, its +y along the threshold's direction and its +x to the right,
// measured from the glyph's place (`along` ahead of the threshold, `left`
// of the centre line).
Point3d placedGlyphPoint(const RunwayThreshold& t, double along, double left, const Point3d& q) {
    const Point3d leftward(-t.direction.y, t.direction.x, 0.0);
    const double a = along + t.size * q.y;
    const double l = left - t.size * q.x;
    return runwayLocal(t.local + t.direction * a + leftward * l);
}

}  // namespace

TEST(RunwayThreshold, DesignatorGlyphsStandWhereTheirCharactersBelong) {
    ScratchDir dir("runway-glyphs-XXXXXX");
    ASSERT_TRUE(dir.isValid());
    for (const GlyphFile& g : kGlyphs)
        writeGlyph(dir, g);
    // Files a separator in a name would reach; they must not be read.
    writeGlyph(dir, {'/', 0.0, 1.0, 0.0}, QStringLiteral("dig/.xml"));
    writeGlyph(dir, {'\\', 0.0, 1.0, 0.0}, QStringLiteral("dig\\.xml"));

    // Expected glyph places: (character, distance ahead of the threshold,
    // side: +1 left of the centre line, -1 right, 0 on it).
    struct Place {
        char c;
        double along;
        int side;
    };
    const struct {
        const char* name;
        int end;  // 0: TCH_0, 1: TCH_1
        double size, offset;
        std::vector<Place> places;
    } cases[] = {
        // Three characters: the digits stand 15 sizes past the letter.
        {"20R", 0, 1.0, 16.0, {{'2', 31.0, 1}, {'0', 31.0, -1}, {'R', 16.0, 0}}},
        {"20R", 1, 2.0, 16.0, {{'2', 46.0, 1}, {'0', 46.0, -1}, {'R', 16.0, 0}}},
        {"09", 1, 2.0, 20.0, {{'0', 20.0, 1}, {'9', 20.0, -1}}},
        // The later digits of a four-character name share the right place.
        {"120L", 0, 1.0, 16.0, {{'1', 16.0, 1}, {'2', 16.0, -1}, {'0', 16.0, -1}, {'L', 16.0, 0}}},
        // No file for X: the others keep the places of a three-character name.
        {"2X0", 0, 1.0, 16.0, {{'2', 31.0, 1}, {'0', 31.0, -1}}},
        {"1/\\", 0, 1.0, 16.0, {{'1', 31.0, 1}}},
        {"", 0, 1.0, 16.0, {}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        Runway runway;
        frameTestRunway(runway);
        RunwayThreshold& threshold = c.end == 0 ? runway.TCH_0 : runway.TCH_1;
        threshold.Name = QString::fromUtf8(c.name);
        threshold.size = c.size;
        threshold.offset = c.offset;

        Shape strip;
        // Glyphs keep their runway-local place in a strip placed elsewhere.
        strip.Transform.setTranslation(Point3d(5.0, -7.0, 0.0));
        threshold.addDesignatorGlyphs(strip, runway.frame, dir.path());
        ASSERT_EQ(strip.count(), static_cast<int>(c.places.size()));
        for (size_t i = 0; i < c.places.size(); ++i) {
            const Place& place = c.places[i];
            SCOPED_TRACE(place.c);
            const Spline& glyph = *strip.spline(static_cast<int>(i));
            EXPECT_EQ(glyph.Name, QStringLiteral("g") + place.c);
            EXPECT_EQ(glyph.z_view, 1.0);
            EXPECT_EQ(glyph.owner(), &strip);
            const GlyphFile& file =
                *std::find_if(std::begin(kGlyphs), std::end(kGlyphs),
                              [&](const GlyphFile& g) { return g.c == place.c; });
            // Width over a box that holds the file's origin.
            const double width =
                c.size * (std::max(file.x1 + file.dx, 0.0) - std::min(file.x0 + file.dx, 0.0));
            const double left = place.side * (width / 2.0 + 1.1 * c.size);
            const Point3d corners[] = {
                {file.x0, 0, 0}, {file.x1, 0, 0}, {file.x1, 4, 0}, {file.x0, 4, 0}};
            ASSERT_EQ(glyph.count(), 4);
            for (int k = 0; k < 4; ++k) {
                const Point3d q = corners[k] + Point3d(file.dx, 0.0, 0.0);
                expectNear(glyph.knotPoint(k) * glyph.Transform * strip.Transform,
                           placedGlyphPoint(threshold, place.along, left, q), 1e-9);
            }
        }
    }
}
