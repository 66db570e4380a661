/*
 * Checks stations along a runway, each a point with a name and an optional cross-section spline
 * whose knots hold the lateral offset in x and the height in z. The section comes into being with
 * its first point, from XML children or from a spline already placed in the world, and is null
 * otherwise. The tests follow it through merging, index lookup, reading and writing, copying and
 * the bounding box. Placing a section turns its offsets across the runway, so a positive offset
 * ends up at negative y.
 */
#include <gtest/gtest.h>

#include <QColor>
#include <QDomDocument>
#include <QDomElement>
#include <climits>
#include <cmath>
#include <vector>

#include "airport/picket.h"
#include "geometry/math/angles.h"
#include "tests/airport/xml_fixtures.h"
#include "tests/geometry/spline_fixtures.h"

namespace {

using airport_test::parsedElement;
using spline_test::expectNear;

// Copies the points out so that a whole section can be compared in one go, with its count and
// order included.
std::vector<Point3d> knotPoints(const Spline& spline) {
    std::vector<Point3d> points;
    for (int i = 0; i < spline.count(); ++i)
        points.push_back(spline.knotPoint(i));
    return points;
}

// The section point (d, 0, h) of a station at (x, y) as the runway sees it:
// positive offsets to the right of the runway's direction (-y).
Point3d placedByHand(double d, double h, double x, double y) {
    return Point3d(x, y - d, h);
}

}  // namespace

TEST(Picket, SectionPointsMergeOnlyIntoTheLastKnot) {
    Picket picket(Point3d(10.0, 0.0, 5.0));
    EXPECT_EQ(picket.section, nullptr);
    // The first point creates the section with default name, thickness and colour; until then the
    // pointer is null and callers must check it.
    picket.addSectionPoint(-20.0, 5.0);
    ASSERT_NE(picket.section, nullptr);
    EXPECT_EQ(picket.section->Name, "Spline");
    EXPECT_EQ(picket.section->thickness, -1.0);
    EXPECT_EQ(picket.section->line_color, QColor(Qt::gray));
    picket.addSectionPoint(-20.0 + 5e-7, 5.0);  // within 1e-6 of the last
    picket.addSectionPoint(20.0, 6.0);
    // Merging looks at the last knot alone, so a section may return to its starting point and keep
    // both knots.
    picket.addSectionPoint(-20.0, 5.0);  // equal to the first, not the last
    EXPECT_EQ(knotPoints(*picket.section),
              (std::vector<Point3d>{{-20, 0, 5}, {20, 0, 6}, {-20, 0, 5}}));
    EXPECT_EQ(picket.section->knot(1).type, Knot::Corner);

    picket.clearSection();
    EXPECT_EQ(picket.section, nullptr);
}

TEST(Picket, SectionIndicesWrapOnlyRoundAClosedSection) {
    Picket picket(Point3d{});
    double d = 99.0, h = 99.0;
    // Without a section both lookups report failure, by false and by a null pointer.
    EXPECT_FALSE(picket.sectionPoint(0, d, h));
    EXPECT_EQ(picket.sectionKnot(0), nullptr);

    for (const double offset : {-1.0, 0.0, 1.0})
        picket.addSectionPoint(offset, 10.0 + offset);
    struct Case {
        int index;
        bool closed;
        bool found;
        double d;
    };
    // With three knots a closed section takes the index modulo 3, shifted to be non-negative: -1
    // and -4 give knot 2, and 3 gives knot 0. Both INT_MIN and INT_MAX give knot 1, so the
    // wrapping must not overflow at the ends of the int range. An open section accepts 0 to 2 and
    // nothing else.
    const Case cases[] = {
        {-1, true, true, 1.0},      {-1, false, false, 0.0},      {3, true, true, -1.0},
        {3, false, false, 0.0},     {1, false, true, 0.0},        {-4, true, true, 1.0},
        {INT_MIN, true, true, 0.0}, {INT_MIN, false, false, 0.0}, {INT_MAX, true, true, 0.0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.index << (c.closed ? " closed" : " open"));
        picket.section->Closed = c.closed;
        // Values that no knot has, so a failed lookup that still wrote to its output would show.
        d = h = 99.0;
        EXPECT_EQ(picket.sectionPoint(c.index, d, h), c.found);
        EXPECT_EQ(picket.sectionKnot(c.index) != nullptr, c.found);
        if (c.found) {
            EXPECT_EQ(d, c.d);
            EXPECT_EQ(h, 10.0 + c.d);
        } else {
            EXPECT_EQ(d, 99.0);
        }
    }
}

