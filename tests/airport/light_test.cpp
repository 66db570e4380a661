/*
 * Pins down the data side of lights: defaults and reset of LightType, and for Light its XML form,
 * copying, construction from three points and conversion to and from a matrix. A light writes
 * itself as an element below a given parent and reads itself from such an element. The type's name
 * travels in the XML but the pointer to its entry does not, so reading leaves that pointer null
 * until the light is bound again. In the geometry a direction of zero length yields zeros, not
 * NaN, which would fail the comparisons here.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <QDomNamedNodeMap>
#include <QStringList>
#include <cmath>

#include "airport/light.h"
#include "airport/light_type.h"
#include "geometry/math/custom_flag.h"

namespace {

// The default tolerance absorbs rounding from normalised vectors. Callers pass 0.0 where a value
// has to come through unchanged.
void expectPoint(const Point3d& p, const Point3d& expected, double tolerance = 1e-12) {
    EXPECT_NEAR(p.x, expected.x, tolerance);
    EXPECT_NEAR(p.y, expected.y, tolerance);
    EXPECT_NEAR(p.z, expected.z, tolerance);
}

// The function returns a value, which rules out ASSERT_TRUE. A parse failure is therefore
// recorded, and the test goes on with a null element.
QDomElement parse(QDomDocument& document, const QString& xml) {
    EXPECT_TRUE(document.setContent(xml)) << xml.toStdString();
    return document.documentElement();
}

// The light written into a fresh document and that document as text.
QString written(const Light& light) {
    QDomDocument document;
    // A document has a single root element, so the light goes below this one. It also keeps the
    // text well formed when the light writes nothing.
    QDomElement root = document.createElement(QStringLiteral("Lights"));
    document.appendChild(root);
    light.writeXml(document, root);
    return document.toString();
}

}  // namespace

TEST(LightType, DefaultsAndResetKeepTheName) {
    LightType type(QStringLiteral("ОВИ-1"));
    // Run on a fresh type and again after reset(). Two defaults are not zero or false: group is -1
    // and nightonly is true.
    const auto expectDefaults = [](const LightType& t) {
        EXPECT_EQ(t.front, QColor(Qt::black));
        EXPECT_EQ(t.back, QColor(Qt::black));
        EXPECT_EQ(t.round, QColor(Qt::black));
        EXPECT_EQ(t.angle, 0.0);
        EXPECT_EQ(t.ill_dist, 0.0);
        EXPECT_EQ(t.ill_base, 0.0);
        EXPECT_EQ(t.flare_size, 0.0);
        EXPECT_EQ(t.blink_period, 0.0);
        EXPECT_EQ(t.group, -1);
        EXPECT_TRUE(t.nightonly);
        EXPECT_FALSE(t.runway || t.spot || t.flare || t.taxiway || t.rotation || t.blink);
    };
    expectDefaults(type);
    EXPECT_EQ(type.name, QStringLiteral("ОВИ-1"));

    // Each setting leaves its default here, so one that reset() forgot would be caught by the
    // second expectDefaults call.
    type.front = type.back = type.round = QColor(Qt::green);
    type.angle = type.ill_dist = type.ill_base = type.flare_size = type.blink_period = 3.5;
    type.group = 4;
    type.nightonly = false;
    type.runway = type.spot = type.flare = type.taxiway = type.rotation = type.blink = true;
    LightType copy(QStringLiteral("other"));
    // Assignment replaces the name "other" along with the settings, whereas reset() leaves the
    // name alone.
    copy = type;
    EXPECT_EQ(copy.name, type.name);
    EXPECT_EQ(copy.round, QColor(Qt::green));
    EXPECT_EQ(copy.group, 4);
    EXPECT_TRUE(copy.blink && !copy.nightonly);
    EXPECT_EQ(copy.blink_period, 3.5);

    type.reset();
    expectDefaults(type);
    EXPECT_EQ(type.name, QStringLiteral("ОВИ-1"));
}

TEST(LightXml, RoundTripKeepsCyrillicTextsAndEveryField) {
    QDomDocument source;
    Light light(QDomNode{});
    // The texts mix Cyrillic with &, <, > and double quotes, characters that need escaping in XML
    // attributes and must come back as they were.
    light.type = QStringLiteral("ОВИ-1");
    light.name = QStringLiteral("Огонь 7 & <край>");
    light.on_off_group = QStringLiteral("Группа \"А\"");
    light.flags = Flag::Selected | Flag::NameShown | Flag::KmlParking;
    // -0.1 has no exact binary form, and the values are compared exactly after reading. The writer
    // therefore has to put out enough digits to recover the same double; six would not do for
    // every value.
    light.size = -0.1;
    light.position = Point3d(1234.5, -0.1, 1e-7);
    light.heading = Point3d(0.6, 0.8, -3);

    const QString text = written(light);
    QDomDocument document;
    ASSERT_TRUE(document.setContent(text));
    const QDomElement element = document.documentElement().firstChildElement();
    ASSERT_EQ(element.tagName(), QStringLiteral("Light"));
    QStringList names;
    const QDomNamedNodeMap attributes = element.attributes();
    for (int i = 0; i < attributes.count(); ++i)
        names << attributes.item(i).nodeName();
    // QDomNamedNodeMap promises no order, so the names are sorted before they are compared. The
    // list is exact: an attribute added to writeXml has to be added here.
    names.sort();
    EXPECT_EQ(names, (QStringList{"flags", "name", "on_off_group", "size", "type"}));
    EXPECT_EQ(element.attribute("type"), light.type);
    EXPECT_EQ(element.attribute("flags"), QString::number(light.flags));
    EXPECT_EQ(element.firstChildElement().tagName(), QStringLiteral("position"));
    EXPECT_EQ(element.lastChildElement().tagName(), QStringLiteral("heading"));

    const Light back(element);
    EXPECT_EQ(back.type, light.type);
    EXPECT_EQ(back.name, light.name);
    EXPECT_EQ(back.on_off_group, light.on_off_group);
    EXPECT_EQ(back.flags, light.flags);
    EXPECT_EQ(back.size, light.size);
    expectPoint(back.position, light.position, 0.0);
    expectPoint(back.heading, light.heading, 0.0);
    EXPECT_EQ(back.lightType, nullptr);
}

TEST(LightXml, ReadingFlagsTypeEntryAndMissingParts) {
    LightType type(QStringLiteral("t"));
    // 24 is 8 + 16: the 16 (0x10) is dropped and 8, Selected, remains. In the second case
    // RouteExcluded disappears although the light had it before reading, while Fixed stays. Text
    // that is no number, such as x for the flags or nan for the size, counts as 0.
    const struct {
        const char* xml;
        int flagsBefore;
        int flags;
        Point3d position;
        Point3d heading;
        double size;
    } cases[] = {
        // 0x10 is a route mark, never kept from a file.
        {"<Light flags='24'/>", 0, Flag::Selected, {}, {}, 0},
        // ORed into what the light already has.
        {"<Light flags='8'/>",
         Flag::Fixed | Flag::RouteExcluded,
         Flag::Fixed | Flag::Selected,
         {},
         {},
         0},
        // A point lacking a coordinate is no point; the first child counts.
        {"<Light size='2.5'><position x='1' y='2'/><heading x='1' y='0' z='0'/>"
         "<heading x='9' y='9' z='9'/></Light>",
         0,
         0,
         {},
         {1, 0, 0},
         2.5},
        {"<Light flags='x' size='nan'><position x='1' y='2' z='3'/></Light>",
         0,
         0,
         {1, 2, 3},
         {},
         0},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.xml);
        QDomDocument document;
        Light light(QDomNode{});
        // The light starts with old values. Reading merges into flags but replaces the rest: a
        // missing or incomplete point becomes (0, 0, 0) instead of staying at (7, 7, 7), and the
        // pointer to the type entry is cleared.
        light.flags = c.flagsBefore;
        light.lightType = &type;
        light.position = light.heading = Point3d(7, 7, 7);
        light.readXml(parse(document, QString::fromUtf8(c.xml)));
        EXPECT_EQ(light.flags, c.flags);
        EXPECT_EQ(light.size, c.size);
        expectPoint(light.position, c.position);
        expectPoint(light.heading, c.heading);
        EXPECT_EQ(light.lightType, nullptr);
        EXPECT_TRUE(light.type.isEmpty() && light.name.isEmpty() && light.on_off_group.isEmpty());
    }
}

TEST(LightXml, RemovedLightsAreNotWrittenNotPaintedOnesAre) {
    // Counts Light elements in the parsed text, so a removed light has to leave no element at all,
    // not just an empty one.
    const auto elementsWritten = [](int flags) {
        Light light(QDomNode{});
        light.flags = flags;
        QDomDocument document;
        EXPECT_TRUE(document.setContent(written(light)));
        return document.documentElement().elementsByTagName(QStringLiteral("Light")).count();
    };
    EXPECT_EQ(elementsWritten(Flag::Removed), 0);
    EXPECT_EQ(elementsWritten(Flag::Removed | Flag::Selected), 0);
    EXPECT_EQ(elementsWritten(Flag::NotPainted), 1);
}

TEST(Light, CopyKeepsNameTypeEntryAndEverything) {
    LightType type(QStringLiteral("t"));
    type.front = QColor(Qt::cyan);
    Light light({0, 0, 0}, {10, 0, 0}, {0, 4, 0}, QStringLiteral("t"), QStringLiteral("g"), 3);
    light.name = QStringLiteral("n");
    light.flags = Flag::Selected;
    light.lightType = &type;
    const Light copy(light);
    EXPECT_EQ(copy.name, QStringLiteral("n"));
    EXPECT_EQ(copy.type, QStringLiteral("t"));
    EXPECT_EQ(copy.on_off_group, QStringLiteral("g"));
    EXPECT_EQ(copy.flags, Flag::Selected);
    EXPECT_EQ(copy.size, 3.0);
    // The copy shares the entry instead of duplicating it, so both lights follow later changes to
    // that type.
    EXPECT_EQ(copy.lightType, &type);
    EXPECT_EQ(copy.color(), QColor(Qt::cyan));
    EXPECT_EQ(Light(QDomNode{}).color(), QColor(Qt::black));
}

TEST(Light, FromThreePointsStandsAtTheSquarestCorner) {
    // The light stands at the corner closest to a right angle and heads, with unit length, for the
    // farther of the other two points. With (0, 0, 0), (10, 0, 0) and (0, 4, 0) the right angle is
    // at p0; the edges from there measure 10 and 4, so the heading runs along the first, (1, 0,
    // 0).
    const struct {
        const char* what;
        Point3d p0, p1, p2;
        Point3d position, heading;
    } cases[] = {
        {"right angle at p0, along the longer edge",
         {0, 0, 0},
         {10, 0, 0},
         {0, 4, 0},
         {0, 0, 0},
         {1, 0, 0}},
        {"right angle at p0, p2 farther", {0, 0, 0}, {3, 0, 0}, {0, 0, 5}, {0, 0, 0}, {0, 0, 1}},
        {"right angle at p1", {0, 0, 0}, {4, 0, 0}, {4, 3, 0}, {4, 0, 0}, {-1, 0, 0}},
        {"right angle at p1, p2 farther", {1, 1, 0}, {1, 2, 0}, {5, 2, 0}, {1, 2, 0}, {1, 0, 0}},
        {"right angle at p2", {0, 0, 0}, {4, 3, 0}, {0, 3, 0}, {0, 3, 0}, {1, 0, 0}},
        // Equilateral: every corner ties, so p2 takes it; equal edges go to p1.
        {"tie",
         {0, 0, 0},
         {2, 0, 0},
         {1, std::sqrt(3.0), 0},
         {1, std::sqrt(3.0), 0},
         {0.5, -std::sqrt(3.0) / 2, 0}},
        // One point three times: no direction at all.
        {"degenerate", {5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {5, 5, 5}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        const Light light(c.p0, c.p1, c.p2, QStringLiteral("t"), QStringLiteral("g"), -4);
        expectPoint(light.position, c.position);
        expectPoint(light.heading, c.heading);
        // The negative size is stored with its sign, which marks it as a size in screen units.
        EXPECT_EQ(light.size, -4.0);
        EXPECT_EQ(light.flags, 0);
        EXPECT_TRUE(light.name.isEmpty());
        EXPECT_EQ(light.type, QStringLiteral("t"));
        EXPECT_EQ(light.on_off_group, QStringLiteral("g"));
        EXPECT_EQ(light.lightType, nullptr);
    }
}

TEST(Light, FrameRows) {
    // The length of each part of (1, 0, 1) once that heading is normalised, about 0.7071.
    const double r = 1 / std::sqrt(2.0);
    // Row0 is the heading at unit length, Row1 the level direction to its left, Row2 the cross
    // product of Row1 and Row0. For (3, 4, 0) that gives (0.6, 0.8, 0), then (-0.8, 0.6, 0), then
    // (0, 0, -1), so Row2 points down for a level light. A vertical heading has no level part to
    // turn; Row1 then lies along the y axis, with the sign opposite to the heading's z.
    const struct {
        const char* what;
        Point3d heading;
        Point3d row0, row1, row2;
    } cases[] = {
        {"level, any length", {3, 4, 0}, {0.6, 0.8, 0}, {-0.8, 0.6, 0}, {0, 0, -1}},
        {"straight up", {0, 0, 1}, {0, 0, 1}, {0, -1, 0}, {-1, 0, 0}},
        {"straight down", {0, 0, -2}, {0, 0, -1}, {0, 1, 0}, {-1, 0, 0}},
        {"climbing", {1, 0, 1}, {r, 0, r}, {0, 1, 0}, {r, 0, -r}},
        {"none", {0, 0, 0}, {0, 0, 0}, {0, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Light light(QDomNode{});
        light.heading = c.heading;
        light.position = Point3d(5, -6, 7);
        const Matrix3d m = light.frame();
        expectPoint(m.Row0, c.row0);
        expectPoint(m.Row1, c.row1);
        expectPoint(m.Row2, c.row2);
        expectPoint(m.Row3, Point3d(5, -6, 7), 0.0);
    }
}

TEST(Light, SetFrameTakesPositionAndHeadingOnly) {
    Light light(QDomNode{});
    light.size = 2;
    // Rows 1 and 2 are neither unit vectors nor square to Row0. Nothing may be taken from them.
    const Matrix3d m({0, 3, 0}, {9, 9, 9}, {8, 8, 8}, {1, 2, 3});
    light.setFrame(m);
    expectPoint(light.position, Point3d(1, 2, 3), 0.0);
    // The heading keeps its length of 3. frame() normalises when asked, so Row0 becomes (0, 1, 0)
    // and Row1, a quarter turn to the left, (-1, 0, 0).
    expectPoint(light.heading, Point3d(0, 3, 0), 0.0);
    expectPoint(light.frame().Row1, Point3d(-1, 0, 0));
    EXPECT_EQ(light.size, 2.0);
}
