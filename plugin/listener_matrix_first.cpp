// The first builds print matrices with two decimals.
#include "plugin/listener_points.h"

void printMatrix3(const Matrix3& m, bool newline) {
    first::printMatrix3(m, newline);
}
