// A spline's containment test, its cached painter path and its painting.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>

#include "geometry/math/interpolate.h"
#include "tests/geometry/spline/painting_fixtures.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
// Colours compared as the 8-bit image holds them.
void expectPixel(const QImage& image, int x, int y, const QColor& expected) {
    // A QColor made from a QRgb ignores the alpha and is opaque, so the expected colour has to be
    // opaque too.
    EXPECT_EQ(QColor(image.pixel(x, y)).name(QColor::HexArgb), expected.name(QColor::HexArgb))
        << "pixel " << x << ", " << y;
}

// The painted pixels of column x between rows 0 and 99.
int paintedInColumn(const QImage& image, int x) {
    // Any pixel that is not exactly white counts, even a faintly tinted one, so callers must place
    // pen edges between pixel rows to get whole widths.
    int n = 0;
    for (int y = 0; y < image.height(); ++y)
        n += image.pixelColor(x, y) != kWhite ? 1 : 0;
    return n;
}
}  // namespace

TEST(SplineContainment, ClosedOutlinesOnly) {
    Spline circle;
    circle.makeCircle(1.0);
    const Spline square = unitSquare();
    const Spline open = polyline({{0, 0, 0}, {1, 0, 0}, {1, 1, 0}, {0, 1, 0}, {0, 0, 0}});
    const struct {
        // The temporary empty spline in the last case is bound to this reference by the braces and
        // lives as long as the array.
        const Spline& spline;
        Point3d p;
        bool inside;
        const char* what;
    } cases[] = {
        {square, {0.5, 0.5, 0}, true, "square centre"},
        {square, {0, 0.5, 0}, true, "left edge"},
        {square, {1, 0.5, 0}, false, "right edge"},
        {circle, {0.6, 0.6, 0}, true, "inside the curve"},
        {circle, {0.75, 0.75, 0}, false, "outside the curve, inside its box"},
        {open, {0.5, 0.5, 0}, false, "open, although its ends meet"},
        {Spline(), {0, 0, 0}, false, "empty"},
    };
    for (const auto& c : cases)
        EXPECT_EQ(c.spline.contains(c.p), c.inside) << c.what;
}

