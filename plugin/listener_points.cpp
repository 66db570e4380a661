/*
 * Formats points through one shared routine, which the two- and six-decimal forms call and the
 * matrix printers reach once per row with the newline off, so a matrix stays on one line.
 */
#include "plugin/listener_points.h"

#include "geometry/math/angles.h"
#include "plugin/conventions.h"

void printPoint3WithDecimals(const Point3& p, int decimals, bool newline) {
    // The precision marker in "%.*f" takes an int argument before each value, so decimals is
    // passed three times.
    listenerPrint(KT("[%.*f, %.*f, %.*f]"), decimals, static_cast<double>(p.x), decimals,
                  static_cast<double>(p.y), decimals, static_cast<double>(p.z));
    if (newline)
        listenerPrint(KT("\n"));
}

void printPoint3Precise(const Point3& p, bool newline) {
    printPoint3WithDecimals(p, 6, newline);
}

void printPoint3(const Point3& p, bool newline) {
    printPoint3WithDecimals(p, 2, newline);
}

void printYawPitchRoll(const Matrix3& m) {
    float yaw = 0.0f, pitch = 0.0f, roll = 0.0f;
    m.GetYawPitchRoll(&yaw, &pitch, &roll);
    // The angles come in radians: a yaw of pi/2 prints as 90.00.
    printPoint3(Point3(yaw, pitch, roll) * static_cast<float>(Angle::kDegreesPerRadian), true);
    printPoint3(m.GetTrans(), true);
}

namespace first {

void printMatrix3(const Matrix3& m, bool newline) {
    listenerPrint(KT("Matrix3 "));
    for (int i = 0; i < 4; ++i) {
        printPoint3(m.GetRow(i), false);
        listenerPrint(KT(" "));
    }
    if (newline)
        listenerPrint(KT("\n"));
}

}  // namespace first

namespace later {

void printMatrix3(const Matrix3& m, bool) {
    listenerPrint(KT("matrix3 "));
    for (int i = 0; i < 4; ++i) {
        // Unlike in first::printMatrix3, no blank trails the last row.
        if (i > 0)
            listenerPrint(KT(" "));
        printPoint3Precise(m.GetRow(i), false);
    }
    listenerPrint(KT("\n"));
}

}  // namespace later
