/*
 * Covers the text file of light types in both directions: LightType::writeText for one block,
 * Airport::saveLightTypes and loadLightTypes for a whole file. Loading builds airport.lightTypes
 * anew from the blocks in the file plus default entries for types that lights use, then points
 * lights and tree nodes at the new entries. The tests therefore add their lights before they load,
 * and load before they save a table with content. All files live in a QTemporaryDir, which deletes
 * its folder when it goes out of scope.
 */
#include <gtest/gtest.h>

#include <QFile>
#include <QLocale>
#include <QPainter>
#include <QTemporaryDir>
#include <QTextStream>
#include <functional>

#include "airport/airport.h"
#include "tests/airport/document_fixtures.h"
#include "tests/airport/paint_fixtures.h"

namespace {

using airport_test::addLight;

// The locale is set on the stream, where it could reach the numbers: a German stream would by
// itself print 0.5 as 0,5, which the reader does not take for a number.
QString blockOf(const LightType& type, const QLocale& locale = QLocale::c()) {
    QString text;
    QTextStream out(&text);
    out.setLocale(locale);
    type.writeText(out);
    out.flush();
    return text;
}

// Existing content is truncated, and a short write counts as failure. The bytes go out without
// text translation, so CRLF line ends and non-UTF-8 names reach the reader as given. The file is
// closed when the function returns.
bool writeFile(const QString& path, const QByteArray& bytes) {
    QFile file(path);
    return file.open(QIODevice::WriteOnly) && file.write(bytes) == bytes.size();
}

// A file that cannot be opened gives the same empty array as an empty file, so compare the result
// with content known not to be empty.
QByteArray fileBytes(const QString& path) {
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// Every setting away from its default, with colour fractions a 16-bit
// channel holds exactly (n / 65535).
LightType fullType() {
    LightType type(QStringLiteral("Runway edge"));
    // 0.6 is 39321 / 65535 and 0.2 is 13107 / 65535, so these colours compare equal after a trip
    // through decimal text.
    type.front.setRgbF(1.0, 0.6, 0.2);
    type.back.setRgbF(0.2, 0.0, 1.0);
    type.round.setRgbF(0.0, 0.0, 0.0);
    type.angle = 12.5;
    type.runway = true;
    type.ill_dist = 300.0;
    type.ill_base = 2.5;
    type.spot = true;
    type.flare = true;
    type.flare_size = 0.25;
    type.taxiway = true;
    type.group = 3;
    type.rotation = true;
    type.nightonly = false;
    type.blink = true;
    type.blink_period = 0.5;
    return type;
}

// Comparing field by field makes a failure name the setting. A setting added to LightType has to
// be added here and in fullType(), or the round trip does not cover it.
void expectSameType(const LightType& a, const LightType& b) {
    EXPECT_EQ(a.name, b.name);
    EXPECT_EQ(a.front, b.front);
    EXPECT_EQ(a.back, b.back);
    EXPECT_EQ(a.round, b.round);
    EXPECT_EQ(a.angle, b.angle);
    EXPECT_EQ(a.runway, b.runway);
    EXPECT_EQ(a.ill_dist, b.ill_dist);
    EXPECT_EQ(a.ill_base, b.ill_base);
    EXPECT_EQ(a.spot, b.spot);
    EXPECT_EQ(a.flare, b.flare);
    EXPECT_EQ(a.flare_size, b.flare_size);
    EXPECT_EQ(a.taxiway, b.taxiway);
    EXPECT_EQ(a.group, b.group);
    EXPECT_EQ(a.rotation, b.rotation);
    EXPECT_EQ(a.nightonly, b.nightonly);
    EXPECT_EQ(a.blink, b.blink);
    EXPECT_EQ(a.blink_period, b.blink_period);
}

}  // namespace

TEST(LightsFile, BlocksHoldTheColoursAndAngleAndTheSettingsInUse) {
    // The name, the three colours, the angle and the closing brace are written even when all
    // values are defaults.
    EXPECT_EQ(
        blockOf(LightType(QStringLiteral("edge"))),
        QStringLiteral("edge {\nfront = 0 0 0\nback = 0 0 0\nround = 0 0 0\nangle = 0\n\t}\n"));
    // The blink period shares a line with its switch, while the flare size has a line to itself.
    // nightonly appears only as "no", since yes is its default.
    const QString full = QStringLiteral(
        "Runway edge {\nfront = 1 0.6 0.2\nback = 0.2 0 1\nround = 0 0 0\nangle = 12.5\n"
        "runway = yes\nill_dist = 300\nill_base = 2.5\nspot = yes\nflare = yes\n"
        "flare_size = 0.25\ntaxiway = yes\ngroup = 3\nrotation = yes\nnightonly = no\n"
        "blink = yes 0.5\n\t}\n");
    EXPECT_EQ(blockOf(fullType()), full);
    // Numbers read back anywhere, whatever the stream's locale.
    EXPECT_EQ(blockOf(fullType(), QLocale(QLocale::German)), full);

    // Numbers carry six significant digits, so 1234567 is written as 1.23457e+06 and reads back as
    // 1234570. Values with more digits do not survive a save unchanged.
    const struct {
        double value;
        const char* text;
    } numbers[] = {
        {1.0, "1"}, {0.5, "0.5"}, {1234567.0, "1.23457e+06"}, {1e-7, "1e-07"}, {-2.0, "-2"}};
    for (const auto& n : numbers) {
        LightType type(QStringLiteral("t"));
        type.angle = n.value;
        EXPECT_TRUE(blockOf(type).contains(QStringLiteral("\nangle = %1\n").arg(n.text))) << n.text;
    }
    // Settings at or below their "off" values write no line.
    LightType off(QStringLiteral("t"));
    off.ill_dist = -1.0;
    off.group = -1;
    // The period and the flare size are set, but blink and flare are off, and the switches decide:
    // neither number is written.
    off.blink_period = 3.0;
    off.flare_size = 2.0;
    // Six line ends: the name line, three colours, the angle and the closing brace.
    EXPECT_EQ(blockOf(off).count(QLatin1Char('\n')), 6);
}

TEST(LightsFile, ATypeRoundTripsThroughTheFile) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("lights"));
    Airport source;
    // The light brings the type into the table. Loading makes an entry for it even without a file,
    // and the at() call below needs that entry.
    addLight(source, QStringLiteral("Runway edge"));
    source.loadLightTypes(path);  // no file yet: defaults
    *source.lightTypes.at(QStringLiteral("Runway edge")) = fullType();
    ASSERT_TRUE(source.saveLightTypes(path));

    Airport read;
    addLight(read, QStringLiteral("Runway edge"));
    read.loadLightTypes(path);
    ASSERT_EQ(read.lightTypes.size(), 1u);
    expectSameType(*read.lightTypes.at(QStringLiteral("Runway edge")), fullType());
    const QString again = folder.filePath(QStringLiteral("again"));
    ASSERT_TRUE(read.saveLightTypes(again));
    // Saving what was read has to give the same bytes, which also covers the order of the lines
    // and the number format.
    EXPECT_EQ(fileBytes(again), fileBytes(path));
}

