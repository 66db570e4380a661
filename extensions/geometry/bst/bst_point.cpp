/*
 * Orders points coordinate by coordinate and turns plan coordinates into an angle, with less and
 * greater both resting on comparePoints.
 */
#include "extensions/geometry/bst/bst_point.h"

#include "geometry/math/angles.h"

bool bstPoint::less(const Point3d& other) const {
    return comparePoints(*this, other) < 0;
}

bool bstPoint::greater(const Point3d& other) const {
    return comparePoints(*this, other) > 0;
}

double bstPoint::polarAngle() const {
    if ((x == 0.0 && y == 0.0) || std::isnan(x) || std::isnan(y))
        return -1.0;
    if (x == 0.0)
        return y > 0.0 ? 90.0 : 270.0;
    const double theta = std::atan(y / x) * Angle::kDegreesPerRadian;
    // atan covers only -90 to 90, so the quadrant is restored here: (-1, 1) gives -45 + 180 = 135
    // and (1, -1) gives -45 + 360 = 315.
    double angle = x > 0.0 ? (y >= 0.0 ? theta : theta + 360.0) : theta + 180.0;
    if (std::isnan(angle))
        return -1.0;
    // A direction a hair below +x rounds up to a full turn.
    if (angle >= 360.0)
        angle -= 360.0;
    return angle;
}

int comparePoints(const Point3d& p, const Point3d& q) {
    for (int axis = 0; axis < 3; ++axis) {
        // A NaN fails both tests, so the next axis decides.
        if (p[axis] < q[axis])
            return -1;
        if (q[axis] < p[axis])
            return 1;
    }
    return 0;
}
