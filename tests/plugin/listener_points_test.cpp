#include <gtest/gtest.h>

#include "host/script/listener.h"
#include "plugin/listener_points.h"

namespace {

TEST(ListenerPoints, PrintInTheirFixedNotations) {
    const Matrix3 turned = RotateZMatrix(0.5f) * RotateXMatrix(-0.25f) * RotateYMatrix(1.0f) *
                           TransMatrix({1.0f, 2.0f, 3.0f});
    struct Case {
        const char* name;
        void (*print)(const Matrix3&);
        const char* expected;
    };
    const Case cases[] = {
        {"point",
         [](const Matrix3&) {
             printPoint3({1.005f, -2.0f, 1e6f}, true);
         },
         "[1.00, -2.00, 1000000.00]\n"},
        {"point without break",
         [](const Matrix3&) {
             printPoint3({0.5f, 0.25f, 0.125f}, false);
         },
         "[0.50, 0.25, 0.12]"},
        {"six decimals",
         [](const Matrix3&) {
             printPoint3WithDecimals({0.5f, 0.25f, 0.125f}, 6, false);
         },
         "[0.500000, 0.250000, 0.125000]"},
        {"matrix",
         [](const Matrix3&) {
             printMatrix3(TransMatrix({4.0f, 5.0f, 6.0f}), true);
         },
         "Matrix3 [1.00, 0.00, 0.00] [0.00, 1.00, 0.00] [0.00, 0.00, 1.00] [4.00, 5.00, 6.00] \n"},
        {"yaw pitch roll", [](const Matrix3& m) { printYawPitchRoll(m); },
         "[57.30, -14.32, 28.65]\n[1.00, 2.00, 3.00]\n"},
    };
    for (const Case& c : cases) {
        ListenerCapture capture;
        c.print(turned);
        EXPECT_EQ(capture.utf8(), c.expected) << c.name;
    }
}

}  // namespace
