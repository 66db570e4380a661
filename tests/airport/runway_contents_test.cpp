/*
 * Checks that what a Runway carries, its strip, lights and surface, stays consistent when it is
 * copied, changed, queried, measured and painted. A runway is placed by setting the local points
 * of both thresholds and then calling frameFromThresholds(); contents are given in runway-local
 * coordinates and results are compared in airport coordinates worked out by hand. The lights are
 * owned by the vector in the runway, while lightTree holds plain pointers to the same objects, so
 * every change has to reach both.
 */
#include <gtest/gtest.h>

#include <QDomNode>
#include <QImage>
#include <QPainter>
#include <cmath>

#include "airport/airport.h"
#include "airport/light_type.h"
#include "airport/runway.h"
#include "geometry/math/custom_flag.h"
#include "geometry/spline/spline.h"
#include "tests/geometry/spline_fixtures.h"

namespace {

using spline_test::expectNear;

// Stores the light first and lists it in the tree afterwards, because the tree keeps its address.
// The returned reference stays valid when more lights are added: the vector moves its unique_ptrs,
// not the lights they own.
Light& addLight(Runway& runway, const QString& group, const Point3d& at) {
    auto light = std::make_unique<Light>(QDomNode());
    light->type = QStringLiteral("edge");
    light->on_off_group = group;
    light->position = at;
    light->heading = Point3d(1.0, 0.0, 0.0);
    light->size = 3.0;
    runway.lights.push_back(std::move(light));
    // `light` is null after the move, so the object has to be fetched from the vector.
    runway.addLight(*runway.lights.back());
    return *runway.lights.back();
}

// From (100, 200) to (1300, 1800): X = (0.6, 0.8), Y = (-0.8, 0.6), 2000 m.
void placeSlanted(Runway& runway) {
    runway.TCH_0.local = Point3d(100.0, 200.0, 0.0);
    runway.TCH_1.local = Point3d(1300.0, 1800.0, 0.0);
    // The thresholds hold positions only; the mapping from runway to airport coordinates is not up
    // to date until this call.
    runway.frameFromThresholds();
}

// Airport position of a runway-local point of that runway, by hand.
Point3d slantedPoint(const Point3d& p) {
    // For example, (100, 10) gives x = 100 + 60 - 8 = 152 and y = 200 + 80 + 6 = 286.
    return Point3d(100.0 + 0.6 * p.x - 0.8 * p.y, 200.0 + 0.8 * p.x + 0.6 * p.y, p.z);
}

// Every light of the runway's tree, in on/off and type nodes alike.
std::vector<const Light*> listedLights(const LightGroup& group) {
    // A light hangs both in its on/off node and in the type node below, so it appears twice in the
    // result.
    std::vector<const Light*> listed(group.lights.begin(), group.lights.end());
    for (const auto& child : group.children) {
        const auto below = listedLights(*child.second);
        listed.insert(listed.end(), below.begin(), below.end());
    }
    return listed;
}

TEST(RunwayContents, ACopyIsANewItemWithItsOwnStripAndLights) {
    Runway runway;
    placeSlanted(runway);
    runway.addFlags(Flag::Selected | Flag::NameShown);
    runway.TCH_0.addFlags(Flag::Fixed);
    runway.profile.step = 100.0;
    runway.strip = std::make_unique<Shape>();
    addSplineCopy(*runway.strip, spline_test::unitSquare());
    LightType type(QStringLiteral("edge"));
    addLight(runway, QStringLiteral("a"), Point3d(1.0, 2.0, 3.0)).lightType = &type;
    addLight(runway, QStringLiteral("b"), Point3d(4.0, 5.0, 6.0));
    // Asking builds the surface of the original. Without this the checks for an invalid, empty
    // surface in the copy would prove nothing.
    ASSERT_TRUE(runway.isOnSurface(slantedPoint(Point3d(500.0, 0.0, 0.0))));

    const Runway copy(runway);
    EXPECT_EQ(copy.flags, 0);
    EXPECT_FALSE(copy.surfaceValid);
    EXPECT_TRUE(copy.surface.isEmpty());
    // Only the flags of the runway itself are dropped; those of its thresholds are copied.
    EXPECT_TRUE(copy.TCH_0.hasFlag(Flag::Fixed));
    EXPECT_EQ(copy.Length, runway.Length);
    ASSERT_NE(copy.strip, nullptr);
    EXPECT_NE(copy.strip.get(), runway.strip.get());
    EXPECT_EQ(copy.strip->count(), 1);
    ASSERT_EQ(copy.lights.size(), 2u);
    for (size_t i = 0; i < 2; ++i) {
        EXPECT_NE(copy.lights[i].get(), runway.lights[i].get());
        expectNear(copy.lights[i]->position, runway.lights[i]->position, 0.0);
    }
    // The type is shared, not cloned: both lights point to the same LightType, which the runway
    // does not own.
    EXPECT_EQ(copy.lights[0]->lightType, &type);
    // The tree of the copy has to be rebuilt from the new lights. Copied pointers would still lead
    // to the lights of the original and dangle once it is gone.
    for (const Light* listed : listedLights(copy.lightTree))
        EXPECT_TRUE(listed == copy.lights[0].get() || listed == copy.lights[1].get());
    EXPECT_EQ(listedLights(copy.lightTree).size(), 4u);  // each in its group and type node
}

TEST(RunwayContents, LightsLeaveTheRunwayInAirportCoordinatesOrAreDeleted) {
    Runway runway;
    placeSlanted(runway);
    Light& kept = addLight(runway, QStringLiteral("a"), Point3d(100.0, 10.0, 2.0));
    Light& other = addLight(runway, QStringLiteral("a"), Point3d(0.0, 0.0, 0.0));
    Light foreign(QDomNode{});

    // A light that does not belong to the runway is refused and nothing changes, neither by
    // detaching nor by deleting.
    EXPECT_EQ(runway.detachLight(&foreign), nullptr);
    EXPECT_FALSE(runway.deleteLight(&foreign));
    EXPECT_EQ(runway.lights.size(), 2u);

    const std::unique_ptr<Light> detached = runway.detachLight(&kept);
    ASSERT_EQ(detached.get(), &kept);
    expectNear(detached->position, slantedPoint(Point3d(100.0, 10.0, 2.0)), 1e-9);
    // A direction is turned with the frame but not shifted by its origin, so (1, 0, 0) becomes the
    // runway's X axis.
    expectNear(detached->heading, Point3d(0.6, 0.8, 0.0), 1e-12);
    ASSERT_EQ(runway.lights.size(), 1u);
    EXPECT_EQ(listedLights(runway.lightTree), (std::vector<const Light*>{&other, &other}));

    EXPECT_TRUE(runway.deleteLight(&other));
    EXPECT_TRUE(runway.lights.empty());
    // Removing the last light of a group takes its nodes out of the tree as well.
    EXPECT_TRUE(runway.lightTree.children.empty());

    addLight(runway, QStringLiteral("b"), Point3d());
    runway.deleteLights();
    EXPECT_TRUE(runway.lights.empty());
    EXPECT_TRUE(runway.lightTree.children.empty());
}

TEST(RunwayContents, SurfaceOfAGeneratedProfile) {
    Runway runway;
    placeSlanted(runway);
    EXPECT_FALSE(runway.isOnSurface(slantedPoint(Point3d(500.0, 0.0, 0.0))));  // step unset
    // The failed query did not mark the surface as valid, so the next one tries again once the
    // step is set.
    EXPECT_FALSE(runway.surfaceValid);

    runway.profile.step = 100.0;
    struct Case {
        const char* label;
        Point3d local;
        bool on;
    };
    // The default width of 40 puts the edges at y = 20 and y = -20, so 19 is still on the surface.
    // The first case has a height of 7, which plays no part.
    for (const Case& c : {Case{"centre line", {500.0, 0.0, 7.0}, true},
                          Case{"inside the width", {1500.0, 19.0, 0.0}, true},
                          Case{"100 m aside", {500.0, 100.0, 0.0}, false},
                          Case{"beyond the far end", {2100.0, 0.0, 0.0}, false}}) {
        SCOPED_TRACE(c.label);
        EXPECT_EQ(runway.isOnSurface(slantedPoint(c.local)), c.on);
    }
    EXPECT_TRUE(runway.surfaceValid);

    runway.setDefaults();
    // Defaults change the dimensions from which the surface is made, so the one built before has
    // to go.
    EXPECT_FALSE(runway.surfaceValid);
    EXPECT_TRUE(runway.surface.isEmpty());

    Runway collapsed;
    collapsed.profile.step = 100.0;
    collapsed.TCH_0.local = Point3d(5.0, 5.0, 0.0);
    // The thresholds differ in height only. Seen from above they coincide, so there is no
    // direction and no length to lay a surface along.
    collapsed.TCH_1.local = Point3d(5.0, 5.0, 3.0);
    collapsed.frameFromThresholds();
    EXPECT_FALSE(collapsed.isOnSurface(Point3d(5.0, 5.0, 0.0)));
    EXPECT_FALSE(collapsed.surfaceValid);
}

TEST(RunwayContents, ExtentOfARunwayAtFortyFiveDegrees) {
    Runway runway;
    const double h = 100.0 / std::sqrt(2.0);
    runway.TCH_0.local = Point3d(1000.0, 2000.0, 0.0);
    runway.TCH_1.local = Point3d(1000.0 + h, 2000.0 + h, 0.0);
    runway.frameFromThresholds();
    addLight(runway, QStringLiteral("a"), Point3d(0.0, -10.0, 0.0));
    addLight(runway, QStringLiteral("a"), Point3d(100.0, 10.0, 0.0));

    // The box starts at a threshold, because a start at the origin would stretch it to (0, 0).
    Point3d min = runway.TCH_0.local;
    Point3d max = min;
    runway.extendBoundingBox(min, max);
    // The local box (0, -10)..(100, 10) turned by 45 degrees: its corners
    // (0, -10) and (100, 10) land at offsets of -10/sqrt(2) and 110/sqrt(2).
    expectNear(min, Point3d(1000.0 - 7.0710678118654755, 2000.0 - 7.0710678118654755, 0.0), 1e-9);
    expectNear(max, Point3d(1000.0 + 77.78174593052023, 2000.0 + 77.78174593052023, 0.0), 1e-9);
}

const QColor kBackground(0, 0, 255);

QImage painted(Runway& runway) {
    QImage image(100, 100, QImage::Format_ARGB32_Premultiplied);
    image.fill(kBackground);
    QPainter painter(&image);
    // Without antialiasing, pixels inside a shape have its exact colour and can be compared for
    // equality.
    painter.setRenderHint(QPainter::Antialiasing, false);
    runway.draw(painter);
    // draw() works in the frame of the runway and has to restore the painter's transform
    // afterwards.
    EXPECT_TRUE(painter.transform().isIdentity());
    painter.end();
    return image;
}

TEST(RunwayContents, PaintingPutsStripAndLightsInThePlane) {
    // Up the image's y axis from (50, 20): runway-local (x, y) is at (50 - y, 20 + x).
    Runway runway;
    runway.TCH_0.local = Point3d(50.0, 20.0, 0.0);
    runway.TCH_1.local = Point3d(50.0, 80.0, 0.0);
    runway.frameFromThresholds();
    runway.strip = std::make_unique<Shape>();
    // Local x from 5 to 15 and y from -5 to 5 cover the pixels from 45 to 55 across and 25 to 35
    // down.
    Spline square = spline_test::polyline({{5, -5, 0}, {15, -5, 0}, {15, 5, 0}, {5, 5, 0}}, true);
    square.setStyle(QColor(255, 0, 0), 0.0, QColor(255, 0, 0));
    addSplineCopy(*runway.strip, square);
    // Local (30, 10) lands at (50 - 10, 20 + 30) = (40, 50). The offset from the axis makes a
    // mirrored frame visible, as it would give (60, 50).
    addLight(runway, QStringLiteral("a"), Point3d(30.0, 10.0, 0.0));

    const QImage image = painted(runway);
    EXPECT_EQ(image.pixelColor(50, 30), QColor(255, 0, 0));  // the square's middle
    EXPECT_EQ(image.pixelColor(40, 50), QColor(0, 0, 0));    // the light, black without a type
    EXPECT_EQ(image.pixelColor(60, 50), kBackground);        // where a mirrored light would be
    EXPECT_EQ(image.pixelColor(90, 90), kBackground);

    // The flag on the runway hides its strip and lights too, although neither carries it.
    runway.addFlags(Flag::NotPainted);
    const QImage hidden = painted(runway);
    for (int y = 0; y < 100; ++y)
        for (int x = 0; x < 100; ++x)
            ASSERT_EQ(hidden.pixelColor(x, y), kBackground) << x << "," << y;
}

}  // namespace
