/*
 * Checks that the scene's active view keeps the window rectangle, field of view and affine
 * transform set on it, that resetting the scene brings the defaults back, and that GetWindowRect
 * refuses a null argument.
 */
#include <gtest/gtest.h>

#include "host/scene/interface.h"

namespace {

TEST(Viewport, IsSetByTestsAndResetWithTheScene) {
    Interface* scene = GetCOREInterface();
    ViewExp& view = scene->GetActiveViewExp();
    HWND window = view.getGW()->getHWnd();
    RECT rect;
    ASSERT_EQ(GetWindowRect(window, &rect), TRUE);
    EXPECT_EQ(rect.right - rect.left, 640);
    EXPECT_EQ(rect.bottom - rect.top, 480);

    view.setWindowRect({100, 50, 900, 650});
    view.setFOV(1.0f);
    view.setAffineTM(TransMatrix({0.0f, 0.0f, -10.0f}));
    ASSERT_EQ(GetWindowRect(window, &rect), TRUE);
    EXPECT_EQ(rect.left, 100);
    EXPECT_EQ(rect.top, 50);
    EXPECT_EQ(rect.right, 900);
    EXPECT_EQ(rect.bottom, 650);
    EXPECT_EQ(view.GetFOV(), 1.0f);
    Matrix3 tm;
    view.GetAffineTM(tm);
    EXPECT_EQ(tm.GetTrans(), Point3(0.0f, 0.0f, -10.0f));

    scene->resetScene();
    // A reset restores the view in place, so references and window handles taken before it stay
    // usable.
    EXPECT_EQ(&scene->GetActiveViewExp(), &view);
    ASSERT_EQ(GetWindowRect(window, &rect), TRUE);
    EXPECT_EQ(rect.right, 640);
    // Pi / 4, or 45 degrees in radians.
    EXPECT_EQ(view.GetFOV(), 0.7853982f);
    view.GetAffineTM(tm);
    EXPECT_TRUE(tm.IsIdentity());
}

TEST(Viewport, WindowRectRefusesANullWindowOrRectangle) {
    RECT rect{1, 2, 3, 4};
    EXPECT_EQ(GetWindowRect(nullptr, &rect), FALSE);
    EXPECT_EQ(rect.right, 3);
    HWND__ window{{0, 0, 10, 10}};
    EXPECT_EQ(GetWindowRect(&window, nullptr), FALSE);
}

}  // namespace
