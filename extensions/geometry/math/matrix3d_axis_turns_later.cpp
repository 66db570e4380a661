// The later builds' turns about the coordinate axes go through the quaternion
// turn, so a local turn keeps the lengths of a scaled frame's axes.
#include "geometry/math/matrix3d.h"

void Matrix3d::rotateX(double angle, bool local) {
    rotateAxis(angle, {1.0, 0.0, 0.0}, local);
}

void Matrix3d::rotateY(double angle, bool local) {
    rotateAxis(angle, {0.0, 1.0, 0.0}, local);
}

void Matrix3d::rotateZ(double angle, bool local) {
    rotateAxis(angle, {0.0, 0.0, 1.0}, local);
}
