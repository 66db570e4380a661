/*
 * Checks how a light is drawn by painting into an image and reading its pixels back. Flags choose
 * the fill or hide the light, the size gives a radius in frame or screen units, and the position
 * goes through the painter's transform while the disc stays round. markerRadius and markerBrush
 * are first tested by themselves, because the pixel tests rest on the same rules. LightFixture
 * supplies a green light that the tests adjust before painting it; the last tests check that the
 * painter's state is restored and how the name label stands.
 */
#include <gtest/gtest.h>

#include <QDomNode>
#include <QImage>
#include <QPainter>
#include <cmath>
#include <functional>
#include <limits>

#include "airport/light.h"
#include "airport/light_type.h"
#include "airport/marker_painting.h"
#include "geometry/math/custom_flag.h"
#include "geometry/shape/name_label.h"
#include "tests/airport/paint_fixtures.h"

using airport_test::kBackground;
using airport_test::painted;
using airport_test::untouched;

namespace {

const QColor kFront(0, 255, 0);

// One step of slack per channel covers rounding to 8 bits, as when a half of 255 becomes 127 or
// 128.
void expectColor(const QColor& c, int r, int g, int b) {
    EXPECT_NEAR(c.red(), r, 1);
    EXPECT_NEAR(c.green(), g, 1);
    EXPECT_NEAR(c.blue(), b, 1);
}

// The light points at the fixture's own type. type is declared first, so it is built before the
// light and destroyed after it.
struct LightFixture : ::testing::Test {
    LightType type{QStringLiteral("green")};
    Light light{QDomNode{}};
    LightFixture() {
        type.front = kFront;
        light.lightType = &type;
        light.size = 4;
    }
};

}  // namespace

TEST(MarkerRadius, SizesInFrameAndScreenUnits) {
    const double nan = std::numeric_limits<double>::quiet_NaN();
    // Zero and positive sizes are the radius itself, whatever the scale. A negative size is a
    // radius on screen, so its magnitude is divided by the magnitude of the scale: -5 at scale 2
    // or -2 gives 2.5, and at 0.5 it gives 10.
    const struct {
        double size, scale, radius;
    } cases[] = {
        {3, 2, 3}, {0, 2, 0}, {-5, 2, 2.5}, {-5, -2, 2.5}, {-5, 0.5, 10},
    };
    for (const auto& c : cases)
        EXPECT_EQ(markerRadius(c.size, c.scale), c.radius) << c.size << " at " << c.scale;
    // No usable radius exists here. The result is left infinite or NaN, and Light::paint answers
    // such a radius by drawing nothing.
    EXPECT_FALSE(std::isfinite(markerRadius(-5, 0)));
    EXPECT_FALSE(std::isfinite(markerRadius(nan, 2)));
}

