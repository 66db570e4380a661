/*
 * Tests two script primitives by value: intersectRayPlane, which meets a ray with the plane
 * through three points, and WorldToScreen, which maps a world point to a window pixel. Both answer
 * undefined when there is no finite result and throw on wrong arguments. The screen tests share a
 * fixture that sets up the active view, and one of them calls worldToScreen directly to reach its
 * clipping flag and its distance output.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>
#include <string>
#include <vector>

#include "geometry/math/angles.h"
#include "host/scene/interface.h"
#include "host/script/exceptions.h"
#include "host/script/values.h"
#include "plugin/screen_projection.h"
#include "tests/plugin/primitive_call.h"

namespace {

Value* ray(const Point3& origin, const Point3& direction) {
    return new RayValue(Ray{origin, direction});
}

Value* point(const Point3& p) {
    return new Point3Value(p);
}

TEST(IntersectRayPlane, HitsTheLineThroughTheRayOrGivesUndefined) {
    const Point3 o(0.0f, 0.0f, 0.0f), ex(1.0f, 0.0f, 0.0f), ey(0.0f, 1.0f, 0.0f);
    // The hit is read only when hits is true; the other rows leave it empty.
    struct Case {
        const char* what;
        Point3 origin, direction, p1, p2, p3;
        bool hits;
        Point3 hit;
    };
    // The ray counts as a whole line: pointing up from z = 10, it still hits the plane z = 0
    // behind its origin. In the slanted case (1, 2, 5) + t(1, 0, -1) reaches z = 2 at t = 3, which
    // gives (4, 2, 2). Collinear or coincident points span no plane, as their normal is zero. In
    // the last case t = 100 takes x to 3e37 * 100 = 3e39, beyond single precision, so a finite ray
    // can still have no usable hit.
    const Case cases[] = {
        {"straight down",
         {0.0f, 0.0f, 10.0f},
         {0.0f, 0.0f, -1.0f},
         o,
         ex,
         ey,
         true,
         {0.0f, 0.0f, 0.0f}},
        {"behind the origin",
         {0.0f, 0.0f, 10.0f},
         {0.0f, 0.0f, 1.0f},
         o,
         ex,
         ey,
         true,
         {0.0f, 0.0f, 0.0f}},
        {"slanted onto a raised plane",
         {1.0f, 2.0f, 5.0f},
         {1.0f, 0.0f, -1.0f},
         {0.0f, 0.0f, 2.0f},
         {1.0f, 0.0f, 2.0f},
         {0.0f, 1.0f, 2.0f},
         true,
         {4.0f, 2.0f, 2.0f}},
        {"parallel and off the plane",
         {0.0f, 0.0f, 10.0f},
         {1.0f, 0.0f, 0.0f},
         o,
         ex,
         ey,
         false,
         {}},
        {"lying in the plane", {0.0f, 0.0f, 0.0f}, {1.0f, 1.0f, 0.0f}, o, ex, ey, false, {}},
        {"collinear points",
         {0.0f, 0.0f, 10.0f},
         {0.0f, 0.0f, -1.0f},
         o,
         ex,
         {2.0f, 0.0f, 0.0f},
         false,
         {}},
        {"coincident points", {0.0f, 0.0f, 10.0f}, {0.0f, 0.0f, -1.0f}, ex, ex, ey, false, {}},
        // 1e39 in single precision: the meeting point is no number.
        {"origin at 1e39",
         {std::numeric_limits<float>::infinity(), 0.0f, 10.0f},
         {0.0f, 0.0f, -1.0f},
         o,
         ex,
         ey,
         false,
         {}},
        {"a hit at 3e39", {0.0f, 0.0f, 100.0f}, {3e37f, 0.0f, -1.0f}, o, ex, ey, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Value* result = callPrimitive("intersectRayPlane", {ray(c.origin, c.direction), point(c.p1),
                                                            point(c.p2), point(c.p3)});
        if (!c.hits) {
            EXPECT_EQ(result, &undefined);
            continue;
        }
        // Stops the test here, since undefined has no point to convert on the next line.
        ASSERT_NE(result, &undefined);
        EXPECT_EQ(result->to_point3(), c.hit);
    }
}

TEST(IntersectRayPlane, ChecksItsArgumentsInOrder) {
    struct Case {
        const char* what;
        std::vector<Value*> args;
        const char* wanted;
    };
    // Each row has two wrong arguments, 1 before 2. The error must name the value 1, which shows
    // that arguments are converted from left to right and that the first bad one ends the call.
    const Case cases[] = {
        {"numbers for the ray and a point",
         {new Integer(1), new Integer(2), point({}), point({})},
         "Ray"},
        {"numbers for two points",
         {ray({}, {0.0f, 0.0f, 1.0f}), point({}), new Integer(1), new Integer(2)},
         "Point3"},
    };
    for (const Case& c : cases) {
        try {
            callPrimitive("intersectRayPlane", c.args);
            ADD_FAILURE() << c.what << ": no conversion error";
        } catch (const ConversionError& error) {
            EXPECT_EQ(toUtf8(error.typeName), c.wanted) << c.what;
            EXPECT_EQ(toUtf8(error.valueText), "1") << c.what;
        }
    }
    EXPECT_THROW(callPrimitive("intersectRayPlane", {ray({}, {0.0f, 0.0f, 1.0f}), point({})}),
                 ArgCountError);
}

// An 800 x 600 window whose view has a right angle across: the half width
// over tan(45 degrees) makes 400 pixels per unit of x over depth.
class ScreenTest : public ::testing::Test {
  protected:
    void SetUp() override {
        // The reset comes first, so the window and the angle set below are what the test runs
        // with.
        scene->resetScene();
        view().setWindowRect({100, 50, 900, 650});
        view().setFOV(static_cast<float>(Angle::kHalfPi));
    }
    void TearDown() override { scene->resetScene(); }
    ViewExp& view() { return scene->GetActiveViewExp(); }

    Interface* scene = GetCOREInterface();
};

TEST_F(ScreenTest, WorldToScreenProjectsThroughTheActiveView) {
    const float inf = std::numeric_limits<float>::infinity();
    const float nan = std::numeric_limits<float>::quiet_NaN();
    struct Case {
        const char* what;
        Matrix3 worldToView;
        Point3 world;
        bool projects;
        Point3 pixel;
    };
    const Matrix3 identity;
    const Matrix3 eyeAway = TransMatrix({-3.0f, 2.0f, -10.0f});
    // With the identity view the eye is at the origin looking down -z, so a pixel is x = 400 + 400
    // * X / -Z and y = 300 - 400 * Y / -Z. "Right" gives 400 + 400 * 1 / 4 = 500. Pixels count
    // from the window's own corner, not from its place at (100, 50). Behind the eye -Z is
    // negative, which mirrors both offsets. The truncated case comes to -2.5 and must give -2,
    // where rounding down would give -3. The turned view sees the point at X = 0.53 and depth 5,
    // so 442.4 becomes 442.
    const Case cases[] = {
        {"on the axis", identity, {0.0f, 0.0f, -5.0f}, true, {400.0f, 300.0f, 0.0f}},
        {"on the axis far away", identity, {0.0f, 0.0f, -1000.0f}, true, {400.0f, 300.0f, 0.0f}},
        {"right", identity, {1.0f, 0.0f, -4.0f}, true, {500.0f, 300.0f, 0.0f}},
        {"up", identity, {0.0f, 1.0f, -4.0f}, true, {400.0f, 200.0f, 0.0f}},
        {"lower right corner", identity, {2.0f, -1.5f, -2.0f}, true, {800.0f, 600.0f, 0.0f}},
        {"outside the window", identity, {10.0f, 0.0f, -1.0f}, true, {4400.0f, 300.0f, 0.0f}},
        {"behind the eye, mirrored", identity, {1.0f, 1.0f, 4.0f}, true, {300.0f, 400.0f, 0.0f}},
        {"truncated toward zero", identity, {-4.025f, 0.0f, -4.0f}, true, {-2.0f, 300.0f, 0.0f}},
        {"moved view", eyeAway, {3.0f, -2.0f, 0.0f}, true, {400.0f, 300.0f, 0.0f}},
        {"turned view",
         RotateYMatrix(static_cast<float>(Angle::kHalfPi)),
         {5.0f, 0.0f, 0.53f},
         true,
         {442.0f, 300.0f, 0.0f}},
        {"at the eye's depth", identity, {1.0f, 1.0f, 0.0f}, false, {}},
        {"beyond the int range", identity, {1e30f, 0.0f, -1.0f}, false, {}},
        {"infinite", identity, {inf, 0, -1}, false, {}},
        {"not a number", identity, {0, nan, -1}, false, {}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        // The view keeps its transform between cases, so each one sets its own, the identity
        // included.
        view().setAffineTM(c.worldToView);
        Value* result = callPrimitive("WorldToScreen", {point(c.world)});
        if (!c.projects) {
            EXPECT_EQ(result, &undefined);
            continue;
        }
        ASSERT_NE(result, &undefined);
        EXPECT_EQ(result->to_point3(), c.pixel);
    }
}

TEST_F(ScreenTest, ClippingRefusesPointsBehindTheEyeOrOutsideTheWindow) {
    struct Case {
        const char* what;
        Point3 world;
        int result;
    };
    // The edge itself is inside: (1, 0, -1) lands on x = 800 and passes, while 1.01 gives 804 and
    // is refused. The point above the window comes to y = 300 - 400 * 1.01 / 1.33, about -3.8, far
    // enough out to stay negative after truncation.
    const Case cases[] = {
        {"inside", {1.0f, 0.0f, -4.0f}, 1},
        {"on the right edge", {1.0f, 0.0f, -1.0f}, 1},
        {"past the right edge", {1.01f, 0.0f, -1.0f}, 0},
        {"above the window", {0.0f, 1.01f, -1.33f}, 0},
        {"behind the eye", {1.0f, 1.0f, 4.0f}, 0},
    };
    for (const Case& c : cases) {
        // Start values that no accepted case produces (x would be 500 or 800), so an untouched x
        // can be told from a written one.
        int x = -7, y = -7;
        float distance = -1.0f;
        EXPECT_EQ(worldToScreen(c.world, x, y, distance, true), c.result) << c.what;
        // The distance is set for refused points too. It equals the length of the world point
        // because the eye is at the origin.
        EXPECT_FLOAT_EQ(distance, Length(c.world)) << c.what;
        EXPECT_EQ(c.result == 1, x != -7) << c.what;
    }
}

TEST_F(ScreenTest, WorldToScreenTakesOnePoint3) {
    EXPECT_THROW(callPrimitive("WorldToScreen", {}), ArgCountError);
    EXPECT_THROW(callPrimitive("WorldToScreen", {new Integer(3)}), ConversionError);
    // What follows keyarg_marker is a keyword and its value, which must neither count as extra
    // arguments nor change the pixel.
    Value* withKeyword = callPrimitive(
        "WorldToScreen", {point({0.0f, 0.0f, -1.0f}), &keyarg_marker, n_pivot, &true_value});
    EXPECT_EQ(withKeyword->to_point3(), Point3(400.0f, 300.0f, 0.0f));
}

}  // namespace
