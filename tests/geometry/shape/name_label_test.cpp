/*
 * Checks name labels in two ways: the outline path by its emptiness and position, and the drawn
 * label by the pixels it leaves on an image. The drawing tests for scale and flags share one
 * helper, which paints on a plain background and sums up every pixel that differs from it. They
 * then compare that summary with whether the label should appear, in which colour and on which
 * rows.
 */
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <algorithm>
#include <climits>
#include <limits>

#include "geometry/math/custom_flag.h"
#include "geometry/shape/name_label.h"

namespace {

// Must differ from every colour a label is expected to have, since a pixel equal to it counts as
// unpainted.
const QColor kBackground(0, 0, 255);

TEST(LabelPath, EmptyUnlessTheNameIsShown) {
    // NameShown is required, and Removed or NotPainted overrides it, while Selected and Fixed
    // together leave the path in place. An empty text, a zero size or an infinite one also gives
    // an empty path.
    const struct {
        int flags;
        QString text;
        double size;
        bool empty;
    } cases[] = {
        {Flag::NameShown, "Runway", 12, false},
        {Flag::NameShown | Flag::Selected | Flag::Fixed, "Runway", 12, false},
        {0, "Runway", 12, true},
        {Flag::NameShown | Flag::Removed, "Runway", 12, true},
        {Flag::NameShown | Flag::NotPainted, "Runway", 12, true},
        {Flag::NameShown, "", 12, true},
        {Flag::NameShown, "Runway", 0, true},
        {Flag::NameShown, "Runway", std::numeric_limits<double>::infinity(), true},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(labelPath(c.text, c.size, c.flags).isEmpty(), c.empty)
            << c.flags << " " << c.text.toStdString() << " " << c.size;
    }
}

TEST(LabelPath, SitsRightOfAndAboveTheOriginInAYUpFrame) {
    const QRectF box = labelPath(QStringLiteral("WWW"), 10, Flag::NameShown).boundingRect();
    EXPECT_GT(box.left(), 2.0);
    // With y up, QRectF's top() is the smaller y and so the lower edge; the centre avoids that
    // confusion.
    EXPECT_GT(box.center().y(), 0.0);
}

// The starting rows lie outside any image, so the first lit pixel replaces both. With nothing lit
// they keep these values and say nothing about height.
struct Painted {
    int lit = 0;
    int wrongColour = 0;
    int top = INT_MAX, bottom = -1;  // rows holding lit pixels
};

// Draws a label with the item frame at (20, 100), y up, at `scale` device
// pixels per item unit.
Painted paintLabel(double scale, int flags, const QColor& expected) {
    QImage image(420, 200, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    {
        // The inner block ends the painter before the image's pixels are read.
        QPainter painter(&image);
        // Antialiased edges would blend with the background and be counted as the wrong colour.
        painter.setRenderHint(QPainter::Antialiasing, false);
        painter.translate(20, 100);
        // The negative factor turns y up: at scale 1, item y 12 lands on row 100 - 12 = 88, so
        // rows below 100 in number are above the origin.
        painter.scale(scale, -scale);
        drawNameLabel(painter, QStringLiteral("RWY 27"), 12, flags);
    }
    Painted result;
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            const QColor c = image.pixelColor(x, y);
            if (c == kBackground)
                continue;
            ++result.lit;
            if (c != expected)
                ++result.wrongColour;
            result.top = std::min(result.top, y);
            result.bottom = std::max(result.bottom, y);
        }
    }
    return result;
}

TEST(DrawNameLabel, DrawsOnlyInsideItsScaleBand) {
    // Both ends of the band belong to it: 0.5 and 100 draw, 0.4 and 101 do not.
    const struct {
        double scale;
        bool drawn;
    } cases[] = {{0.4, false}, {0.5, true},   {1.0, true},
                 {20.0, true}, {100.0, true}, {101.0, false}};
    for (const auto& c : cases) {
        const Painted p = paintLabel(c.scale, Flag::NameShown, Qt::white);
        EXPECT_EQ(p.lit > 0, c.drawn) << "scale " << c.scale;
        EXPECT_EQ(p.wrongColour, 0) << "scale " << c.scale;
        if (!c.drawn)
            continue;
        // About 12 device pixels high at every zoom, above the item's origin row.
        EXPECT_GE(p.bottom - p.top, 6) << "scale " << c.scale;
        EXPECT_LE(p.bottom - p.top, 24) << "scale " << c.scale;
        EXPECT_LT(p.bottom, 100) << "scale " << c.scale;
    }
}

TEST(DrawNameLabel, BrushColourFollowsTheFlags) {
    // Fixed wins over Selected, and Removed or NotPainted suppresses the label whatever else is
    // set. Selected without NameShown draws nothing.
    const struct {
        int flags;
        QColor colour;  // invalid: nothing drawn
    } cases[] = {
        {Flag::NameShown, Qt::white},
        {Flag::NameShown | Flag::Selected, Qt::red},
        {Flag::NameShown | Flag::Fixed, Qt::darkGray},
        {Flag::NameShown | Flag::Fixed | Flag::Selected, Qt::darkGray},
        {Flag::NameShown | Flag::Removed, QColor()},
        {Flag::NameShown | Flag::NotPainted | Flag::Selected, QColor()},
        {Flag::Selected, QColor()},
    };
    for (const auto& c : cases) {
        const Painted p = paintLabel(1.0, c.flags, c.colour);
        EXPECT_EQ(p.lit > 0, c.colour.isValid()) << "flags " << c.flags;
        EXPECT_EQ(p.wrongColour, 0) << "flags " << c.flags;
    }
}

// 30000000 * 100 overflows an int; the sanitizer build checks that the band's
// upper bound is computed without that overflow.
TEST(DrawNameLabel, HugePixelSizesReachTheUpperBound) {
    QImage image(8, 8, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    QPainter painter(&image);
    painter.scale(2e6, 2e6);
    drawNameLabel(painter, QStringLiteral("X"), 30000000, Flag::NameShown);
    // This painter shares the image's scope, so it is ended by hand before the pixel is read.
    painter.end();
    EXPECT_EQ(image.pixelColor(0, 0), kBackground);  // the label lies far off the image
}

}  // namespace