TEST(LightsFile, HandWrittenFilesAreReadForgivingly) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    using Types = std::map<QString, std::unique_ptr<LightType>>;
    // Looks a type up without risking a null pointer: a missing name yields a shared entry with
    // default values, static because a reference is returned. A check that expects a default
    // cannot tell a missing type from a present one, so presence is checked with count().
    const auto type = [](const Types& types, const char* name) -> const LightType& {
        static const LightType none(QStringLiteral("(none)"));
        const auto found = types.find(QString::fromUtf8(name));
        return found == types.end() ? none : *found->second;
    };
    // The input is raw bytes because the encoding is part of the test: the same name in
    // Windows-1251 and in UTF-8 has to end up under one key.
    const struct {
        const char* what;
        QByteArray bytes;
        std::function<void(const Types&)> check;
    } cases[] = {
        {"a blank in the name", "Runway edge {\nangle = 5\n\t}\n",
         [&](const Types& t) {
             EXPECT_EQ(type(t, "Runway edge").angle, 5.0);
             EXPECT_EQ(t.count(QStringLiteral("Runway")), 0u);
         }},
        {"\"}\" on a key line", "A {\nangle = 5\nspot = yes }\nrunway = yes\n",
         [&](const Types& t) {
             // A closing brace ends the block wherever it stands, and the rest of its line is
             // dropped, so spot stays off. The runway line then lies outside any block.
             EXPECT_EQ(type(t, "A").angle, 5.0);
             EXPECT_FALSE(type(t, "A").spot);
             EXPECT_FALSE(type(t, "A").runway);
         }},
        {"blink without period", "A {\nblink = yes\n\t}\n",
         [&](const Types& t) {
             EXPECT_TRUE(type(t, "A").blink);
             EXPECT_EQ(type(t, "A").blink_period, 0.0);
         }},
        {"flare without size, size without flare", "A {\nflare = yes\n}\nB {\nflare_size = 2\n}\n",
         [&](const Types& t) {
             // Reading takes the switch and the size separately, unlike writing, which drops a
             // size whose switch is off.
             EXPECT_TRUE(type(t, "A").flare);
             EXPECT_EQ(type(t, "A").flare_size, 0.0);
             EXPECT_FALSE(type(t, "B").flare);
             EXPECT_EQ(type(t, "B").flare_size, 2.0);
         }},
        {"short lines", "A {\nfront = 1 1\nangle =\nspot\nblink\ngroup =\n}\n",
         [&](const Types& t) {
             // Two of three components make no colour, so the default stays. A key with no value
             // leaves its setting alone too, which is why group is still -1.
             EXPECT_EQ(type(t, "A").front, QColor(Qt::black));
             EXPECT_EQ(type(t, "A").angle, 0.0);
             EXPECT_FALSE(type(t, "A").spot);
             EXPECT_FALSE(type(t, "A").blink);
             EXPECT_EQ(type(t, "A").group, -1);
         }},
        {"unreadable numbers", "A {\nangle = 0,5\ngroup = x\nill_dist = nan\n}\n",
         [&](const Types& t) {
             EXPECT_EQ(type(t, "A").angle, 0.0);
             // A value that is present but unreadable becomes 0, for group as well, in contrast to
             // the missing value above that keeps -1.
             EXPECT_EQ(type(t, "A").group, 0);
             EXPECT_EQ(type(t, "A").ill_dist, 0.0);
         }},
        {"nameless blocks", "no_name {\nangle = 5\n}\n {\nangle = 6\n}\n",
         [&](const Types& t) {
             EXPECT_EQ(t.count(QStringLiteral("no_name")), 0u);
             EXPECT_EQ(t.count(QString()), 0u);
         }},
        {"colours out of range", "A {\nfront = 1.5 -2 nan\nback = 0.2 0.6 1\n}\n",
         [&](const Types& t) {
             // Components are limited to the range 0 to 1: 1.5 becomes 1, while -2 and nan become
             // 0, which makes pure red.
             EXPECT_EQ(type(t, "A").front, QColor(Qt::red));
             EXPECT_EQ(type(t, "A").back, QColor::fromRgbF(0.2, 0.6, 1.0));
         }},
        {"CRLF line ends", "A {\r\nspot = yes\r\nblink = yes 0.5\r\n\t}\r\nB {\r\n}\r\n",
         [&](const Types& t) {
             // A carriage return left at the end of a line would spoil the comparison with "yes"
             // and the number after it.
             EXPECT_TRUE(type(t, "A").spot);
             EXPECT_EQ(type(t, "A").blink_period, 0.5);
             EXPECT_EQ(t.count(QStringLiteral("B")), 1u);
         }},
        {"a Windows-1251 name", "\xCE\xE3\xEE\xED\xFC {\nangle = 7\n}\n",
         [&](const Types& t) { EXPECT_EQ(type(t, "Огонь").angle, 7.0); }},
        {"a UTF-8 name", "Огонь {\nangle = 8\n}\n",
         [&](const Types& t) { EXPECT_EQ(type(t, "Огонь").angle, 8.0); }},
        {"lines outside blocks", "angle = 5\nA {\nangle = 6\n}\nangle = 7\n",
         [&](const Types& t) { EXPECT_EQ(type(t, "A").angle, 6.0); }},
        {"a later block of the same name wins", "A {\nangle = 6\n}\nA {\nspot = yes\n}\n",
         [&](const Types& t) {
             // The later block replaces the earlier one and does not merge with it, so the angle
             // of 6 is back at its default.
             EXPECT_EQ(type(t, "A").angle, 0.0);
             EXPECT_TRUE(type(t, "A").spot);
         }},
    };
    const QString path = folder.filePath(QStringLiteral("lights"));
    for (const auto& c : cases) {
        ASSERT_TRUE(writeFile(path, c.bytes)) << c.what;
        // A new airport for each case keeps types from the previous file out of the check.
        Airport airport;
        addLight(airport, QStringLiteral("A"));
        airport.loadLightTypes(path);
        SCOPED_TRACE(c.what);
        c.check(airport.lightTypes);
        // The type in use is there with or without a block of its own.
        EXPECT_EQ(airport.lightTypes.count(QStringLiteral("A")), 1u);
    }
}

