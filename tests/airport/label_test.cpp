/*
 * Checks how an airport label is saved, loaded, copied and drawn. The XML tests write a label into
 * a document and build a second one from the resulting element, or parse hand-written text to pin
 * what missing and malformed attributes turn into. The copy test compares a label with its copy
 * field by field. The painting tests draw into an image through a y-up view, then measure the box
 * of painted pixels, so they depend on where the text lands and how tall it is, not on exact glyph
 * shapes.
 */
#include <gtest/gtest.h>

#include <QDomDocument>
#include <QImage>
#include <QPainter>
#include <functional>

#include "airport/label.h"
#include "geometry/math/custom_flag.h"
#include "tests/airport/paint_fixtures.h"
#include "tests/airport/xml_fixtures.h"
#include "tests/tested_generation.h"

using airport_test::frameAt;
using airport_test::painted;
using airport_test::paintedBox;
using airport_test::parsedElement;
using airport_test::writtenElement;

namespace {

const QColor kText(255, 255, 0);

// A y-up view of `scale` pixels per unit with the label's origin at (10, 80).
void yUpView(QPainter& p, double scale) {
    // The shift has to come before the scale, or it would be multiplied too. A point (x, y) lands
    // on pixel (10 + scale * x, 80 - scale * y), so at scale 2 the point (0, 2) is at (10, 76).
    p.translate(10, 80);
    p.scale(scale, -scale);
}

}  // namespace

TEST(LabelXml, WritesEveryValueAndReadsThemBack) {
    // A quarter turn that also doubles lengths, then a move, so swapped or normalised rows would
    // show. The numbers used here are exact in binary, which lets the test compare doubles for
    // equality.
    Matrix3d frame(Point3d(0, 2, 0), Point3d(-2, 0, 0), Point3d(0, 0, 1), Point3d(100, -50, 3));
    Label label(QStringLiteral("Перрон 1"), 12.5, QColor(200, 100, 50, 60), frame);
    label.flags = Flag::NameShown | Flag::NotPainted;
    label.z_view = 7.25;
    QDomDocument document;
    const QDomElement element = writtenElement(document, label, QStringLiteral("Labels"));
    ASSERT_EQ(element.tagName(), QStringLiteral("Label"));
    EXPECT_EQ(element.attribute(QStringLiteral("String")), label.String);
    EXPECT_EQ(element.attribute(QStringLiteral("Size")).toDouble(), 12.5);
    // 200, 100 and 50 are c8, 64 and 32 in hex. The alpha of 60 has no place in this form, so the
    // label read back is opaque.
    EXPECT_EQ(element.attribute(QStringLiteral("color")), QStringLiteral("#c86432"));
    // toInt() reads base 10, so the attribute must hold the decimal text 32800.
    EXPECT_EQ(element.attribute(QStringLiteral("flags")).toInt(), 0x8020);
    EXPECT_EQ(element.attribute(QStringLiteral("z_view")).toDouble(), 7.25);
    EXPECT_FALSE(element.firstChildElement(QStringLiteral("Transform")).isNull());

    const Label back(element);
    EXPECT_EQ(back.String, label.String);
    EXPECT_EQ(back.Size, 12.5);
    EXPECT_EQ(back.color, QColor(200, 100, 50));  // alpha is not kept
    EXPECT_EQ(back.flags, 0x8020);
    EXPECT_EQ(back.z_view, 7.25);
    EXPECT_EQ(back.Transform.Row0, frame.Row0);
    EXPECT_EQ(back.Transform.Row1, frame.Row1);
    EXPECT_EQ(back.Transform.Row3, frame.Row3);
}

TEST(LabelXml, RemovedLabelWritesNothing) {
    Label label(QStringLiteral("x"), 1, Qt::red, Matrix3d());
    label.flags = Flag::Removed;
    QDomDocument document;
    EXPECT_TRUE(writtenElement(document, label, QStringLiteral("Labels")).isNull());
}

TEST(LabelXml, ReadingOrsFlagsClearsSelectionAndTakesTheLastFrame) {
    QDomDocument document;
    // 12 is 4 | 8, the removed and selected bits together. The other attributes are absent and
    // give empty text, zeros, an invalid colour and the identity frame.
    const Label bare(parsedElement(document, QStringLiteral("<Label flags='12'/>")));
    EXPECT_EQ(bare.flags, Flag::Removed);  // 12 read, the selection dropped
    EXPECT_TRUE(bare.String.isEmpty());
    EXPECT_EQ(bare.Size, 0.0);
    EXPECT_FALSE(bare.color.isValid());
    EXPECT_EQ(bare.z_view, 0.0);
    EXPECT_EQ(bare.Transform.Row0, Point3d(1, 0, 0));
    EXPECT_EQ(bare.Transform.Row3, Point3d(0, 0, 0));

    Label label(QStringLiteral("old"), 4, Qt::red, frameAt(1, 1));
    label.flags = Flag::Selected | Flag::NameShown;
    // Reading into a label already in use: 64 is joined to the flags it holds, then the selection
    // is cleared. The infinite size and the malformed colour replace the old 4 and red with 0 and
    // an invalid colour. The second Transform has no Row1, so the row from the first one stays
    // while Row3 is overwritten.
    label.readXml(parsedElement(
        document,
        QStringLiteral("<Label String='new' Size='inf' color='#zz0000' flags='64' z_view='2'>"
                       "<Transform><Row1 x='0' y='3' z='0'/><Row3 x='1' y='2' z='3'/></Transform>"
                       "<Transform><Row3 x='5' y='6' z='7'/></Transform>"
                       "</Label>")));
    EXPECT_EQ(label.String, QStringLiteral("new"));
    EXPECT_EQ(label.Size, 0.0);
    EXPECT_FALSE(label.color.isValid());
    EXPECT_EQ(label.flags, Flag::NameShown | Flag::Fixed);
    EXPECT_EQ(label.z_view, 2.0);
    EXPECT_EQ(label.Transform.Row1, Point3d(0, 3, 0));
    EXPECT_EQ(label.Transform.Row3, Point3d(5, 6, 7));
}

