/*
 * Checks the pickets of a Profile, whether generated from step, width, length and two end heights,
 * read from XML or added by hand, and what is derived from them. buildShape() turns the pickets
 * into a shape of one spline per section followed by a profile line, and outline() turns them into
 * one closed contour. The pickets are the data that is saved and the shape is derived, so it can
 * lag behind after a read. Section knots hold the offset across the runway in x; the Transform of
 * the spline places them at their station, with offsets to the right at negative y.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <cmath>
#include <limits>
#include <vector>

#include "airport/profile.h"
#include "tests/airport/xml_fixtures.h"
#include "tests/geometry/spline_fixtures.h"

namespace {

using airport_test::parsedElement;
using spline_test::expectNear;

// Keeps the stored order, so comparing the result checks the sorting as well as the values.
std::vector<double> stations(const Profile& profile) {
    std::vector<double> xs;
    for (const auto& picket : profile.pickets)
        xs.push_back(picket->x);
    return xs;
}

// Knot i of `spline` where the runway sees it (through its Transform).
Point3d placedKnot(const Spline& spline, int i) {
    // For example, knot (-20, 0, 0) of the section at station 300 lands at (300, 20, 0).
    return spline.knotPoint(i) * spline.Transform;
}

}  // namespace

TEST(Profile, GeneratedLevelProfile) {
    const Profile profile(100.0, 40.0, 1000.0, 0.0, 0.0);
    EXPECT_EQ(profile.step, 100.0);
    // Both ends get a station: 1000 / 100 steps plus the one at 0.
    ASSERT_EQ(profile.pickets.size(), 11u);
    for (size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        const Picket& picket = *profile.pickets[i];
        EXPECT_EQ(picket.x, 100.0 * i);
        EXPECT_EQ(picket.y, 0.0);
        EXPECT_EQ(picket.z, 0.0);
        EXPECT_TRUE(picket.name.isEmpty());
        ASSERT_NE(picket.section, nullptr);
        // Left edge, centre line and right edge, at minus half the width, 0 and plus half the
        // width.
        ASSERT_EQ(picket.section->count(), 3);
        EXPECT_EQ(picket.section->knotPoint(0), Point3d(-20.0, 0.0, 0.0));
        EXPECT_EQ(picket.section->knotPoint(1), Point3d(0.0, 0.0, 0.0));
        EXPECT_EQ(picket.section->knotPoint(2), Point3d(20.0, 0.0, 0.0));
    }

    ASSERT_NE(profile.shape, nullptr);
    const Shape& shape = *profile.shape;
    EXPECT_EQ(shape.Name, "Profile|11pickets");
    // Eleven sections and, as the last spline, the line through the pickets. Code that walks the
    // sections has to stop one short of count().
    ASSERT_EQ(shape.count(), 12);
    for (int i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        const Spline& section = *shape.spline(i);
        // The name is built from index, station and height, so the section at 300 m is called
        // "3:300|0".
        EXPECT_EQ(section.Name, QStringLiteral("%1:%2|0").arg(i).arg(100 * i));
        EXPECT_EQ(section.thickness, -1.0);
        EXPECT_TRUE(section.isLengthValid());
        // Offsets to the right of the runway's direction: -y.
        expectNear(placedKnot(section, 0), Point3d(100.0 * i, 20.0, 0.0), 1e-12);
        expectNear(placedKnot(section, 2), Point3d(100.0 * i, -20.0, 0.0), 1e-12);
    }
    const Spline& line = *shape.spline(11);
    EXPECT_TRUE(line.Name.isEmpty());
    EXPECT_EQ(line.line_color, QColor(Qt::green));
    ASSERT_EQ(line.count(), 11);
    EXPECT_EQ(line.lastPoint(), Point3d(1000.0, 0.0, 0.0));
    EXPECT_NEAR(line.length(), 1000.0, 1e-9);
}

TEST(Profile, GeneratedSlopedProfileStepsAlongTheSlope) {
    const Profile profile(100.0, 40.0, 1000.0, 0.0, 10.0);
    ASSERT_EQ(profile.pickets.size(), 11u);
    // The step is measured along the slope, so each station advances by step * cos(slope) in x.
    // Here hypot(1000, 10) is about 1000.05, and the factor is 1000 / 1000.05.
    const double run = 1000.0 / std::hypot(1000.0, 10.0);  // 0.99995...
    for (size_t i = 0; i < 11; ++i) {
        SCOPED_TRACE(i);
        EXPECT_NEAR(profile.pickets[i]->x, 100.0 * i * run, 1e-9);
        EXPECT_NEAR(profile.pickets[i]->z, 100.0 * i * 10.0 / std::hypot(1000.0, 10.0), 1e-9);
        // The knots store the absolute height of the picket, not a height relative to it.
        EXPECT_EQ(profile.pickets[i]->section->knotPoint(0).z, profile.pickets[i]->z);
    }
    EXPECT_NEAR(profile.pickets[1]->x, 99.995, 1e-3);
    // Ten steps cover 1000 m of slope, but the slope is about 1000.05 m long, so the last station
    // stops about 5 cm short of the far end in x.
    EXPECT_LT(profile.pickets.back()->x, 1000.0);
    EXPECT_NEAR(profile.pickets.back()->x, 999.95, 1e-3);
}

TEST(Profile, UnusableStepsGiveNoStationsAndReturnAtOnce) {
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    struct Case {
        const char* what;
        double step, length;
    };
    // A loop that adds a step of 0 or 1e-300 would practically not end, and NaN makes every
    // ordered comparison false, so a test such as step <= 0 would let it through. A step of 0.01
    // over 1000 m asks for 100 001 stations, one more than the label's limit.
    const Case cases[] = {
        {"zero step", 0.0, 1000.0},      {"unset step", -1.0, 1000.0},
        {"NaN step", nan, 1000.0},       {"infinite step", inf, 1000.0},
        {"tiny step", 1e-300, 1000.0},   {"over 100 000 stations", 0.01, 1000.0},
        {"infinite length", 100.0, inf}, {"NaN length", 100.0, nan},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const Profile profile(c.step, 40.0, c.length, 0.0, 0.0);
        EXPECT_TRUE(profile.pickets.empty());
        EXPECT_EQ(profile.shape, nullptr);
    }
    // A negative length has no station beyond 0 either.
    EXPECT_TRUE(Profile(10.0, 40.0, -5.0, 0.0, 0.0).pickets.empty());
}

TEST(Profile, ReadsPicketsSortedAndLeavesShapeAndStep) {
    // Starts with pickets at 0, 100 and 200, which the read below has to replace, not extend.
    Profile profile(100.0, 40.0, 200.0, 0.0, 0.0);
    QDomDocument document;
    profile.readXml(parsedElement(document,
                                  "<Profile><Picket d='500' h='3'/><!-- c -->"
                                  "<Picket d='0' h='1' name='first'/><Picket d='250' h='2'/>"
                                  "<Picket d='250' h='2.5'/></Profile>"));
    // The elements come as 500, 0, 250, 250, so the order seen here is the result of sorting.
    EXPECT_EQ(stations(profile), (std::vector<double>{0.0, 250.0, 250.0, 500.0}));
    EXPECT_EQ(profile.pickets[0]->name, "first");
    EXPECT_EQ(profile.pickets[1]->z, 2.0);  // equal stations keep their file order
    EXPECT_EQ(profile.pickets[2]->z, 2.5);
    // Step is not part of the element, so the value from the constructor stays.
    EXPECT_EQ(profile.step, 100.0);
    ASSERT_NE(profile.shape, nullptr);
    // The shape still describes the three old pickets although there are four now. Reading does
    // not rebuild it; that takes a call of buildShape().
    EXPECT_EQ(profile.shape->Name, "Profile|3pickets");

    // A null element leaves the profile as it is; it does not empty it.
    profile.readXml(QDomElement());
    EXPECT_EQ(profile.pickets.size(), 4u);
}

TEST(Profile, WritesItsPicketsUnlessRemovedOrEmpty) {
    QDomDocument document;
    const Profile read(
        parsedElement(document,
                      "<Profile><Picket d='0' h='1'><Pk_point d='-5' h='1'/>"
                      "<Pk_point d='5' h='2'/></Picket><Picket d='100' h='3'/></Profile>"));
    QDomElement runway = document.createElement("Runway");
    read.writeXml(document, runway);
    const QDomElement written = runway.firstChildElement("Profile");
    ASSERT_FALSE(written.isNull());
    const Profile back(written);
    ASSERT_EQ(back.pickets.size(), 2u);
    EXPECT_EQ(back.pickets[0]->section->count(), 2);
    // A picket without Pk_point children has no section at all, which is different from an empty
    // one. The difference has to survive the round trip.
    EXPECT_EQ(back.pickets[1]->section, nullptr);
    EXPECT_EQ(back.pickets[1]->z, 3.0);

    Profile removed(read);
    // Has to be set after copying, since a copy starts without flags.
    removed.flags = Flag::Removed;
    QDomElement other = document.createElement("Runway");
    removed.writeXml(document, other);
    Profile().writeXml(document, other);
    // Both calls wrote into this element: the first profile is skipped for its flag, the default
    // one because it has no pickets.
    EXPECT_FALSE(other.hasChildNodes());
}

TEST(Profile, ShapeNamesAndSinglePicket) {
    Profile profile;
    Picket picket(Point3d(150.0, 0.0, 101.5));
    picket.addSectionPoint(-10.0, 101.0);
    picket.addSectionPoint(10.0, 101.0);
    for (int i = 0; i < 3; ++i)
        profile.addPicket(Picket(Point3d(1234567.0 + i, 0.0, 1e-7)));
    // Added last although its station 150 is the smallest. addPicket() keeps the order of the
    // calls, so this one becomes section 3 below.
    profile.addPicket(picket);

    profile.buildShape(40.0);
    ASSERT_EQ(profile.shape->count(), 5);
    // Numbers in names have six significant digits, so the stations 1234567, 1234568 and 1234569
    // all read 1.23457e+06 and only the leading index keeps the names apart.
    EXPECT_EQ(profile.shape->spline(0)->Name, "0:1.23457e+06|1e-07");
    EXPECT_EQ(profile.shape->spline(3)->Name, "3:150|101.5");
    // A picket without section gets a level one across the width.
    expectNear(placedKnot(*profile.shape->spline(0), 0), Point3d(1234567.0, 20.0, 1e-7), 1e-9);
    EXPECT_EQ(profile.shape->spline(0)->count(), 3);

    // One picket: its section alone, the one-knot profile line left out.
    Profile single;
    single.addPicket(picket);
    single.buildShape(40.0);
    ASSERT_NE(single.shape, nullptr);
    ASSERT_EQ(single.shape->count(), 1);
    EXPECT_EQ(single.shape->spline(0)->count(), 2);

    // Sections of one knot and no profile line: no shape at all.
    Profile point;
    point.addPicket(picket);
    // Leaves one of the two knots. A spline needs at least two to enter the shape, and the profile
    // line through a single picket has only one as well.
    point.pickets[0]->section->removeKnot(1);
    point.buildShape(40.0);
    EXPECT_EQ(point.shape, nullptr);
}

TEST(Profile, OutlineRunsUpTheLeftEdgeAndBackDownTheRight) {
    const Profile profile(250.0, 40.0, 1000.0, 0.0, 0.0);
    Spline outline;
    profile.outline(outline, 40.0);
    std::vector<Point3d> expected;
    // Out along y = +20 and back along y = -20 in reverse order. Running both edges in the same
    // direction would make the contour cross itself.
    for (int i = 0; i <= 4; ++i)
        expected.emplace_back(250.0 * i, 20.0, 0.0);
    for (int i = 4; i >= 0; --i)
        expected.emplace_back(250.0 * i, -20.0, 0.0);
    ASSERT_EQ(outline.count(), 10);
    for (int i = 0; i < 10; ++i) {
        SCOPED_TRACE(i);
        expectNear(outline.knotPoint(i), expected[static_cast<size_t>(i)], 1e-12);
    }
    EXPECT_TRUE(outline.Closed);
    EXPECT_TRUE(outline.filled);
    EXPECT_EQ(outline.line_color, QColor(Qt::blue));
    // The closing segment from the last knot back to the first counts too: two edges of 1000 m and
    // two ends of 40 m make 2080.
    EXPECT_NEAR(outline.updateLengths(), 2 * 1000.0 + 2 * 40.0, 1e-9);

    // Without sections the width decides; an empty section is passed over.
    Profile bare;
    bare.addPicket(Picket(Point3d(0.0, 0.0, 5.0)));
    bare.addPicket(Picket(Point3d(10.0, 0.0, 6.0)));
    Picket empty(Point3d(20.0, 0.0, 7.0));
    // A section that exists but has no knots. It adds nothing to either edge, and the width is not
    // used in its place as it is for a missing section.
    empty.section = std::make_unique<Spline>();
    bare.addPicket(empty);
    bare.outline(outline, 8.0);
    // Two pickets with two edges each. The ten knots from the previous call are gone, so outline()
    // starts afresh on a spline that was already filled.
    ASSERT_EQ(outline.count(), 4);
    expectNear(outline.knotPoint(1), Point3d(10.0, 4.0, 6.0), 1e-12);
    expectNear(outline.knotPoint(2), Point3d(10.0, -4.0, 6.0), 1e-12);

    // With no pickets the spline passed in is still emptied, so a caller is not left with the
    // earlier contour.
    Profile().outline(outline, 8.0);
    EXPECT_TRUE(outline.isEmpty());
}

TEST(Profile, PicketsFromTheGeneratedShapeGiveTheOriginalOutline) {
    // End heights of 100 and 110 give the sections a height and a slope, so a rebuild that lost z
    // or counted it twice would show in the outline.
    const Profile generated(100.0, 40.0, 1000.0, 100.0, 110.0);
    Profile rebuilt;
    const Shape& shape = *generated.shape;
    for (int i = 0; i + 1 < shape.count(); ++i)  // the last is the profile line
        rebuilt.addPicket(Picket(*shape.spline(i)));
    rebuilt.buildShape(40.0);

    Spline before, after;
    generated.outline(before, 40.0);
    rebuilt.outline(after, 40.0);
    ASSERT_EQ(after.count(), before.count());
    for (int i = 0; i < before.count(); ++i) {
        SCOPED_TRACE(i);
        expectNear(after.knotPoint(i), before.knotPoint(i), 1e-9);
    }

    // ... and so does the same profile after a save and a read.
    QDomDocument document;
    QDomElement runway = document.createElement("Runway");
    rebuilt.writeXml(document, runway);
    Spline reread;
    Profile(runway.firstChildElement("Profile")).outline(reread, 40.0);
    ASSERT_EQ(reread.count(), before.count());
    for (int i = 0; i < before.count(); ++i)
        expectNear(reread.knotPoint(i), before.knotPoint(i), 1e-9);
}

TEST(Profile, CopiesAreDeepAndKeepTheirOwnFlags) {
    Profile original(100.0, 40.0, 300.0, 0.0, 0.0);
    original.flags = Flag::Removed;
    Profile copy(original);
    // Copy construction starts a new item with no flags, while the assignment below leaves the
    // flags of its target alone.
    EXPECT_EQ(copy.flags, 0);
    EXPECT_EQ(copy.step, 100.0);
    ASSERT_EQ(copy.pickets.size(), 4u);
    ASSERT_NE(copy.shape, nullptr);
    EXPECT_NE(copy.shape.get(), original.shape.get());
    EXPECT_EQ(copy.shape->count(), original.shape->count());

    // Changing a knot of the original shows that the sections were cloned too, not only the list
    // of pickets.
    original.pickets[0]->section->knotPoint(0).z = 9.0;
    EXPECT_EQ(copy.pickets[0]->section->knotPoint(0).z, 0.0);

    Profile assigned;
    assigned.flags = Flag::Selected;
    assigned.addPicket(Picket(Point3d(1.0, 0.0, 0.0)));
    assigned = original;
    EXPECT_EQ(assigned.flags, Flag::Selected);
    EXPECT_EQ(stations(assigned), stations(original));

    Profile& self = assigned;
    // Self-assignment must not clear the pickets and the shape before they are copied from.
    assigned = self;
    EXPECT_EQ(stations(assigned), stations(original));
    EXPECT_NE(assigned.shape, nullptr);

    original.clear();
    EXPECT_TRUE(original.pickets.empty());
    EXPECT_EQ(original.shape, nullptr);
    EXPECT_EQ(assigned.pickets.size(), 4u);
}

TEST(Profile, BoundingBoxGrowsByEveryPicket) {
    const Profile profile(100.0, 40.0, 200.0, 5.0, 5.0);
    // The box only grows, so it has to start from a point inside the profile; one started
    // elsewhere would keep that point as a corner.
    Point3d min(50.0, 0.0, 5.0), max(50.0, 0.0, 5.0);
    profile.extendBoundingBox(min, max);
    // Each section's own box takes in its origin, so the box reaches z = 0.
    expectNear(min, Point3d(0.0, -20.0, 0.0), 1e-12);
    expectNear(max, Point3d(200.0, 20.0, 5.0), 1e-12);
}