TEST(LightsFile, ReadingRebindsEveryLightAndTreeToTheNewTable) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("lights"));
    // apron is used by a light and has a block, spare has a block but no light, and edge, added
    // below, has a light but no block. Loading must end up with all three.
    ASSERT_TRUE(writeFile(path, "apron {\nfront = 0 1 0\n}\nspare {\nangle = 1\n}\n"));
    Airport airport;
    // One light belongs to the runway and one to the airport. They sit in separate trees but take
    // their entries from the airport's single table.
    Runway& runway = airport_test::addSlantedRunway(airport);
    Light& edge = addLight(runway, QStringLiteral("edge"), Point3d(100.0, 0.0, 0.0));
    Light& apron = addLight(airport, QStringLiteral("apron"), Point3d(10.0, 10.0, 0.0));
    // Neither a light nor the file knows this key, so it can survive only if loading adds to the
    // old table instead of replacing it.
    airport.lightTypes[QStringLiteral("stale")] = std::make_unique<LightType>(QStringLiteral("x"));

    for (int pass = 0; pass < 2; ++pass) {  // the second frees the first's table
        airport.loadLightTypes(path);
        ASSERT_EQ(airport.lightTypes.size(), 3u);  // apron, edge, spare; not stale
        // Looked up again in each pass, because loading replaces the entries and pointers from the
        // pass before no longer hold.
        const LightType* apronType = airport.lightTypes.at(QStringLiteral("apron")).get();
        const LightType* edgeType = airport.lightTypes.at(QStringLiteral("edge")).get();
        EXPECT_EQ(apron.lightType, apronType);
        EXPECT_EQ(apron.color(), QColor(Qt::green));
        EXPECT_EQ(edge.lightType, edgeType);
        EXPECT_EQ(edge.color(), QColor(Qt::black));  // in use, not in the file: defaults
        EXPECT_EQ(airport.lightTypes.at(QStringLiteral("spare"))->angle, 1.0);
        airport_test::forEachTypeNode(airport.lightTree, [&](const QString&, const LightGroup& n) {
            EXPECT_EQ(n.lightType, apronType);
        });
        airport_test::forEachTypeNode(runway.lightTree, [&](const QString&, const LightGroup& n) {
            EXPECT_EQ(n.lightType, edgeType);
        });
        // Painting reads the types through the lights: nothing freed is left.
        EXPECT_FALSE(airport_test::untouched(airport_test::painted([&airport](QPainter& p) {
            // Shrinks the airport twentyfold so that it fits the test image: 100 units become 5
            // pixels.
            p.scale(0.05, 0.05);
            airport.paint(p);
        })));
    }

    // Without a file every type falls back to its defaults.
    airport.loadLightTypes(folder.filePath(QStringLiteral("missing")));
    // spare came from the file alone and goes with it. The two types in use remain, and apron
    // loses its green.
    EXPECT_EQ(airport.lightTypes.size(), 2u);
    EXPECT_EQ(apron.color(), QColor(Qt::black));
}