TEST(MarkerBrush, SelectedBeforeDimmedBeforePlain) {
    const QBrush plain(Qt::yellow);
    // (128, 128, 0) lies halfway between kFront and pure red. It appears with and without Fixed,
    // so the dark grey must not be tested for first.
    const struct {
        int flags;
        QColor color;
    } cases[] = {
        {0, Qt::yellow},
        {Flag::NameShown, Qt::yellow},
        {Flag::Fixed, Qt::darkGray},
        {Flag::Selected, QColor(128, 128, 0)},
        {Flag::Selected | Flag::Fixed, QColor(128, 128, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        const QBrush brush = markerBrush(kFront, c.flags, plain);
        EXPECT_EQ(brush.style(), Qt::SolidPattern);
        expectColor(brush.color(), c.color.red(), c.color.green(), c.color.blue());
    }
}

TEST_F(LightFixture, TwoLightsGiveTwoDiscsAtTheirPositions) {
    // Copied before the positions are set, so both discs have radius 4 and the same type entry.
    // The heights 5 and -5 below must not shift or hide anything.
    Light other(light);
    light.position = Point3d(10, 20, 5);
    other.position = Point3d(60, 70, -5);
    const QImage image = painted([&](QPainter& p) {
        p.translate(5, 5);
        light.paint(p);
        other.paint(p);
    });
    // Inside the inner half of each disc the fade has not started.
    for (const QPoint centre : {QPoint(15, 25), QPoint(65, 75)}) {
        // The painter is moved by (5, 5), which takes (10, 20) to (15, 25) and (60, 70) to (65,
        // 75). Six pixels from a centre is two beyond the rim.
        SCOPED_TRACE(centre.x());
        EXPECT_EQ(image.pixelColor(centre), kFront);
        EXPECT_EQ(image.pixelColor(centre - QPoint(1, 1)), kFront);
        EXPECT_EQ(image.pixelColor(centre + QPoint(6, 0)), kBackground);
        EXPECT_EQ(image.pixelColor(centre - QPoint(0, 6)), kBackground);
    }
    EXPECT_EQ(image.pixelColor(5, 5), kBackground);  // nothing at the painter's origin
}

TEST_F(LightFixture, NegativeSizeIsScreenUnitsAtAnyScaleAndTurn) {
    light.size = -5;
    light.flags = Flag::Selected;  // a solid fill shows the rim exactly
    light.position = Point3d(10, 10, 0);
    const QImage image = painted([&](QPainter& p) {
        // Painter calls act on a point in reverse order: the last translate takes the light to the
        // origin, where rotation and scale cannot move it, and the first one then puts it at (50,
        // 50).
        p.translate(50, 50);
        p.rotate(40);  // neither the rotation nor its shear reach the disc
        p.scale(2, 2);
        p.translate(-10, -10);
        light.paint(p);
    });
    // 2.5 in the light's frame under scale 2: a disc of radius 5 device pixels
    // about (50, 50), counted against the circle itself.
    int wrong = 0;
    for (int y = 40; y < 60; ++y) {
        for (int x = 40; x < 60; ++x) {
            // Adding 0.5 measures from the pixel's centre. Distances from 4.5 to 5.5 are not
            // judged, since the rim may cover those pixels partly.
            const double d = std::hypot(x + 0.5 - 50, y + 0.5 - 50);
            const bool lit = image.pixelColor(x, y) != kBackground;
            if (d < 4.5 && !lit)
                ++wrong;
            if (d > 5.5 && lit)
                ++wrong;
        }
    }
    EXPECT_EQ(wrong, 0);
}

TEST_F(LightFixture, FillByFlags) {
    light.position = Point3d(50, 50, 0);
    const struct {
        int flags;
        QColor centre;
    } cases[] = {
        {0, kFront},
        {Flag::Fixed, Qt::darkGray},
        {Flag::Selected, QColor(128, 128, 0)},
        {Flag::Selected | Flag::Fixed, QColor(128, 128, 0)},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.flags);
        light.flags = c.flags;
        const QImage image = painted([&](QPainter& p) { light.paint(p); });
        const QColor centre = image.pixelColor(50, 50);
        expectColor(centre, c.centre.red(), c.centre.green(), c.centre.blue());
        // Solid fills reach the rim; the plain glow has faded towards it.
        const QColor nearRim = image.pixelColor(53, 50);
        // Pixel 53 spans 3 to 4 units right of the centre, the last one inside radius 4. The glow
        // starts to fade at half the radius, so its green has dropped by then.
        if (c.flags == 0)
            EXPECT_LT(nearRim.green(), 255);
        else
            EXPECT_EQ(nearRim, centre);
    }
    // A light bound to no type entry falls back to black; paint must not follow the null pointer.
    light.lightType = nullptr;
    light.flags = 0;
    const QImage black = painted([&](QPainter& p) { light.paint(p); });
    expectColor(black.pixelColor(50, 50), 0, 0, 0);
}

TEST_F(LightFixture, NothingForHiddenLightsOrRadiiThatAreNotFinite) {
    light.position = Point3d(50, 50, 0);
    // The first two cases have a good radius and are stopped by their flag alone. The last two
    // have no flags and are stopped by the radius: 5 divided by a scale of 0, and NaN.
    const struct {
        const char* what;
        int flags;
        double size;
        double scaleX;
    } cases[] = {
        {"removed", Flag::Removed, 4, 1},
        {"not painted", Flag::NotPainted, 4, 1},
        {"screen size in a flattened view", 0, -5, 0},
        {"NaN size", 0, std::numeric_limits<double>::quiet_NaN(), 1},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.what);
        light.flags = c.flags;
        light.size = c.size;
        EXPECT_TRUE(untouched(painted([&](QPainter& p) {
            p.scale(c.scaleX, 1);
            light.paint(p);
        })));
    }
}

TEST_F(LightFixture, PainterStateComesBack) {
    light.position = Point3d(3, 4, 0);
    // With both flags and a name, paint goes through the disc and the label, so a change left
    // behind by either would show.
    light.flags = Flag::Selected | Flag::NameShown;
    light.name = QStringLiteral("L1");
    painted([&](QPainter& p) {
        p.translate(20, 30);
        p.rotate(30);
        p.scale(2, -2);
        p.setPen(QPen(Qt::magenta));
        p.setBrush(QBrush(Qt::cyan));
        // Taken after the view is set up: paint has to return to the caller's transform, not to
        // the identity.
        const QTransform before = p.transform();
        light.paint(p);
        EXPECT_EQ(p.transform(), before);
        EXPECT_EQ(p.pen().color(), QColor(Qt::magenta));
        EXPECT_EQ(p.brush().color(), QColor(Qt::cyan));
    });
}

// In a y-up view the name reads as drawNameLabel draws it in that view turned
// back upright at the light: the mirroring stays, the turn goes.
TEST_F(LightFixture, NameLabelStandsUprightAtTheLight) {
    // Radius 0 leaves no disc, so the label alone accounts for the pixels compared below.
    light.size = 0;
    light.flags = Flag::NameShown;
    light.name = QStringLiteral("RWY");
    light.position = Point3d(10, 5, 0);
    QTransform view;
    view.translate(30, 60);
    view.rotate(25);
    view.scale(1.5, -1.5);
    const QImage byLight = painted(
        [&](QPainter& p) {
            p.setTransform(view);
            light.paint(p);
        },
        140);
    // Scaling gives (15, -7.5), the turn by 25 degrees about (16.8, -0.5), and the shift about
    // (46.8, 59.5). The reference uses this point as its origin and keeps just the scale 1.5,
    // -1.5.
    const QPointF at = view.map(QPointF(10, 5));
    const QImage reference = painted(
        [&](QPainter& p) {
            p.setTransform(QTransform(1.5, 0, 0, -1.5, at.x(), at.y()));
            drawNameLabel(p, light.name, 12, light.flags);
        },
        140);
    // Two blank images would be equal as well, so the reference has to show something before the
    // comparison means anything.
    EXPECT_FALSE(untouched(reference));
    EXPECT_EQ(byLight, reference);
}