TEST(Picket, ReadsSectionsSortedAndOnlyFromElements) {
    QDomDocument document;
    // The points come out of order, with one repeated, one under another tag name and a comment
    // between them. The result is sorted by offset, holds the repeated point once and accepts both
    // tags. The station's d becomes x and its h becomes z.
    Picket picket(parsedElement(document,
                                "<Picket d='250' h='101.5' name='K3'>"
                                "<Pk_point d='5' h='1'/><!-- c --><pt d='-5' h='2'/>"
                                "<Pk_point d='0' h='3'/><Pk_point d='0' h='3'/></Picket>"));
    EXPECT_EQ(picket.x, 250.0);
    EXPECT_EQ(picket.y, 0.0);
    EXPECT_EQ(picket.z, 101.5);
    EXPECT_EQ(picket.name, "K3");
    ASSERT_NE(picket.section, nullptr);
    EXPECT_EQ(knotPoints(*picket.section),
              (std::vector<Point3d>{{-5, 0, 2}, {0, 0, 3}, {5, 0, 1}}));
    EXPECT_EQ(picket.section->Name, "K3");
    EXPECT_EQ(picket.section->line_color, QColor(Qt::darkGray));

    // Without element children there is no section; missing numbers read 0.
    Picket bare(parsedElement(document, "<Picket><!-- only a note --></Picket>"));
    EXPECT_EQ(bare.section, nullptr);
    EXPECT_EQ(bare.x, 0.0);
    EXPECT_EQ(bare.z, 0.0);
    EXPECT_TRUE(bare.name.isEmpty());
}

TEST(Picket, WritesWhatItReads) {
    Picket picket(Point3d(1.0 / 3.0, 7.0, 100.25));
    picket.addSectionPoint(-20.0, 99.5);
    picket.addSectionPoint(20.0, 99.75);
    Picket unnamed(Point3d(5.0, 0.0, 1.0));
    picket.name = QStringLiteral("ПК 1");

    QDomDocument document;
    QDomElement profile = document.createElement("Profile");
    document.appendChild(profile);
    picket.writeXml(document, profile);
    unnamed.writeXml(document, profile);
    // The removed station is written last, so its absence shows as the second element having no
    // sibling.
    Picket removed(Point3d{});
    removed.flags = Flag::Removed;
    removed.writeXml(document, profile);

    QDomDocument reread;
    ASSERT_TRUE(reread.setContent(document.toString()));
    const QDomElement first = reread.documentElement().firstChildElement();
    const QDomElement second = first.nextSiblingElement();
    EXPECT_EQ(first.tagName(), "Picket");
    EXPECT_TRUE(second.nextSiblingElement().isNull());
    EXPECT_FALSE(second.hasAttribute("name"));
    EXPECT_EQ(first.elementsByTagName("Pk_point").count(), 2);

    const Picket back(first);
    // Exact equality for x = 1/3 requires enough digits in the written text to restore the same
    // double.
    EXPECT_EQ(back.x, picket.x);
    EXPECT_EQ(back.y, 0.0);  // lateral positions are not stored
    EXPECT_EQ(back.z, picket.z);
    EXPECT_EQ(back.name, picket.name);
    ASSERT_NE(back.section, nullptr);
    EXPECT_EQ(knotPoints(*back.section), knotPoints(*picket.section));
}

TEST(Picket, CopiesAreDeepWithoutFlags) {
    Picket picket(Point3d(1.0, 2.0, 3.0));
    picket.name = "a";
    picket.flags = Flag::Selected;
    picket.addSectionPoint(0.0, 3.0);
    picket.addSectionPoint(1.0, 3.0);
    const Picket copy(picket);
    // Changing the original's knot after copying shows whether the two stations share a section.
    // The copy must still read 3, and it starts with its flags cleared.
    picket.section->knotPoint(0).z = 50.0;
    EXPECT_EQ(copy.flags, 0);
    EXPECT_EQ(copy.name, "a");
    EXPECT_EQ(copy.x + copy.y + copy.z, 6.0);
    ASSERT_NE(copy.section, nullptr);
    EXPECT_EQ(copy.section->knotPoint(0).z, 3.0);
}