TEST(LabelCopy, KeepsValuesAndTheFlagsOnlyInTheLaterBuilds) {
    Label label(QStringLiteral("T"), 9, Qt::green, frameAt(4, 5));
    EXPECT_EQ(label.z_view, 0.0);
    label.flags = Flag::Fixed | Flag::NameShown;
    label.z_view = 3.5;
    const Label copy(label);
    EXPECT_EQ(copy.String, label.String);
    EXPECT_EQ(copy.Size, 9.0);
    EXPECT_EQ(copy.color, label.color);
    EXPECT_EQ(copy.Transform.Row3, Point3d(4, 5, 0));
    EXPECT_EQ(copy.z_view, 3.5);
    // The flags are the one value whose expected result depends on the build under test; the
    // checks above must hold either way.
    if (labelCopiesKeepFlags())
        EXPECT_EQ(copy.flags, label.flags);
    else
        EXPECT_EQ(copy.flags, 0);
}

TEST(LabelPaint, UprightInAYUpViewInItsColourWithThePainterRestored) {
    Label label(QStringLiteral("HH"), 20, kText, frameAt(0, 0));
    QTransform before;
    const QImage image = painted([&](QPainter& p) {
        yUpView(p, 2);
        // A brush set beforehand shows whether paint() puts back the painter's state as well as
        // its transform.
        p.setBrush(Qt::red);
        before = p.transform();
        label.paint(p);
        EXPECT_EQ(p.transform(), before);
        EXPECT_EQ(p.brush().color(), QColor(Qt::red));
    });
    const QRect box = paintedBox(image);
    ASSERT_FALSE(box.isEmpty());
    // Right of the origin and above it, the baseline 2 units (4 pixels) up.
    EXPECT_GE(box.left(), 10);
    // H has no descender, so the box ends at the baseline, near 80 - 4 = 76. H looks the same
    // upside down, so position is what proves it upright: unflipped text would hang below the
    // baseline and fail here.
    EXPECT_LE(box.bottom(), 80 - 4);
    EXPECT_GE(box.bottom(), 80 - 8);
    bool textColour = false;
    // QRect's bottom() and right() are the last pixels inside the box, hence <=. One exact match
    // is enough, since smoothed glyph edges may blend with the background.
    for (int y = box.top(); y <= box.bottom(); ++y) {
        for (int x = box.left(); x <= box.right(); ++x)
            textColour = textColour || image.pixelColor(x, y) == kText;
    }
    EXPECT_TRUE(textColour);
}

TEST(LabelPaint, KeepsItsScreenSizeWhileZoomingInUpToItsSize) {
    // Point size Size / scale, at most Size: 20 at scale 0.5 and 1, 10 at 2,
    // 5 at 4. On screen that is 10, 20, 20 and 20 scaled points.
    const struct { double scale, screenPoints; } cases[] = {{0.5, 10}, {1, 20}, {2, 20}, {4, 20}};
    Label label(QStringLiteral("HH"), 20, kText, frameAt(0, 0));
    // Height at scale 1, where the text is 20 points on screen. Comparing against it keeps the
    // test independent of the font's real metrics.
    const int referenceHeight = paintedBox(painted([&](QPainter& p) {
                                    yUpView(p, 1);
                                    label.paint(p);
                                })).height();
    // Also keeps the 15% tolerance below above one pixel, so rounding to whole pixels does not
    // fail a case.
    ASSERT_GT(referenceHeight, 8);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.scale);
        const QRect box = paintedBox(painted([&](QPainter& p) {
            yUpView(p, c.scale);
            label.paint(p);
        }));
        // With a reference of 20 pixels, scale 0.5 expects 20 * 10 / 20 = 10, give or take 3.
        EXPECT_NEAR(box.height(), referenceHeight * c.screenPoints / 20, 0.15 * referenceHeight);
    }
}

TEST(LabelPaint, HiddenLabelsAndAnEmptyTextPaintNothing) {
    const struct {
        int flags;
        QString text;
    } cases[] = {
        {Flag::Removed, QStringLiteral("H")},
        {Flag::NotPainted, QStringLiteral("H")},
        {0, QString()},
    };
    // The last case has no flags set, so its blank image comes from the empty text alone.
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        Label label(c.text, 20, kText, frameAt(10, 10));
        label.flags = c.flags;
        EXPECT_TRUE(paintedBox(painted([&](QPainter& p) {
                        yUpView(p, 1);
                        label.paint(p);
                    })).isEmpty());
    }
}
