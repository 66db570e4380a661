/*
 * Checks the settings object behind the runway markings: its defaults, its list of mark groups and
 * its XML form. Groups added one at a time are kept sorted by offset, while a list that is
 * assigned or read from XML keeps the order it came in. Reading a present element overwrites the
 * plain settings, with zero or false for a missing attribute, but replaces the groups only if the
 * element holds a group list. The helpers reduce a group list to its names or offsets, so one
 * comparison checks both content and order.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QDomElement>
#include <cmath>
#include <limits>
#include <vector>

#include "airport/runway_prop.h"
#include "tests/airport/xml_fixtures.h"

namespace {

using airport_test::parsedElement;

// The "RunwayProp" element of a small document.
std::vector<double> offsets(const RunwayProp& prop) {
    // Collects the offsets in list order, so that comparing with a vector also checks how the
    // groups are sorted.
    std::vector<double> result;
    for (const LandBrake& group : prop.landBrakes)
        result.push_back(group.Offset);
    return result;
}

std::vector<QString> names(const RunwayProp& prop) {
    std::vector<QString> result;
    for (const LandBrake& group : prop.landBrakes)
        result.push_back(group.Name);
    return result;
}

// Builds groups that differ only in name and offset, the two values the sorting and lookup tests
// depend on.
LandBrake group(const QString& name, double offset) {
    return LandBrake(3.0, 45.0, 2, offset, 2.0, 1.0, 0.0, name);
}

// Compares with exact equality, doubles included: a value that changes in its last digit on the
// way through XML is a failure.
void expectSameGroup(const LandBrake& a, const LandBrake& b) {
    EXPECT_EQ(a.Name, b.Name);
    EXPECT_EQ(a.Width, b.Width);
    EXPECT_EQ(a.Length, b.Length);
    EXPECT_EQ(a.Count, b.Count);
    EXPECT_EQ(a.Offset, b.Offset);
    EXPECT_EQ(a.cOffset, b.cOffset);
    EXPECT_EQ(a.Distance, b.Distance);
    EXPECT_EQ(a.flip_offset, b.flip_offset);
    EXPECT_EQ(a.flags, b.flags);
}

}  // namespace

TEST(RunwayProp, DefaultsAndSetDefaultsKeepTheGroups) {
    RunwayProp prop;
    EXPECT_TRUE(prop.used);
    EXPECT_TRUE(prop.center_line);
    EXPECT_EQ(prop.rulerWidth, 0.9);
    EXPECT_EQ(prop.rulerOffset, 90.0);
    EXPECT_EQ(prop.rulerCOffset, 0.0);
    EXPECT_EQ(prop.centerLineWidth, 0.9);
    EXPECT_EQ(prop.centerLineOffset, 69.0);
    EXPECT_EQ(prop.centerLineDistance, 20.0);
    EXPECT_EQ(prop.centerLineLength, 30.0);
    EXPECT_TRUE(prop.landBrakes.empty());

    // setDefaults resets the plain settings only. Groups added before the call must outlive it.
    prop.addLandBrake(group("a", 1.0));
    prop.used = false;
    prop.centerLineLength = 7.0;
    prop.setDefaults();
    EXPECT_TRUE(prop.used);
    EXPECT_EQ(prop.centerLineLength, 30.0);
    EXPECT_EQ(prop.landBrakes.size(), 1u);
}

// Equal offsets keep the order in which they were added. NaN needs a rule of its own, because a
// plain less-than finds it neither before nor after any number and so gives a sort no consistent
// order.
TEST(RunwayProp, AddingSortsByOffsetStablyWithNanLast) {
    RunwayProp prop;
    for (const double offset : {300.0, 150.0, 450.0})
        prop.addLandBrake(group(QString::number(offset), offset));
    EXPECT_EQ(offsets(prop), (std::vector<double>{150.0, 300.0, 450.0}));

    // The NaN group goes in before the last two, which shows that later additions still find their
    // places in front of it.
    prop.addLandBrake(group("nan", std::numeric_limits<double>::quiet_NaN()));
    prop.addLandBrake(group("second 300", 300.0));
    prop.addLandBrake(group("first", -5.0));
    EXPECT_EQ(names(prop),
              (std::vector<QString>{"first", "150", "300", "second 300", "450", "nan"}));
}

// Names need not be unique. Lookup and removal both take the first match in list order, so
// removing "a" drops the group at 1 and keeps the one at 3. An unknown name gives -1 on lookup and
// changes nothing on removal.
TEST(RunwayProp, FindsAndRemovesTheFirstGroupOfAName) {
    RunwayProp prop;
    prop.addLandBrake(group("a", 1.0));
    prop.addLandBrake(group("b", 2.0));
    prop.addLandBrake(group("a", 3.0));
    EXPECT_EQ(prop.indexOfLandBrake("a"), 0);
    EXPECT_EQ(prop.indexOfLandBrake("b"), 1);
    EXPECT_EQ(prop.indexOfLandBrake("c"), -1);

    prop.removeLandBrake("a");
    EXPECT_EQ(offsets(prop), (std::vector<double>{2.0, 3.0}));
    prop.removeLandBrake("c");
    EXPECT_EQ(prop.landBrakes.size(), 2u);
}

// The values differ from the defaults, apart from center_line, so a setting that is not written or
// not read shows up as a mismatch.
TEST(RunwayProp, WritesAndReadsBackEveryValue) {
    RunwayProp prop;
    prop.used = false;
    prop.rulerWidth = 1.25;
    // Neither 0.1 nor 2/3 has an exact binary form. They come back equal only if enough digits are
    // written: 2/3 cut to six digits would read as 0.666667.
    prop.rulerOffset = 0.1;
    prop.rulerCOffset = 2.0 / 3.0;
    prop.centerLineWidth = 0.45;
    prop.centerLineOffset = 70.5;
    prop.centerLineDistance = 18.0;
    prop.centerLineLength = 36.0;
    // Names beyond Latin-1 are kept whole; groups keep their order and flags.
    LandBrake touchdown(3.0, 22.5, 6, 450.0, 1.8, 1.5, 0.3, QStringLiteral("зона касания"));
    // INT_MIN sets the top bit, which makes the flags negative, so the sign has to survive the
    // trip as well.
    touchdown.flags = Flag::Selected | INT_MIN;
    // Assigned directly instead of through addLandBrake, which would sort them. The offsets 450
    // and 300 stay out of order, so the test sees whether writing and reading keep the order
    // given.
    prop.landBrakes = {touchdown, group("aim", 300.0)};

    QDomDocument document;
    QDomElement runway = document.createElement("Runway");
    document.appendChild(runway);
    prop.writeXml(document, runway);
    const QDomElement written = runway.firstChildElement("RunwayProp");
    ASSERT_FALSE(written.isNull());
    EXPECT_EQ(written.firstChildElement("LandBrakes").elementsByTagName("LandBrake").count(), 2);

    // Read back from the text, as a file would be.
    QDomDocument reread;
    ASSERT_TRUE(reread.setContent(document.toString()));
    RunwayProp back;
    back.readXml(reread.documentElement().firstChildElement("RunwayProp"));
    EXPECT_FALSE(back.used);
    // This equals the default, yet it still tells something: a missing attribute would read as
    // false.
    EXPECT_TRUE(back.center_line);
    EXPECT_EQ(back.rulerWidth, prop.rulerWidth);
    EXPECT_EQ(back.rulerOffset, prop.rulerOffset);
    EXPECT_EQ(back.rulerCOffset, prop.rulerCOffset);
    EXPECT_EQ(back.centerLineWidth, prop.centerLineWidth);
    EXPECT_EQ(back.centerLineOffset, prop.centerLineOffset);
    EXPECT_EQ(back.centerLineDistance, prop.centerLineDistance);
    EXPECT_EQ(back.centerLineLength, prop.centerLineLength);
    ASSERT_EQ(back.landBrakes.size(), 2u);
    expectSameGroup(back.landBrakes[0], prop.landBrakes[0]);
    expectSameGroup(back.landBrakes[1], prop.landBrakes[1]);
}

// The group list element is left out altogether when there are no groups. An empty one would, on
// reading, clear the groups of the object it is read into.
TEST(RunwayProp, WritesNoGroupElementWithoutGroups) {
    QDomDocument document;
    QDomElement runway = document.createElement("Runway");
    RunwayProp().writeXml(document, runway);
    const QDomElement written = runway.firstChildElement("RunwayProp");
    EXPECT_FALSE(written.firstChildElement("Ruler").isNull());
    EXPECT_FALSE(written.firstChildElement("CenterLine").isNull());
    EXPECT_TRUE(written.firstChildElement("LandBrakes").isNull());
}

TEST(RunwayProp, ReadsGroupsFromEitherElementAndKeepsThemWithout) {
    struct Case {
        const char* what;
        const char* xml;
        std::vector<QString> names;
    };
    // LandBrakes wins over Markers by name and not by position: in the second row Markers comes
    // first in the text, yet the result is "b". An empty list clears the groups, while having no
    // list element at all leaves them alone.
    const Case cases[] = {
        {"older files' Markers",
         "<RunwayProp><Markers><LandBrake Name='m' Offset='5'/></Markers></RunwayProp>",
         {"m"}},
        {"LandBrakes before Markers",
         "<RunwayProp><Markers><LandBrake Name='m'/></Markers>"
         "<LandBrakes><LandBrake Name='b'/></LandBrakes></RunwayProp>",
         {"b"}},
        {"an empty group list empties", "<RunwayProp><LandBrakes/></RunwayProp>", {}},
        {"no group list keeps the groups", "<RunwayProp used='1'/>", {"kept"}},
        {"empty names read as marker; only elements count",
         "<RunwayProp><LandBrakes><!-- note --><LandBrake Name=''/>text<LandBrake/>"
         "</LandBrakes></RunwayProp>",
         {"marker", "marker"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        RunwayProp prop;
        // Each case starts with one group, so that replacing, clearing and keeping the list give
        // three different results.
        prop.landBrakes = {group("kept", 1.0)};
        QDomDocument document;
        prop.readXml(parsedElement(document, c.xml));
        EXPECT_EQ(names(prop), c.names);
    }
}

// A null element means there is nothing to read, and the defaults stay. An element without
// attributes is read, and sets numbers to 0 and switches to false. This is how a runway ends up
// with the all-zero centre line that the markings tests build from.
TEST(RunwayProp, BareElementReadsZerosAndNullReadsNothing) {
    RunwayProp prop;
    prop.landBrakes = {group("kept", 1.0)};
    prop.readXml(QDomElement());
    EXPECT_TRUE(prop.used);
    EXPECT_EQ(prop.centerLineOffset, 69.0);

    QDomDocument document;
    prop.readXml(parsedElement(document, "<RunwayProp/>"));
    EXPECT_FALSE(prop.used);
    EXPECT_FALSE(prop.center_line);
    for (const double value :
         {prop.rulerWidth, prop.rulerOffset, prop.rulerCOffset, prop.centerLineWidth,
          prop.centerLineOffset, prop.centerLineDistance, prop.centerLineLength})
        EXPECT_EQ(value, 0.0);
    EXPECT_EQ(names(prop), std::vector<QString>{"kept"});
}

TEST(RunwayProp, GroupReadsMissingAndBrokenNumbersAsZeroAndOrsFlags) {
    QDomDocument document;
    // Each attribute fails in its own way: 'nan' parses as a double but is not finite, 'abc' is no
    // number, '2.5' is no integer and is not cut to 2, and 1e400 is beyond the range of a double.
    // Distance is missing altogether.
    ASSERT_TRUE(document.setContent(QStringLiteral(
        "<LandBrake Name='x' Width='nan' Length='abc' Count='2.5' Offset='1e400' flags='9'/>")));
    LandBrake read(document.documentElement());
    EXPECT_EQ(read.Name, "x");
    EXPECT_EQ(read.Width, 0.0);
    EXPECT_EQ(read.Length, 0.0);
    EXPECT_EQ(read.Count, 0);
    EXPECT_EQ(read.Offset, 0.0);
    EXPECT_EQ(read.Distance, 0.0);
    EXPECT_EQ(read.flags, 9);

    // Reading adds the stored bits to those already set and clears none, so Removed is still there
    // after a second read.
    read.flags = Flag::Removed;
    read.readXml(document.documentElement());
    EXPECT_EQ(read.flags, Flag::Removed | 9);
}