TEST(Picket, FromAPlacedSectionKeepsItsGeometryAndTakesItsHeight) {
    Spline placed(QStringLiteral("2:200|7"), -1.0, Qt::darkGray, Qt::gray);
    placed.addPoint(-20.0, 0.0, 0.0);
    placed.addPoint(0.0, 0.0, 0.5);
    placed.addPoint(20.0, 0.0, 0.0);
    placed.Transform = Matrix3d();
    placed.Transform.rotateZ(-Angle::kHalfPi, false);
    // The height 7 moves out of the transform and into the knots: the station takes z = 7, the
    // knots rise by 7 and the section's own translation keeps z = 0. The middle knot goes from 0.5
    // to 7.5 and still lands at (200, 3, 7.5) in the world.
    placed.Transform.setTranslation(Point3d(200.0, 3.0, 7.0));

    const Picket picket(placed);
    EXPECT_EQ(picket.x, 200.0);
    EXPECT_EQ(picket.y, 3.0);
    EXPECT_EQ(picket.z, 7.0);
    EXPECT_EQ(picket.name, "2:200|7");
    ASSERT_NE(picket.section, nullptr);
    EXPECT_EQ(picket.section->Transform.Row3, Point3d(200.0, 3.0, 0.0));
    EXPECT_EQ(picket.section->Transform.Row0, placed.Transform.Row0);
    ASSERT_EQ(picket.section->count(), 3);
    for (int i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const Point3d& before = placed.knotPoint(i);
        expectNear(picket.section->knotPoint(i), before + Point3d(0.0, 0.0, 7.0), 1e-12);
        // Points are row vectors multiplied by the matrix from the left, so the translation sits
        // in Row3.
        expectNear(picket.section->knotPoint(i) * picket.section->Transform,
                   placedByHand(before.x, before.z + 7.0, 200.0, 3.0), 1e-12);
    }
}

TEST(Picket, FromASingularlyPlacedSectionKeepsItsKnots) {
    Spline placed(QStringLiteral("flat"), -1.0, Qt::darkGray, Qt::gray);
    placed.addPoint(-20.0, 0.0, 1.0);
    placed.addPoint(20.0, 0.0, 2.0);
    placed.Transform =
        Matrix3d(Point3d(1, 0, 0), Point3d(1, 0, 0), Point3d(0, 0, 1), Point3d(50, 0, 4));
    const Picket picket(placed);
    EXPECT_EQ(picket.z, 4.0);
    EXPECT_EQ(knotPoints(*picket.section), knotPoints(placed));
    EXPECT_EQ(picket.section->Transform.Row3, Point3d(50.0, 0.0, 0.0));
}

TEST(Picket, BoundingBoxTakesTheStationAndThePlacedSectionBox) {
    Picket picket(Point3d(100.0, 0.0, 50.0));
    Point3d min(100.0, 0.0, 50.0), max(100.0, 0.0, 50.0);
    // min and max are both input and output: the call widens the box it is given. Here the box is
    // already the station's own point, so nothing changes.
    picket.extendBoundingBox(min, max);
    EXPECT_EQ(min, Point3d(100.0, 0.0, 50.0));
    EXPECT_EQ(max, Point3d(100.0, 0.0, 50.0));

    picket.addSectionPoint(-20.0, 48.0);
    picket.addSectionPoint(30.0, 52.0);
    picket.extendBoundingBox(min, max);
    // The section's own box runs from (-20, 0, 0) (its origin included) to
    // (30, 0, 52); placed, offsets turn into -y.
    expectNear(min, Point3d(100.0, -30.0, 0.0), 1e-12);
    // Section heights are absolute, so the top is 52 and not the station's 50 plus 52. The offsets
    // -20 and 30 become y = 20 and y = -30, which swaps the ends of the range.
    expectNear(max, Point3d(100.0, 20.0, 52.0), 1e-12);
}