TEST(SplinePainterPath, SegmentsAndClosing) {
    // A path starts with one move, and each cubic segment adds three elements: its two handles and
    // its end. Three knots give 2 segments when open and 3 when closed, so 7 or 10 elements.
    // Closing the subpath adds none, because the last curve already ends on the start, and it
    // happens only if the spline is both closed and filled.
    const struct {
        const char* what;
        bool closed, filled;
        int flags;
        int elements;
        // Whether a line added after the path starts a new subpath.
        bool closedSubpath;
    } cases[] = {
        {"open", false, true, 0, 1 + 2 * 3, false},
        {"closed", true, false, 0, 1 + 3 * 3, false},
        {"closed and filled", true, true, 0, 1 + 3 * 3, true},
        {"removed", true, true, Flag::Removed, 0, false},
        {"not painted", true, true, Flag::NotPainted, 0, false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spline s = polyline({{0, 0, 5}, {4, 0, 5}, {4, 3, 5}}, c.closed);
        s.filled = c.filled;
        s.flags = c.flags;
        // The cache itself: a copy would not carry the closed state along.
        QPainterPath& path = s.painterPath();
        ASSERT_EQ(path.elementCount(), c.elements);
        // An empty path has no element 0 to look at.
        if (c.elements == 0)
            continue;
        EXPECT_TRUE(path.elementAt(0).isMoveTo());
        EXPECT_EQ(path.elementAt(1).type, QPainterPath::CurveToElement);
        const QPointF end = path.elementAt(c.elements - 1);
        EXPECT_EQ(end, c.closed ? QPointF(0, 0) : QPointF(4, 3));
        // After a closed subpath Qt begins the next line with a move of its own, which makes the
        // otherwise invisible closing visible. The line goes into the spline's cache itself, which
        // is harmless only because the spline ends with this pass.
        path.lineTo(9, 9);
        EXPECT_EQ(path.elementAt(c.elements).isMoveTo(), c.closedSubpath);
    }
    EXPECT_TRUE(polyline({{1, 1, 0}}).painterPath().isEmpty()) << "one knot";
    EXPECT_TRUE(Spline().painterPath().isEmpty()) << "no knots";
}

TEST(SplinePainterPath, AddPathToUsesTheCache) {
    Spline s = unitSquare();
    // A copy, so that its element count stays available for the comparison.
    const QPainterPath built = s.painterPath();
    EXPECT_EQ(&s.painterPath(), &s.path) << "the cache itself is returned";
    s.knotPoint(2) = Point3d(5, 5, 0);
    QPainterPath target;
    target.moveTo(-1, -1);
    target.lineTo(-2, -2);
    s.addPathTo(target);
    EXPECT_EQ(target.elementCount(), 2 + built.elementCount());
    // Knot k is element 3k of the cached path, so knot 2 is element 6, after the two elements the
    // target already had. It still shows (1, 1): moving a knot through knotPoint does not refresh
    // the path that addPathTo appends.
    EXPECT_EQ(QPointF(target.elementAt(2 + 6)), QPointF(1, 1)) << "not rebuilt";
}

TEST(SplinePainting, FillAndStrokeColours) {
    // The square (1, 1)-(8, 8) at ten pixels per unit: pixel 45 is inside,
    // pixel 10 on the left edge.
    const QColor selectedFill = interpolateColor(kFill, Qt::red, 0.5);
    const QColor fixedFill = interpolateColor(kFill, Qt::gray, 0.5);
    const QColor fixedLine = interpolateColor(kLine, Qt::gray, 0.5);
    const struct {
        const char* what;
        // Negative widths are device units and positive ones line units. At ten pixels per unit,
        // -2 and 0.2 are therefore both two pixels wide and cover pixels 9 and 10 around the left
        // edge. Without a width pixel 10 is the first one of the fill.
        double thickness;
        bool filled;
        int flags;
        QColor inside, edge;
    } cases[] = {
        {"filled, stroked over the fill", -2, true, 0, kFill, kLine},
        {"not filled", -2, false, 0, kWhite, kLine},
        {"no width", 0, true, 0, kFill, kFill},
        {"selected", -2, true, Flag::Selected, selectedFill, Qt::red},
        {"selected without width: not stroked", 0, true, Flag::Selected, selectedFill,
         selectedFill},
        {"fixed", 0.2, true, Flag::Fixed, fixedFill, fixedLine},
        {"selected wins over fixed", -2, true, Flag::Selected | Flag::Fixed, selectedFill, Qt::red},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spline s = styled(polyline({{1, 1, 0}, {8, 1, 0}, {8, 8, 0}, {1, 8, 0}}, true), c.thickness,
                          c.filled, c.flags);
        const QImage image = paint(s, QTransform::fromScale(10, 10));
        expectPixel(image, 45, 45, c.inside);
        expectPixel(image, 10, 45, c.edge);
        // Painting marks the spline itself as drawn, even where nothing is stroked.
        EXPECT_TRUE(s.hasFlag(Flag::Drawn));
    }
    Spline clear = styled(unitSquare(), -2, false, 0);
    clear.line_color = Qt::transparent;
    const QImage image = paint(clear, QTransform::fromScale(10, 10));
    // Column 5 crosses the square, which is not filled, so even a faint stroke would be counted.
    EXPECT_EQ(paintedInColumn(image, 5), 0) << "a transparent line is not stroked";
}

TEST(SplinePainting, WidthsInDeviceUnits) {
    // A horizontal line through a view scaled by 4; the rows it covers in one
    // column give the pen width in device pixels.
    const struct {
        const char* what;
        double thickness;
        int flags;
        // At scale 4, y = 5 is row border 20: a pen of 2 covers rows 19 and 20, one of 4 covers 18
        // to 21. A pen of 1 would straddle that border and tint two rows, so its line lies at
        // 5.125 * 4 = 20.5 and fills row 20 alone.
        double y;  // in line units, placing the pen's edges between pixel rows
        int rows;
        QColor colour;
    } cases[] = {
        {"two device units", -2, 0, 5, 2, kLine},
        {"one line unit", 1, 0, 5, 4, kLine},
        {"selected without width: one device unit", 0, Flag::Selected, 5.125, 1, Qt::red},
        {"no width", 0, 0, 5, 0, kWhite},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spline s = styled(polyline({{1, c.y, 0}, {9, c.y, 0}}), c.thickness, false, c.flags);
        const QImage image = paint(s, QTransform::fromScale(4, 4));
        EXPECT_EQ(paintedInColumn(image, 20), c.rows);
        EXPECT_EQ(image.pixelColor(20, static_cast<int>(c.y * 4)), c.colour);
    }
    // Square caps reach half the width past the end at x = 36.
    Spline capped = styled(polyline({{1, 5, 0}, {9, 5, 0}}), 1, false, 0);
    const QImage image = paint(capped, QTransform::fromScale(4, 4));
    // The pen is 4 pixels wide, so the cap adds 2 and ends at 38: column 37 is fully covered and
    // column 38 is untouched.
    EXPECT_EQ(paintedInColumn(image, 37), 4);
    EXPECT_EQ(paintedInColumn(image, 38), 0);
    // A view that neither scales nor turns: two device units are two pixels.
    Spline plain = styled(polyline({{10, 50, 0}, {90, 50, 0}}), -2, false, 0);
    EXPECT_EQ(paintedInColumn(paint(plain, QTransform()), 50), 2);
}

TEST(SplinePainting, SplineFrameAndHiddenSplines) {
    // Shifted by (2, 0) in its own frame, then scaled by the view.
    Spline s = styled(polyline({{1, 1, 0}, {3, 1, 0}, {3, 3, 0}, {1, 3, 0}}, true), 0, true, 0);
    s.Transform.setTranslation({2, 0, 0});
    const QImage image = paint(s, QTransform::fromScale(10, 10));
    // The shift comes before the scaling: x from 1 to 3 becomes 3 to 5 and then 30 to 50, with
    // pixel 40 in the middle. In the other order the square would cover 12 to 32 and leave pixel
    // 40 white.
    EXPECT_EQ(image.pixelColor(40, 20), kFill);
    EXPECT_EQ(image.pixelColor(20, 20), kWhite);

    for (int hidden : {Flag::Removed, Flag::NotPainted}) {
        // Filled and with a visible width, so that only the flag can keep it from being painted; a
        // hidden spline must not be marked as drawn either.
        Spline h = styled(unitSquare(), -2, true, hidden);
        const QImage blank = paint(h, QTransform::fromScale(10, 10));
        EXPECT_EQ(paintedInColumn(blank, 5), 0);
        EXPECT_FALSE(h.hasFlag(Flag::Drawn));
    }
}

TEST(SplinePainting, KnotMarkersHighlightTheFirst) {
    const struct {
        double knotSize;
        QColor first, third;
    } cases[] = {
        {6, Qt::green, kWhite},
        {-6, Qt::green, kWhite},  // device units, here the same
        {0, kFill, kFill},
    };
    // Markers are centred on the knots and reach 3 pixels each way, so pixel 12 lies in the one at
    // (10, 10) and pixel 77 in the one at (80, 80). Both pixels are inside the filled square,
    // which is what makes a white marker show. With size 0 the fill remains.
    for (const auto& c : cases) {
        Spline s = styled(polyline({{10, 10, 0}, {80, 10, 0}, {80, 80, 0}, {10, 80, 0}}, true), 0,
                          true, 0);
        const QImage image = paint(s, QTransform(), c.knotSize);
        EXPECT_EQ(image.pixelColor(12, 12), c.first) << c.knotSize;
        EXPECT_EQ(image.pixelColor(77, 77), c.third) << c.knotSize;
    }
}