TEST(LightsFile, WritingReplacesTheFileWholeOrLeavesIt) {
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString path = folder.filePath(QStringLiteral("lights"));
    // 1800 bytes, far more than the 61 written at the end, so old content left behind the new
    // block would show in the comparison.
    const QByteArray old = QByteArray("old {\nangle = 1\n}\n").repeated(100);
    ASSERT_TRUE(writeFile(path, old));

    Airport airport;
    // With an empty table saving reports success and does not touch the file, so an airport
    // without light types cannot wipe an existing one.
    EXPECT_TRUE(airport.saveLightTypes(path));  // nothing to write
    EXPECT_EQ(fileBytes(path), old);

    addLight(airport, QStringLiteral("edge"));
    // Loading from a path that does not exist gives edge a default entry without bringing in the
    // old type.
    airport.loadLightTypes(folder.filePath(QStringLiteral("none")));
    // Saving into a folder that does not exist fails and is reported as false; it must not create
    // the folder either.
    EXPECT_FALSE(airport.saveLightTypes(folder.filePath(QStringLiteral("missing/lights"))));
    EXPECT_FALSE(QFile::exists(folder.filePath(QStringLiteral("missing"))));
    // The table replaces the file's content, so the old blocks are gone rather than kept beside
    // edge.
    ASSERT_TRUE(airport.saveLightTypes(path));
    EXPECT_EQ(fileBytes(path),
              QByteArray("edge {\nfront = 0 0 0\nback = 0 0 0\nround = 0 0 0\nangle = 0\n\t}\n"));
}
