/*
 * Checks aircraft parking stands, and the point size of their labels, against numbers worked out
 * by hand. A stand starts from a type name with length and width, from a drawn outline or from an
 * XML element. buildShape turns its size, category and stop flags into splines, which the caller
 * stores in Region. Other tests take such a stand through its frame, deep copying, XML text and
 * painting. The painting tests draw into a small in-memory image, end the painter and then judge
 * the result by its lit and bright pixels.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <cmath>
#include <limits>

#include "airport/label_point_size.h"
#include "airport/parking.h"
#include "geometry/curves/knot.h"
#include "geometry/math/angles.h"
#include "geometry/spline/spline.h"

namespace {

constexpr double kNaN = std::numeric_limits<double>::quiet_NaN();
constexpr double kInf = std::numeric_limits<double>::infinity();

// The x and y range of a spline's knot points.
struct Extent {
    // Starts inverted, so the first knot sets all four limits. A spline without knots leaves it
    // inverted, with the minimum above the maximum.
    double minX = kInf, maxX = -kInf, minY = kInf, maxY = -kInf;
};
Extent extentOf(const Spline& s) {
    Extent e;
    for (int i = 0; i < s.count(); ++i) {
        // With the running limit as first argument, std::min and std::max return that limit when
        // the knot's coordinate is NaN, so NaN knots don't widen the extent.
        e.minX = std::min(e.minX, s.knotPoint(i).x);
        e.maxX = std::max(e.maxX, s.knotPoint(i).x);
        e.minY = std::min(e.minY, s.knotPoint(i).y);
        e.maxY = std::max(e.maxY, s.knotPoint(i).y);
    }
    return e;
}

Spline outlineThrough(const QVector<Point3d>& points) {
    Spline s(points);
    // The name matters to the outline test, which expects it to become the stand's own name.
    s.Name = QStringLiteral("Outline");
    return s;
}

// Fixed has to be set at three levels: on the shape, on its splines and on their knots. Each level
// is tested separately, because a flag on the shape says nothing about the knots inside it.
void expectAllFixed(const Shape& shape) {
    EXPECT_TRUE(shape.hasFlag(Flag::Fixed));
    for (const Spline* s : shape) {
        EXPECT_TRUE(s->hasFlag(Flag::Fixed)) << s->Name.toStdString();
        for (int i = 0; i < s->count(); ++i)
            EXPECT_TRUE(s->knot(i).hasFlag(Flag::Fixed)) << s->Name.toStdString() << " " << i;
    }
}

}  // namespace

TEST(LabelPointSize, SizeOverTheScaleWithinThreeToTheSize) {
    // The quotient is truncated and then held between 3 and the size itself: 20 at scale 4 gives
    // 5, while 20 at scale 0.5 would be 40 and stays 20. The lower bound wins when the two
    // conflict, so size 2 gives 3. NaN on either side also ends at 3, scale 0 gives the full size,
    // and sizes beyond 10000 are cut to 10000.
    const struct {
        double size, scale;
        int expected;
    } cases[] = {
        {12, 1, 12},       {12, 2, 6},        {12, 0.5, 12},     {12, 2.5, 4},  // 4.8 truncated
        {12, 5, 3},        {12, 100, 3},      {12, 0, 12},       {12, kInf, 3}, {12, kNaN, 3},
        {kNaN, 1, 3},      {2, 1, 3},         {20, 0.5, 20},     {20, 4, 5},    {-5, 1, 3},
        {1e300, 1, 10000}, {20000, 1, 10000}, {1e300, 0, 10000},
    };
    for (const auto& c : cases)
        EXPECT_EQ(labelPointSize(c.size, c.scale), c.expected) << c.size << " / " << c.scale;
}

TEST(ParkingTypes, BestFitWalksTheTableInOrder) {
    std::map<QString, Parking> table;
    Parking::fillTypeTable(table);
    // The table is a std::map, so it iterates in key order rather than in the order of filling.
    // The first and last keys checked below depend on that order.
    ASSERT_EQ(table.size(), 15u);
    const Parking& an12 = table.at(QStringLiteral("AN12"));
    EXPECT_EQ(an12.Type, QStringLiteral("AN12"));
    EXPECT_EQ(an12.Length, 33.1);
    EXPECT_EQ(an12.Width, 38);
    EXPECT_EQ(an12.Heading, Point3d(1, 0, 0));
    EXPECT_FALSE(an12.Region);
    EXPECT_EQ(table.begin()->first, QStringLiteral("AN12"));
    EXPECT_EQ(table.rbegin()->first, QStringLiteral("YAK42"));

    // The choice isn't simply the first type large enough: 20 x 20 gives YAK40, although AN12 with
    // 33.1 x 38 comes first in the table and would hold it. For 70 x 60 the answer is the table's
    // last entry, so a large request still gets a type.
    const struct {
        double length, width;
        const char* type;
    } cases[] = {{30, 30, "AN12"}, {20, 20, "YAK40"}, {45, 40, "IL62"}, {70, 60, "YAK42"}};
    for (const auto& c : cases) {
        const std::optional<Parking> fit = Parking::bestFit(table, c.length, c.width);
        ASSERT_TRUE(fit) << c.type;
        EXPECT_EQ(fit->Type, QLatin1String(c.type)) << c.length << " x " << c.width;
    }
    // An empty table is the case that yields no stand, which is why bestFit returns an optional
    // that callers must test.
    EXPECT_FALSE(Parking::bestFit({}, 30, 30));
}

TEST(ParkingShape, OutlineSpansLengthAlongXAndWidthAlongY) {
    Parking stand(QStringLiteral("T"), 40, 30);
    const std::unique_ptr<Shape> shape = stand.buildShape();
    ASSERT_EQ(shape->count(), 1);
    const Spline& region = *shape->spline(0);
    EXPECT_EQ(region.Name, QStringLiteral("Region"));
    EXPECT_TRUE(region.Closed);
    EXPECT_TRUE(region.filled);
    // Eight knots, because the rectangle's four corners are cut off.
    ASSERT_EQ(region.count(), 8);
    const Extent e = extentOf(region);
    EXPECT_NEAR(e.minX, -20, 1e-9);
    EXPECT_NEAR(e.maxX, 20, 1e-9);
    EXPECT_NEAR(e.minY, -15, 1e-9);
    EXPECT_NEAR(e.maxY, 15, 1e-9);
    // Clockwise from the top: the first corner lies right of the top edge's middle.
    const double t = 15 * std::tan(Angle::kPi / 8);
    EXPECT_NEAR(region.knotPoint(0).x, 5 + t, 1e-6);
    EXPECT_NEAR(region.knotPoint(0).y, 15, 1e-6);
    EXPECT_NEAR(region.knotPoint(1).x, 20, 1e-6);
    EXPECT_NEAR(region.knotPoint(1).y, t, 1e-6);
    expectAllFixed(*shape);
}

TEST(ParkingShape, StopMarksAtEitherEndByCategory) {
    const double l = 20;  // half of the stand's length
    const struct {
        int category;
        double run, inner, outer;
    } cases[] = {{3, 12, 2, 5}, {4, 8, 1, 3}, {0, 12, 2, 5}};
    for (const auto& c : cases) {
        Parking stand(QStringLiteral("T"), 2 * l, 30);
        stand.Category = c.category;
        stand.fstop = true;
        stand.bstop = true;
        const std::unique_ptr<Shape> shape = stand.buildShape();
        // One region, three front marks and three end marks.
        ASSERT_EQ(shape->count(), 7) << c.category;
        const struct {
            const char* name;
            // The marks stand 2 inside the end of the stand, at x = 18 for a half length of 20.
            // The middle line runs from there towards the centre, to x = 6 with a run of 12 or x =
            // 10 with a run of 8. The right mark covers positive y from inner to outer, and the
            // left one mirrors it. The end marks are the front ones with x negated.
            double x0, y0, x1, y1;
        } marks[] = {
            {"Stop_front", l - 2, 0, l - 2 - c.run, 0},
            {"Stop_front_right", l - 2, c.inner, l - 2, c.outer},
            {"Stop_front_left", l - 2, -c.inner, l - 2, -c.outer},
            {"Stop_end", 2 - l, 0, 2 - l + c.run, 0},
            {"Stop_end_right", 2 - l, c.inner, 2 - l, c.outer},
            {"Stop_end_left", 2 - l, -c.inner, 2 - l, -c.outer},
        };
        for (const auto& m : marks) {
            const Spline* s = shape->splineByName(QLatin1String(m.name));
            ASSERT_TRUE(s) << m.name;
            ASSERT_EQ(s->count(), 2) << m.name;
            EXPECT_EQ(s->knotPoint(0), Point3d(m.x0, m.y0, 0)) << m.name << " " << c.category;
            EXPECT_EQ(s->knotPoint(1), Point3d(m.x1, m.y1, 0)) << m.name << " " << c.category;
            EXPECT_EQ(s->thickness, 0.3);
            EXPECT_EQ(s->line_color, QColor(Qt::white));
        }
        expectAllFixed(*shape);
    }

    // With a single stop flag set, the other end's marks are left out entirely rather than added
    // as empty splines, so a lookup by name finds nothing.
    Parking frontOnly(QStringLiteral("T"), 40, 30);
    frontOnly.fstop = true;
    const std::unique_ptr<Shape> shape = frontOnly.buildShape();
    EXPECT_EQ(shape->count(), 4);
    EXPECT_FALSE(shape->splineByName(QStringLiteral("Stop_end")));
}

// A stand of no size, or of NaN size, still gets its region and all six stop
// marks, none of them a spline of fewer than two knots.
TEST(ParkingShape, DegenerateStandsGiveNoSplineRatherThanACrash) {
    // The list is in the order buildShape adds the splines: the region first, then the front
    // marks, then the end marks. The loop compares by index and so depends on that order.
    const QStringList names = {"Region",   "Stop_front",     "Stop_front_right", "Stop_front_left",
                               "Stop_end", "Stop_end_right", "Stop_end_left"};
    for (const double size : {0.0, kNaN}) {
        SCOPED_TRACE(size);
        Parking stand(QStringLiteral("T"), size, size);
        stand.fstop = stand.bstop = true;
        const std::unique_ptr<Shape> shape = stand.buildShape();
        ASSERT_TRUE(shape);
        // Must stop the test on a mismatch, since the loop indexes both the shape and the name
        // list by the same counter.
        ASSERT_EQ(shape->count(), names.size());
        for (int i = 0; i < shape->count(); ++i) {
            EXPECT_EQ(shape->spline(i)->Name, names[i]);
            EXPECT_GT(shape->spline(i)->count(), 1) << names[i].toStdString();
        }
    }
}

TEST(ParkingShape, ArrowAlongX) {
    // The argument is the length of the shaft alone. The head starts where the shaft ends, at x =
    // 9, is 2 wide and adds 3 more, so the whole arrow reaches x = 12.
    const std::unique_ptr<Shape> arrow = Parking::arrowShape(9);
    ASSERT_EQ(arrow->count(), 2);
    const Spline& shaft = *arrow->spline(0);
    const Spline& head = *arrow->spline(1);
    EXPECT_FALSE(shaft.Closed);
    EXPECT_EQ(shaft.lastPoint(), Point3d(9, 0, 0));
    EXPECT_TRUE(head.Closed);
    ASSERT_EQ(head.count(), 3);
    EXPECT_EQ(head.knotPoint(0), Point3d(9, -1, 0));
    EXPECT_EQ(head.knotPoint(1), Point3d(12, 0, 0));
    EXPECT_EQ(head.knotPoint(2), Point3d(9, 1, 0));
    EXPECT_EQ(head.line_color, QColor(Qt::green));
    EXPECT_EQ(head.thickness, -1);
}

TEST(ParkingOutline, MeasuredFromTheLocalOrigin) {
    Spline outline = outlineThrough({{10, 5, 0}, {20, 5, 0}, {20, 15, 0}, {10, 15, 0}});
    // The rows are the frame's x, y and z axes followed by its origin. Heading is taken from the
    // first row and Position from the last, while the size comes from the untransformed knots.
    outline.Transform =
        Matrix3d(Point3d(0, 1, 0), Point3d(-1, 0, 0), Point3d(0, 0, 1), Point3d(7, 8, 9));
    const Parking stand(outline);
    // An outline's x range gives Width and its y range gives Length, whereas buildShape lays the
    // length along x.
    EXPECT_EQ(stand.Width, 20);  // 0 ... 20, not 10 ... 20
    EXPECT_EQ(stand.Length, 15);
    EXPECT_EQ(stand.Position, Point3d(7, 8, 9));
    EXPECT_EQ(stand.Heading, Point3d(0, 1, 0));
    EXPECT_EQ(stand.Type, QStringLiteral("no_type"));
    EXPECT_EQ(stand.Name, QStringLiteral("Outline"));
    EXPECT_EQ(stand.flags, 0);
    ASSERT_TRUE(stand.Region);
    EXPECT_EQ(stand.Region->Name, QStringLiteral("red_line"));
    ASSERT_EQ(stand.Region->count(), 1);
    // The spline's owner has to be the shape held by the stand, not the caller's outline or some
    // temporary shape.
    EXPECT_EQ(stand.Region->spline(0)->owner(), stand.Region.get());
    expectAllFixed(*stand.Region);

    // A single knot encloses nothing, so the Region exists but holds no splines. The size is still
    // measured from the origin, which gives a width of 3.
    const Parking single(outlineThrough({{3, 4, 0}}));
    ASSERT_TRUE(single.Region);
    EXPECT_TRUE(single.Region->isEmpty());
    EXPECT_EQ(single.Width, 3);
}

TEST(ParkingFrame, HeadingAsStoredAndItsUnitNormal) {
    const struct {
        Point3d heading, row1;
    } cases[] = {
        {{3, 4, 0}, {-0.8, 0.6, 0}},
        {{0, 0, 1}, {0, 0, 0}},
        {{0, 0, 0}, {0, 0, 0}},
        {{1e14, 0, 0}, {0, 0, 0}},
    };
    for (const auto& c : cases) {
        Parking stand(QStringLiteral("T"), 40, 30);
        stand.Heading = c.heading;
        stand.Position = Point3d(1, 2, 3);
        const Matrix3d m = stand.frame();
        // The heading goes in with its stored length, 5 in the first case, so a heading that isn't
        // a unit vector also scales along x.
        EXPECT_EQ(m.Row0, c.heading);
        EXPECT_EQ(m.Row1, c.row1) << c.heading.x << " " << c.heading.z;
        EXPECT_EQ(m.Row2, Point3d(0, 0, 1));
        EXPECT_EQ(m.Row3, Point3d(1, 2, 3));
    }
    Parking stand(QStringLiteral("T"), 40, 30);
    // Rows 1 and 2 don't fit the heading here, which shows that setFrame takes Heading and
    // Position from rows 0 and 3 whatever the others hold.
    stand.setFrame(Matrix3d(Point3d(0, 2, 0), Point3d(5, 5, 5), Point3d(), Point3d(4, 5, 6)));
    EXPECT_EQ(stand.Heading, Point3d(0, 2, 0));
    EXPECT_EQ(stand.Position, Point3d(4, 5, 6));
}

TEST(ParkingCopy, RegionIsDeepCopiedAndReleased) {
    Parking original(QStringLiteral("IL62"), 53.12, 43.3);
    original.Name = QStringLiteral("A1");
    original.Category = 5;
    original.fstop = true;
    original.flags = Flag::NameShown;
    original.Position = Point3d(1, 2, 3);
    // buildShape only returns the shape; the stand owns it once it has been moved into Region.
    original.Region = original.buildShape();

    Parking copy(original);
    ASSERT_TRUE(copy.Region);
    EXPECT_NE(copy.Region.get(), original.Region.get());
    EXPECT_EQ(copy.Region->count(), original.Region->count());
    // Copied splines must point back to the new shape. An owner left pointing at the original's
    // shape would dangle once that stand is gone.
    EXPECT_EQ(copy.Region->spline(0)->owner(), copy.Region.get());
    EXPECT_EQ(copy.Name, QStringLiteral("A1"));
    EXPECT_EQ(copy.Category, 5);
    EXPECT_TRUE(copy.fstop);
    EXPECT_EQ(copy.flags, Flag::NameShown);
    EXPECT_EQ(copy.Position, Point3d(1, 2, 3));

    // Assigning over a stand with a Region releases it (the sanitizer build
    // reports a leak otherwise); a stand without a Region clears it.
    Parking other(QStringLiteral("AN2"), 12.7, 18.17);
    other.Region = other.buildShape();
    other = original;
    ASSERT_TRUE(other.Region);
    EXPECT_NE(other.Region.get(), original.Region.get());
    EXPECT_EQ(other.Type, QStringLiteral("IL62"));
    // Emptying the source after both copies were made shows that neither shares splines with it.
    original.Region->clear();
    EXPECT_GT(other.Region->count(), 0);
    EXPECT_GT(copy.Region->count(), 0);

    other = Parking(QStringLiteral("AN2"), 1, 1);
    EXPECT_FALSE(other.Region);

    // Self-assignment has to keep the very same Region object. An operator that released the old
    // Region before copying from the source would destroy what it is about to read.
    Parking& alias = copy;
    const Shape* held = copy.Region.get();
    copy = alias;
    EXPECT_EQ(copy.Region.get(), held);
    EXPECT_EQ(copy.Region->count(), 4);  // the outline and the front marks
    EXPECT_EQ(copy.Name, QStringLiteral("A1"));
}

TEST(ParkingXml, RoundTripKeepsEveryField) {
    Parking stand(QStringLiteral("ТУ154"), 47.925, 37.55);
    stand.Name = QStringLiteral("Стоянка 7");
    stand.Category = 4;
    stand.bstop = true;
    stand.flags = Flag::NameShown | Flag::KmlParking;
    // One third has no short decimal form, so the exact comparisons below hold only if numbers are
    // written with enough digits to read back as the same double.
    stand.Position = Point3d(0.1, -2.5e3, 1.0 / 3);
    stand.Heading = Point3d(0.6, 0.8, 0);
    stand.Region = stand.buildShape();

    // The type and name contain Cyrillic letters, so the trip through text also covers characters
    // outside ASCII.
    QDomDocument document;
    QDomElement root = document.createElement(QStringLiteral("Parkings"));
    document.appendChild(root);
    stand.writeXml(document, root);
    const QDomElement element = root.firstChildElement();
    ASSERT_EQ(element.tagName(), QStringLiteral("Parking"));
    const QStringList children = {QStringLiteral("Position"), QStringLiteral("Heading"),
                                  QStringLiteral("Region")};
    QStringList written;
    for (QDomElement c = element.firstChildElement(); !c.isNull(); c = c.nextSiblingElement())
        written << c.tagName();
    EXPECT_EQ(written, children);

    // Through text, as a file would carry it.
    QDomDocument reread;
    ASSERT_TRUE(reread.setContent(document.toString()));
    const Parking back(reread.documentElement().firstChildElement());
    EXPECT_EQ(back.Name, stand.Name);
    EXPECT_EQ(back.Type, stand.Type);
    EXPECT_EQ(back.Width, stand.Width);
    EXPECT_EQ(back.Length, stand.Length);
    EXPECT_EQ(back.Category, 4);
    EXPECT_FALSE(back.fstop);
    EXPECT_TRUE(back.bstop);
    EXPECT_EQ(back.flags, stand.flags);
    EXPECT_EQ(back.Position.x, stand.Position.x);
    EXPECT_EQ(back.Position.y, stand.Position.y);
    EXPECT_EQ(back.Position.z, stand.Position.z);
    EXPECT_EQ(back.Heading, stand.Heading);
    ASSERT_TRUE(back.Region);
    // Equal counts are required before the loop, because it uses one index for both shapes.
    ASSERT_EQ(back.Region->count(), stand.Region->count());
    for (int i = 0; i < back.Region->count(); ++i) {
        const Spline& a = *stand.Region->spline(i);
        const Spline& b = *back.Region->spline(i);
        EXPECT_EQ(b.Name, a.Name);
        ASSERT_EQ(b.count(), a.count());
        for (int k = 0; k < a.count(); ++k)
            EXPECT_EQ(b.knotPoint(k), a.knotPoint(k));
    }
}

TEST(ParkingXml, MissingPartsAndRemovedStands) {
    QDomDocument document;
    // Width is not a number and reads as 0, and fstop counts as set although its value is 2 rather
    // than 1. The attributes and children left out give empty text, zero or false. Heading becomes
    // the zero vector, not the (1, 0, 0) seen on a stand from the type table.
    ASSERT_TRUE(document.setContent(QStringLiteral(
        R"(<Parking Name="B" Width="x" fstop="2" flags="8"><Position x="1" y="2" z="3"/></Parking>)")));
    Parking stand(document.documentElement());
    EXPECT_EQ(stand.Name, QStringLiteral("B"));
    EXPECT_TRUE(stand.Type.isEmpty());
    EXPECT_EQ(stand.Width, 0);
    EXPECT_EQ(stand.Length, 0);
    EXPECT_TRUE(stand.fstop);
    EXPECT_FALSE(stand.bstop);
    EXPECT_EQ(stand.flags, 8);
    EXPECT_EQ(stand.Position, Point3d(1, 2, 3));
    EXPECT_EQ(stand.Heading, Point3d(0, 0, 0));
    EXPECT_FALSE(stand.Region);

    // Reading into a stand that had a Region drops it when the element has none.
    stand.Region = stand.buildShape();
    stand.readXml(document.documentElement());
    EXPECT_FALSE(stand.Region);

    QDomDocument out;
    QDomElement root = out.createElement(QStringLiteral("Parkings"));
    out.appendChild(root);
    Parking removed(QStringLiteral("AN2"), 12.7, 18.17);
    removed.Region = removed.buildShape();
    // A removed stand writes no element at all, even with its Region still in place, so it
    // disappears from the next file.
    removed.flags = Flag::Removed;
    removed.writeXml(out, root);
    EXPECT_FALSE(root.hasChildNodes());

    // The braces matter: with round brackets this would declare a function. A null node gives an
    // empty stand.
    const Parking fromNothing{QDomNode()};
    EXPECT_TRUE(fromNothing.Type.isEmpty());
    EXPECT_FALSE(fromNothing.Region);
}

namespace {

const QColor kBackground(0, 0, 0);

// A black canvas with two tests for a pixel: lit accepts anything that differs from the
// background, while bright needs a lightness above 120, which picks out the white stop marks from
// a darker region around them.
struct Painting {
    QImage image{240, 200, QImage::Format_ARGB32_Premultiplied};
    // A QImage created by size has undefined contents, so it must be filled before anything is
    // drawn or compared.
    Painting() { image.fill(kBackground); }
    bool lit(int x, int y) const { return image.pixelColor(x, y) != kBackground; }
    bool bright(int x, int y) const { return image.pixelColor(x, y).lightness() > 120; }
    // Rows and columns holding lit pixels.
    QRect litBox() const {
        int left = INT_MAX, top = INT_MAX, right = -1, bottom = -1;
        for (int y = 0; y < image.height(); ++y)
            for (int x = 0; x < image.width(); ++x)
                if (lit(x, y)) {
                    left = std::min(left, x);
                    right = std::max(right, x);
                    top = std::min(top, y);
                    bottom = std::max(bottom, y);
                }
        // right stays -1 when no pixel is lit, and the result is then a null rectangle. Otherwise
        // both corners are inclusive, so rows 10 to 14 give a height of 5.
        return right < 0 ? QRect() : QRect(QPoint(left, top), QPoint(right, bottom));
    }
};

// A stand turned to face +y at (30, 25), painted 4 device pixels per metre.
Parking turnedStand() {
    Parking stand(QStringLiteral("T"), 40, 30);
    stand.Position = Point3d(30, 25, 0);
    stand.Heading = Point3d(0, 1, 0);
    stand.fstop = true;
    stand.Region = stand.buildShape();
    return stand;
}

// The height in device pixels of the name label of a stand painted at `scale`.
int labelHeight(double scale) {
    Painting p;
    Parking stand(QStringLiteral("T"), 0, 0);
    stand.Name = QStringLiteral("HH");
    stand.flags = Flag::NameShown;
    // Dividing by the scale puts the stand at device pixel (20, 100) whatever the scale, so the
    // label starts from the same place in the image. The stand has no size and no Region, which
    // leaves the label as the thing measured.
    stand.Position = Point3d(20 / scale, 100 / scale, 0);
    QPainter painter(&p.image);
    painter.scale(scale, scale);
    stand.draw(painter);
    painter.end();
    const QRect box = p.litBox();
    return box.isNull() ? 0 : box.height();
}

}  // namespace

TEST(ParkingDraw, RegionWhereTheFramePutsIt) {
    Painting p;
    Parking stand = turnedStand();
    QPainter painter(&p.image);
    painter.scale(4, 4);
    // draw has to hand the painter back with the transform it received, or whatever the caller
    // paints next would land in this stand's frame.
    const QTransform before = painter.transform();
    stand.draw(painter);
    EXPECT_EQ(painter.transform(), before);
    painter.end();

    // Local x (length, +-20) runs along world y, local y (width, +-15) along -x.
    const QRect box = p.litBox();
    // The centre (30, 25) falls on pixel (120, 100). The half width 15 becomes 60 pixels to either
    // side and the half length 20 becomes 80 up and down, with 2 pixels allowed for line width and
    // rounding.
    EXPECT_NEAR(box.left(), 60, 2);
    EXPECT_NEAR(box.right(), 180, 2);
    EXPECT_NEAR(box.top(), 20, 2);
    EXPECT_NEAR(box.bottom(), 180, 2);
    // The front stop line (local x 6 ... 18) lies towards +y, none at the back.
    EXPECT_TRUE(p.bright(120, 150));
    EXPECT_FALSE(p.bright(120, 50));
}

TEST(ParkingDraw, HiddenStandsPaintNothing) {
    for (const int flag : {Flag::NotPainted, Flag::Removed}) {
        Painting p;
        Parking stand = turnedStand();
        // The name and its flag are set as well, so the test fails if hiding a stand suppresses
        // its region but not its label.
        stand.flags = flag | Flag::NameShown;
        stand.Name = QStringLiteral("HH");
        QPainter painter(&p.image);
        painter.scale(4, 4);
        stand.draw(painter);
        painter.end();
        EXPECT_TRUE(p.litBox().isNull()) << flag;
    }
}

TEST(ParkingDraw, LabelKeepsItsScreenSizeOnlyWithinThreeToTwelvePoints) {
    const int at1 = labelHeight(1);  // 12 points
    // Without this the comparisons below would also hold for a label that is never drawn, because
    // all the heights would be 0.
    ASSERT_GT(at1, 6);
    // 6 points at scale 2 look as 12 at scale 1; at 0.5 the label stays 12
    // points, half as high on screen; at 8 it stops at 3, twice as high.
    EXPECT_NEAR(labelHeight(2), at1, 2);
    EXPECT_NEAR(labelHeight(0.5), at1 / 2.0, 2);
    EXPECT_NEAR(labelHeight(8), 2 * at1, 3);
}
