/*
 * Checks how a PortPoint is saved to XML, read back, copied and painted. The XML tests write a
 * point under a parent element and rebuild it from there, or read elements given as text. The
 * paint tests draw through a lambda handed to painted(), which returns the image; its pixels are
 * then compared with an ideal disc, a single colour or the bare background. Where a view matters,
 * the lambda sets it on the painter before calling paint(), so the measured disc is the result of
 * the point's own frame followed by that view.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>

#include "airport/port_point.h"
#include "geometry/math/custom_flag.h"
#include "tests/airport/paint_fixtures.h"
#include "tests/airport/xml_fixtures.h"

using airport_test::frameAt;
using airport_test::kBackground;
using airport_test::painted;
using airport_test::parsedElement;
using airport_test::pixelsOffDisc;
using airport_test::untouched;
using airport_test::writtenElement;

namespace {

// Opaque and fully saturated, so pixels well inside the disc can be compared for equality instead
// of by tolerance.
const QColor kFill(0, 255, 0);

}  // namespace

TEST(PortPointXml, WritesAttributesAndFrameAndReadsThemBack) {
    // A quarter turn with a shift: Row0 and Row1 both differ from the identity and from each
    // other, so rows that were swapped or left at their defaults would fail the comparisons
    // further down.
    Matrix3d frame(Point3d(0, 1, 0), Point3d(-1, 0, 0), Point3d(0, 0, 1), Point3d(12.5, -3, 4));
    PortPoint point(frame, QStringLiteral("Гейт 7"), -10, QColor(10, 20, 30, 128));
    point.flags = Flag::NameShown | Flag::NotPainted;
    QDomDocument document;
    const QDomElement element = writtenElement(document, point, QStringLiteral("PortPoints"));
    ASSERT_EQ(element.tagName(), QStringLiteral("PortPoint"));
    EXPECT_EQ(element.attribute(QStringLiteral("Name")), QStringLiteral("Гейт 7"));
    EXPECT_EQ(element.attribute(QStringLiteral("Size")).toDouble(), -10.0);
    // 10, 20 and 30 are 0a, 14 and 1e in hexadecimal; the alpha of 128 has no place in this form.
    EXPECT_EQ(element.attribute(QStringLiteral("color")), QStringLiteral("#0a141e"));
    // toInt() reads base ten, so the attribute has to hold the decimal text 32800; a hexadecimal
    // string would give 0 here.
    EXPECT_EQ(element.attribute(QStringLiteral("flags")).toInt(), 0x8020);
    const QDomElement transform = element.firstChildElement(QStringLiteral("Transform"));
    ASSERT_FALSE(transform.isNull());
    // Row3 is the translation of the frame, so x has to be the 12.5 given as its last point.
    EXPECT_EQ(transform.firstChildElement(QStringLiteral("Row3"))
                  .attribute(QStringLiteral("x"))
                  .toDouble(),
              12.5);

    const PortPoint back(element);
    EXPECT_EQ(back.Name, point.Name);
    EXPECT_EQ(back.Size, -10.0);
    EXPECT_EQ(back.flags, 0x8020);
    EXPECT_EQ(back.Transform.Row0, frame.Row0);
    EXPECT_EQ(back.Transform.Row1, frame.Row1);
    EXPECT_EQ(back.Transform.Row3, frame.Row3);
    // The colour is stored by name: its alpha is lost.
    EXPECT_EQ(back.color, QColor(10, 20, 30));
}

TEST(PortPointXml, RemovedPointWritesNothing) {
    PortPoint point(Matrix3d(), QStringLiteral("P"), 1, Qt::red);
    // The flag alone suppresses the element; name, size and colour are all set and would otherwise
    // be written.
    point.flags = Flag::Removed;
    QDomDocument document;
    EXPECT_TRUE(writtenElement(document, point, QStringLiteral("PortPoints")).isNull());
}

TEST(PortPointXml, ReadingFillsDefaultsOrsFlagsAndTakesTheLastFrame) {
    QDomDocument document;
    // No attributes, no frame.
    const PortPoint bare(parsedElement(document, QStringLiteral("<PortPoint/>")));
    EXPECT_TRUE(bare.Name.isEmpty());
    EXPECT_EQ(bare.Size, 0.0);
    // A missing colour reads as an invalid QColor, which can be told apart from black.
    EXPECT_FALSE(bare.color.isValid());
    EXPECT_EQ(bare.flags, 0);
    EXPECT_EQ(bare.Transform.Row0, Point3d(1, 0, 0));
    EXPECT_EQ(bare.Transform.Row3, Point3d(0, 0, 0));
    // A null node has no attributes to read, and construction has to end in the same defaults
    // without failing.
    EXPECT_FALSE(PortPoint(QDomNode()).color.isValid());

    PortPoint point(frameAt(1, 1), QStringLiteral("old"), 5, Qt::red);
    point.flags = Flag::NameShown;
    // Both Transform elements are applied in document order to the same frame. The first sets Row0
    // and Row3, the second only Row3, so (1, 2, 3) is overwritten by (5, 6, 7).
    point.readXml(parsedElement(
        document,
        QStringLiteral("<PortPoint Name='new' Size='nan' color='no colour' flags='64'>"
                       "<Transform><Row0 x='2' y='0' z='0'/><Row3 x='1' y='2' z='3'/></Transform>"
                       "<!-- a comment between the frames -->"
                       "<Transform><Row3 x='5' y='6' z='7'/></Transform>"
                       "</PortPoint>")));
    EXPECT_EQ(point.Name, QStringLiteral("new"));
    EXPECT_EQ(point.Size, 0.0);  // not finite: never enters the geometry
    // Text that names no colour replaces the old red with an invalid colour; the earlier value
    // does not survive.
    EXPECT_FALSE(point.color.isValid());
    // The flag value 64 from the element is ORed into the flags already set, so reading into a
    // used point cannot clear a flag.
    EXPECT_EQ(point.flags, Flag::NameShown | Flag::Fixed);
    EXPECT_EQ(point.Transform.Row0, Point3d(2, 0, 0));  // a row the last frame lacks stays
    EXPECT_EQ(point.Transform.Row3, Point3d(5, 6, 7));
}

TEST(PortPointCopy, KeepsEveryFieldAndTheFlags) {
    PortPoint point(frameAt(3, 4), QStringLiteral("P"), 2.5, Qt::cyan);
    // A copied point keeps its flags, unlike Runway and Profile, whose copies start with none.
    point.flags = Flag::Selected | Flag::NameShown;
    const PortPoint copy(point);
    EXPECT_EQ(copy.flags, point.flags);
    EXPECT_EQ(copy.Name, point.Name);
    EXPECT_EQ(copy.Size, point.Size);
    EXPECT_EQ(copy.color, point.color);
    EXPECT_EQ(copy.Transform.Row3, Point3d(3, 4, 0));
    PortPoint moved(copy);
    // The new frame replaces the old one: a product of the two would have put the point at (10,
    // 12).
    moved.setTransform(frameAt(7, 8));
    EXPECT_EQ(moved.Transform.Row3, Point3d(7, 8, 0));
}

TEST(PortPointPaint, DiscAtTheFramePlacedBeforeTheView) {
    PortPoint point(frameAt(10, 5), QString(), 3, kFill);
    QTransform before;
    const QImage image = painted([&](QPainter& p) {
        p.translate(20, 20);
        p.scale(2, 2);
        before = p.transform();
        point.paint(p);
        // paint() has to hand the painter back as it got it. A transform, brush or render hint
        // left behind would change whatever is drawn next.
        EXPECT_EQ(p.transform(), before);
        EXPECT_EQ(p.brush().style(), Qt::NoBrush);
        EXPECT_FALSE(p.testRenderHint(QPainter::Antialiasing));
    });
    // (10, 5) in the view is (40, 30) on screen; the radius 3 becomes 6.
    EXPECT_EQ(pixelsOffDisc(image, QPointF(40, 30), 6), 0);
    EXPECT_EQ(image.pixelColor(40, 30), kFill);
}

TEST(PortPointPaint, NegativeSizeIsScreenPixelsOfTheViewAtAnyTurn) {
    const struct {
        // The expected radius is size * frameScale * viewScale for a positive size, 3 * 1 * 2 = 6,
        // and |size| * frameScale for a negative one, 4 * 2 = 8, where the view's scale must
        // cancel out.
        double size, frameScale, viewScale, degrees, radius;
    } cases[] = {
        {-4, 1, 2, 0, 4},
        {-4, 1, 2, 30, 4},
        {-10, 1, 2, 45, 10},
        {-10, 1, 0.5, 90, 10},
        {-4, 2, 2, 0, 8},  // the point's own frame scales a screen-sized
                           // marker
        {3, 1, 2, 45, 6},  // frame units follow the view's scale
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(testing::Message()
                     << c.size << " in a frame of scale " << c.frameScale << " at view scale "
                     << c.viewScale << " turned " << c.degrees);
        Matrix3d frame;
        frame.scale(c.frameScale, c.frameScale, 1);
        PortPoint point(frame, QString(), c.size, kFill);
        const QImage image = painted([&](QPainter& p) {
            p.translate(50, 50);
            // The turn is what makes the view's scale hard to read: at 45 degrees m11 is only 0.71
            // of it and at 90 degrees it is 0, so the scale has to come from the length of a whole
            // axis.
            p.rotate(c.degrees);
            p.scale(c.viewScale, c.viewScale);
            point.paint(p);
        });
        EXPECT_EQ(pixelsOffDisc(image, QPointF(50, 50), c.radius), 0);
    }
}

TEST(PortPointPaint, DegenerateViewDrawsNoDisc) {
    PortPoint point(frameAt(0, 0), QString(), -4, kFill);
    const QImage image = painted([&](QPainter& p) {
        // The x axis of this view has length 0, so everything falls on the line x = 50 and there
        // is no scale from which a radius in screen pixels could be worked out.
        p.setTransform(QTransform(0, 0, 0, 1, 50, 50));
        point.paint(p);
    });
    EXPECT_TRUE(untouched(image));
}

TEST(PortPointPaint, FillAndVisibilityByFlags) {
    // (128, 128, 0) lies halfway between kFill and pure red. The row with both flags shows that
    // Selected takes precedence over Fixed.
    const struct {
        int flags;
        bool drawn;
        QColor centre;
    } cases[] = {
        {0, true, kFill},
        {Flag::NameShown, true, kFill},  // an empty name adds no label
        {Flag::Selected, true, QColor(128, 128, 0)},
        {Flag::Fixed, true, QColor(Qt::darkGray)},
        {Flag::Selected | Flag::Fixed, true, QColor(128, 128, 0)},
        {Flag::Removed, false, kBackground},
        {Flag::NotPainted, false, kBackground},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        PortPoint point(frameAt(50, 50), QString(), 10, kFill);
        point.flags = c.flags;
        const QImage image = painted([&](QPainter& p) { point.paint(p); });
        EXPECT_EQ(untouched(image), !c.drawn);
        const QColor centre = image.pixelColor(50, 50);
        // Half of 255 is 127.5, which may round either way, hence the tolerance of one step per
        // channel.
        EXPECT_NEAR(centre.red(), c.centre.red(), 1);
        EXPECT_NEAR(centre.green(), c.centre.green(), 1);
        EXPECT_NEAR(centre.blue(), c.centre.blue(), 1);
    }
}

TEST(PortPointPaint, RimIsTheTranslucentHairline) {
    // A disc far larger than a pixel: its rim is one pixel of the rim colour
    // over the fill, however large the scale.
    PortPoint point(frameAt(0, 0), QString(), 20, kFill);
    const QImage image = painted([&](QPainter& p) {
        p.translate(50, 50);
        p.scale(2, 2);
        point.paint(p);
    });
    int rimPixels = 0;
    // The scan runs right from the disc's centre. With radius 20 * 2 = 40 it crosses the rim once,
    // near x = 90, and a pixel counts as rim when it is neither pure fill nor pure background.
    for (int x = 50; x < 100; ++x) {
        const QColor c = image.pixelColor(x, 50);
        if (c != kFill && c != kBackground)
            ++rimPixels;
    }
    EXPECT_GE(rimPixels, 1);
    EXPECT_LE(rimPixels, 3);
}
