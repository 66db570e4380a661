// The later builds' matrix operations built on quaternions: turns, axis
// lengths, axis alignment and Euler angles.
#include <algorithm>
#include <cmath>

#include "extensions/geometry/math/quat3d.h"
#include "geometry/math/matrix3d.h"

Matrix3d::Matrix3d(const Point3d& translation) : Row3(translation) {}

void Matrix3d::rotate(const Quat3d& q, bool local) {
    const Matrix3d r = q.toMatrix();
    if (!local) {
        *this = *this * r;
        return;
    }
    // R*M leaves Row3 as it is, since R has no translation.
    const Point3d lengths = axisLengths();
    normalizeAxes();
    *this = r * *this;
    setAxisLengths(lengths.x, lengths.y, lengths.z);
}

void Matrix3d::rotateAxis(double angle, const Point3d& axis, bool local) {
    rotate(Quat3d(axis.normalized() * -std::sin(angle * 0.5), std::cos(angle * 0.5)), local);
}

void Matrix3d::setAxisLengths(double lx, double ly, double lz) {
    normalizeAxes();
    Row0 = Row0 * lx;
    Row1 = Row1 * ly;
    Row2 = Row2 * lz;
}

void Matrix3d::alignAxis(int axis, const Point3d& d) {
    if (axis < 0 || axis > 2)
        return;
    // Turned in world axes rather than in the frame's own: only then does the
    // chosen row end along d whatever the frame's orientation.
    const Matrix3d r = Quat3d::between(row(axis), d).toMatrix();
    Row0 = transformPoint(Row0, r);
    Row1 = transformPoint(Row1, r);
    Row2 = transformPoint(Row2, r);
}

void Matrix3d::alignZAxis(const Point3d& d) {
    alignAxis(2, d);
}

void Matrix3d::setEulerAngles(const Point3d& angles) {
    const double cx = std::cos(angles.x), sx = std::sin(angles.x);
    const double cy = std::cos(angles.y), sy = std::sin(angles.y);
    const double cz = std::cos(angles.z), sz = std::sin(angles.z);
    Row0 = {cz * cx, -sx * cz, -sz};
    Row1 = {sz * sy * cx + cy * sx, cy * cx - sz * sy * sx, cz * sy};
    Row2 = {sz * cy * cx - sy * sx, -sy * cx - sz * sx * cy, cz * cy};
}

double Matrix3d::eulerX() const {
    return -std::atan2(Row0.y, Row0.x);
}

double Matrix3d::eulerY() const {
    return std::atan2(Row1.z, Row2.z);
}

double Matrix3d::eulerZ() const {
    // A scaled or sheared row can put the sine past 1.
    return -std::asin(std::clamp(Row0.z, -1.0, 1.0));
}

Point3d Matrix3d::eulerAngles() const {
    return {eulerX(), eulerY(), eulerZ()};
}

void Matrix3d::setEulerX(double angle) {
    setEulerAngles({angle, eulerY(), eulerZ()});
}

void Matrix3d::setEulerY(double angle) {
    setEulerAngles({eulerX(), angle, eulerZ()});
}

void Matrix3d::setEulerZ(double angle) {
    setEulerAngles({eulerX(), eulerY(), angle});
}

Point3d Matrix3d::rotationEuler() const {
    return Quat3d::fromMatrix(*this).toEuler();
}
