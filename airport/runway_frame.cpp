/*
 * Checks a runway frame by the triple product of its three axis rows.
 */
#include "airport/runway_frame.h"

#include <cmath>

#include "geometry/math/matrix3d.h"

bool isInvertibleRunwayFrame(const Matrix3d& frame) {
    const double determinant = frame.Row0.dot(frame.Row1.cross(frame.Row2));
    return std::isfinite(determinant) && std::fabs(determinant) >= 1e-12;
}
