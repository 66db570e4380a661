// The later builds' painting of a spline's outline: one pass with round caps
// and joins, selection, fading below view scale 1 and the dash pattern, read
// back from the pixels.
#include <gtest/gtest.h>

#include <QImage>
#include <QPainter>
#include <cmath>
#include <limits>
#include <vector>

#include "tests/geometry/spline/painting_fixtures.h"
#include "tests/geometry/spline_fixtures.h"

using namespace spline_test;

namespace {
bool painted(const QImage& image, int x, int y) {
    return image.pixelColor(x, y) != kWhite;
}

// The lengths of the painted runs of row y, left to right.
std::vector<int> runsInRow(const QImage& image, int y) {
    std::vector<int> runs;
    int run = 0;
    for (int x = 0; x < image.width(); ++x) {
        if (painted(image, x, y)) {
            ++run;
        } else if (run > 0) {
            runs.push_back(run);
            run = 0;
        }
    }
    if (run > 0)
        runs.push_back(run);
    return runs;
}

// The first white run of row y after its first painted pixel.
int firstGapInRow(const QImage& image, int y) {
    int x = 0;
    while (x < image.width() && !painted(image, x, y))
        ++x;
    while (x < image.width() && painted(image, x, y))
        ++x;
    int gap = 0;
    while (x < image.width() && !painted(image, x, y)) {
        ++x;
        ++gap;
    }
    return gap;
}

void expectColour(const QImage& image, int x, int y, const QColor& expected, int tolerance = 0) {
    const QColor got = image.pixelColor(x, y);
    EXPECT_LE(std::abs(got.red() - expected.red()), tolerance) << x << ", " << y;
    EXPECT_LE(std::abs(got.green() - expected.green()), tolerance) << x << ", " << y;
    EXPECT_LE(std::abs(got.blue() - expected.blue()), tolerance) << x << ", " << y;
}
}  // namespace

TEST(LaterSplinePainting, DashPatternInPenWidths) {
    // A line from x = 10 to 90 on row 50, 4 pixels wide. Dashes of dush pen
    // widths and gaps of dush * dush_aspect pen widths, each dash lengthened
    // by a round cap of half the width at both ends: dush 2, aspect 2 gives
    // dashes 8 + 4 and gaps 16 - 4 pixels, four dashes over the 80 pixels.
    const double inf = std::numeric_limits<double>::infinity();
    const double nan = std::numeric_limits<double>::quiet_NaN();
    const struct {
        const char* what;
        int flags;
        double dush, aspect;
        std::vector<int> runs;
        int gap;
    } cases[] = {
        {"dashed", Flag::Dashed, 2, 2, {12, 12, 12, 12}, 12},
        {"longer gaps", Flag::Dashed, 2, 3, {12, 12, 12}, 20},
        {"not flagged: solid", 0, 2, 2, {84}, 16},
        {"dush at the limit: solid", Flag::Dashed, 0.001, 2, {84}, 16},
        {"aspect below the limit: solid", Flag::Dashed, 2, 0.0005, {84}, 16},
        {"dush not a number: solid", Flag::Dashed, nan, 2, {84}, 16},
        {"endless gaps: solid", Flag::Dashed, 2, inf, {84}, 16},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spline s = styled(polyline({{10, 50, 0}, {90, 50, 0}}), 4, false, c.flags);
        s.dush = c.dush;
        s.dush_aspect = c.aspect;
        const QImage image = paint(s, QTransform());
        EXPECT_EQ(runsInRow(image, 50), c.runs);
        if (c.runs.size() > 1) {
            EXPECT_EQ(firstGapInRow(image, 50), c.gap);
            // 1.5 pixels off the axis a round cap adds 1.32 at each end
            // (a square cap would add 2, no cap 0).
            EXPECT_EQ(runsInRow(image, 48), std::vector<int>(c.runs.size(), 10))
                << "round caps: the dashes' corners are cut";
        }
    }
}

