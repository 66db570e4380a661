/*
 * Runs a table of print calls with the listener captured and compares each captured text with a
 * literal. The rows hold captureless lambdas, so one loop can drive helpers with different
 * parameters. KALDER_GENERATION selects which format the unqualified printMatrix3 has to follow,
 * while the first and later namespaces are checked in both builds.
 */
#include <gtest/gtest.h>

#include "host/script/listener.h"
#include "plugin/listener_points.h"

namespace {

TEST(ListenerPoints, PrintInTheirFixedNotations) {
    // The three angles differ so that a swap would show: 1, -0.25 and 0.5 radians come out as
    // 57.30, -14.32 and 28.65 degrees, in the order Y, X, Z. The translation is multiplied last,
    // so the rotations leave 1, 2, 3 alone.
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
             // 1.005f is stored slightly below 1.005, so it prints as 1.00, and 1e6f must not
             // switch to an exponent.
             printPoint3({1.005f, -2.0f, 1e6f}, true);
         },
         "[1.00, -2.00, 1000000.00]\n"},
        {"point without break",
         [](const Matrix3&) {
             // 0.125 is an exact tie at two decimals and goes to the even digit, 0.12.
             printPoint3({0.5f, 0.25f, 0.125f}, false);
         },
         "[0.50, 0.25, 0.12]"},
        {"six decimals",
         [](const Matrix3&) {
             printPoint3Precise({0.5f, 0.25f, 0.125f}, false);
         },
         "[0.500000, 0.250000, 0.125000]"},
        {"matrix",
         [](const Matrix3&) {
             first::printMatrix3(TransMatrix({4.0f, 5.0f, 6.0f}), true);
         },
         "Matrix3 [1.00, 0.00, 0.00] [0.00, 1.00, 0.00] [0.00, 0.00, 1.00] [4.00, 5.00, 6.00] \n"},
        {"matrix without break",
         [](const Matrix3&) {
             first::printMatrix3(TransMatrix({4.0f, -5.125f, 6.0f}), false);
         },
         "Matrix3 [1.00, 0.00, 0.00] [0.00, 1.00, 0.00] [0.00, 0.00, 1.00] [4.00, -5.12, 6.00] "},
        {"matrix in six decimals, always broken",
         [](const Matrix3&) {
             later::printMatrix3(TransMatrix({4.0f, -5.125f, 6.0f}), false);
         },
         "matrix3 [1.000000, 0.000000, 0.000000] [0.000000, 1.000000, 0.000000] "
         "[0.000000, 0.000000, 1.000000] [4.000000, -5.125000, 6.000000]\n"},
#if KALDER_GENERATION == 1
        {"this build's matrix",
         [](const Matrix3&) {
             printMatrix3(TransMatrix({4.0f, 5.0f, 6.0f}), false);
         },
         "Matrix3 [1.00, 0.00, 0.00] [0.00, 1.00, 0.00] [0.00, 0.00, 1.00] [4.00, 5.00, 6.00] "},
#else
        {"this build's matrix",
         [](const Matrix3&) {
             printMatrix3(TransMatrix({4.0f, 5.0f, 6.0f}), false);
         },
         "matrix3 [1.000000, 0.000000, 0.000000] [0.000000, 1.000000, 0.000000] "
         "[0.000000, 0.000000, 1.000000] [4.000000, 5.000000, 6.000000]\n"},
        {"the first builds' matrix kept",
         [](const Matrix3&) {
             printMatrix3Short(TransMatrix({4.0f, 5.0f, 6.0f}), true);
         },
         "Matrix3 [1.00, 0.00, 0.00] [0.00, 1.00, 0.00] [0.00, 0.00, 1.00] [4.00, 5.00, 6.00] \n"},
#endif
        {"yaw pitch roll", [](const Matrix3& m) { printYawPitchRoll(m); },
         "[57.30, -14.32, 28.65]\n[1.00, 2.00, 3.00]\n"},
    };
    for (const Case& c : cases) {
        // A new capture for each row keeps one row's output out of the next.
        ListenerCapture capture;
        c.print(turned);
        EXPECT_EQ(capture.utf8(), c.expected) << c.name;
    }
}

}  // namespace
