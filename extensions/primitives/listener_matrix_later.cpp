// The later builds print matrices with six decimals and keep the two-decimal
// notation under its own name.
#include "plugin/listener_points.h"

void printMatrix3(const Matrix3& m, bool newline) {
    later::printMatrix3(m, newline);
}

void printMatrix3Short(const Matrix3& m, bool newline) {
    first::printMatrix3(m, newline);
}