TEST(LaterSplinePainting, RoundCapsAndJoins) {
    // An L of width 8 turning at (50, 50). A round cap reaches 4 pixels past
    // the start only on the line's axis; a round join fills the outer corner
    // up to 4 pixels from the knot, past a bevel's cut (x - 50) + (50 - y) = 4
    // but short of a mitre's corner (54, 46).
    Spline s = styled(polyline({{10, 50, 0}, {50, 50, 0}, {50, 90, 0}}), 8, false, 0);
    const QImage image = paint(s, QTransform());
    EXPECT_TRUE(painted(image, 6, 50)) << "the cap on the axis";
    EXPECT_FALSE(painted(image, 6, 46)) << "no square cap corner";
    EXPECT_TRUE(painted(image, 52, 47)) << "the round join beyond the bevel";
    EXPECT_FALSE(painted(image, 53, 46)) << "no mitre corner";
    expectColour(image, 30, 50, kLine);
}

TEST(LaterSplinePainting, SelectionAndFixedColours) {
    // The square (10, 10)-(80, 80): pixel 45 inside, pixel 10 on its edge.
    // Yellow blended 0.2 towards red is (255, 204, 0); halfway to Qt's gray
    // (160, 160, 164) it is (207.5, 207.5, 82), blue (80, 80, 209.5).
    const struct {
        const char* what;
        double thickness;
        int flags;
        QColor inside, edge;
    } cases[] = {
        {"plain: fill and line", 2, 0, kFill, kLine},
        {"selected: red line, fill 0.2 towards red", 2, Flag::Selected, QColor(255, 204, 0),
         Qt::red},
        {"selected without width: still stroked", 0, Flag::Selected, QColor(255, 204, 0), Qt::red},
        {"fixed: grayed", 2, Flag::Fixed, QColor(208, 208, 82), QColor(80, 80, 210)},
        {"no width: fill only", 0, 0, kFill, kFill},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spline s = styled(polyline({{10, 10, 0}, {80, 10, 0}, {80, 80, 0}, {10, 80, 0}}, true),
                          c.thickness, true, c.flags);
        const QImage image = paint(s, QTransform());
        expectColour(image, 45, 45, c.inside, 1);
        expectColour(image, 10, 45, c.edge, 1);
    }
    // An open line without width, selected, is one device unit wide.
    Spline open = styled(polyline({{1, 5.125, 0}, {9, 5.125, 0}}), 0, false, Flag::Selected);
    const QImage image = paint(open, QTransform::fromScale(4, 4));
    EXPECT_EQ(runsInRow(image, 20), std::vector<int>{33});
    EXPECT_FALSE(painted(image, 20, 19));
    EXPECT_FALSE(painted(image, 20, 21));
}

TEST(LaterSplinePainting, FadedBelowViewScaleOne) {
    // A filled square of 50 units, its line 2 device units wide; the edge
    // pixel lies on the line's outer half, over white. At scale 0.5 the
    // colours keep half their alpha: yellow gives (255, 255, 128), blue
    // (128, 128, 255). Scale 1 (where a device unit is a unit), a larger
    // scale and a turned view of scale 1 keep them whole.
    const struct {
        const char* what;
        QTransform view;
        QPoint inside, edge;
        QColor fill, line;
    } cases[] = {
        {"half scale",
         QTransform::fromScale(0.5, 0.5),
         {20, 20},
         {4, 20},
         QColor(255, 255, 128),
         QColor(128, 128, 255)},
        {"unit scale", QTransform(), {40, 40}, {9, 40}, kFill, kLine},
        {"larger scale", QTransform::fromScale(1.5, 1.5), {45, 45}, {14, 45}, kFill, kLine},
        {"turned a quarter", QTransform(0, 1, -1, 0, 100, 0), {60, 40}, {90, 40}, kFill, kLine},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        Spline s = styled(polyline({{10, 10, 0}, {60, 10, 0}, {60, 60, 0}, {10, 60, 0}}, true), -2,
                          true, 0);
        const QImage image = paint(s, c.view);
        expectColour(image, c.inside.x(), c.inside.y(), c.fill, 2);
        expectColour(image, c.edge.x(), c.edge.y(), c.line, 2);
    }
}
