/*
 * Applies affine transforms to points and directions and edits the frame they describe. Directions
 * go through transformVector, which leaves Row3 out, and positions through transformPoint, which
 * adds it; the product uses the first for its three axes and the second for its translation. Axis
 * lengths carry the scale, so pitch needs a unit Row1.
 */
#include "geometry/math/matrix3d.h"

#include <QTransform>
#include <cmath>

#include "geometry/curves/intersection.h"
#include "geometry/math/point_tolerances.h"

namespace {
Point3d transformVector(const Point3d& v, const Matrix3d& m) {
    return m.Row0 * v.x + m.Row1 * v.y + m.Row2 * v.z;
}
}  // namespace

Matrix3d::Matrix3d(int diagonal)
    : Row0(diagonal, 0.0, 0.0), Row1(0.0, diagonal, 0.0), Row2(0.0, 0.0, diagonal) {}

Matrix3d::Matrix3d(const Point3d& row0, const Point3d& row1, const Point3d& row2,
                   const Point3d& row3)
    : Row0(row0), Row1(row1), Row2(row2), Row3(row3) {}

Matrix3d::Matrix3d(const QTransform& t)
    : Row0(t.m11(), t.m12(), 0.0), Row1(t.m21(), t.m22(), 0.0), Row3(t.dx(), t.dy(), 0.0) {}

QTransform Matrix3d::toQTransform() const {
    return QTransform(Row0.x, Row0.y, Row1.x, Row1.y, Row3.x, Row3.y);
}

Point3d Matrix3d::row(int i, bool unit) const {
    const Point3d& r = i == 0 ? Row0 : (i == 1 ? Row1 : (i == 2 ? Row2 : Row3));
    return unit ? r.normalized() : r;
}

Point3d Matrix3d::axisLengths() const {
    return {Row0.length(), Row1.length(), Row2.length()};
}

double Matrix3d::pitch() const {
    return std::asin(Row1.z);
}

Matrix3d Matrix3d::operator*(const Matrix3d& m) const {
    return {transformVector(Row0, m), transformVector(Row1, m), transformVector(Row2, m),
            transformPoint(Row3, m)};
}

void Matrix3d::translate(const Point3d& t, bool local) {
    // A local offset counts in axis lengths: with |Row0| = 2, t = (1, 0, 0) moves the origin by 2.
    Row3 += local ? transformVector(t, *this) : t;
}

void Matrix3d::scale(const Point3d& s, bool rowsOnly) {
    Row0 = Row0 * s.x;
    Row1 = Row1 * s.y;
    Row2 = Row2 * s.z;
    if (!rowsOnly)
        Row3 = Row3.multiply(s);
}

void Matrix3d::normalizeAxes() {
    Row0 = Row0.normalized();
    Row1 = Row1.normalized();
    Row2 = Row2.normalized();
}

void Matrix3d::clearRotation() {
    const Point3d l = axisLengths();
    Row0 = {l.x, 0.0, 0.0};
    Row1 = {0.0, l.y, 0.0};
    Row2 = {0.0, 0.0, l.z};
}

void Matrix3d::setZAxis(const Point3d& z) {
    const Point3d c = z.cross(Row0);
    if (c.length() < Tolerance::kNoLength) {
        Row0 = z.cross(Row1);
        Row1 = Row0.cross(z);
    } else {
        // Row0 is built from the new Row1, so lengths grow with z: z = (0, 0, 2) on the identity
        // gives Row1 = (0, 2, 0) and Row0 = (4, 0, 0).
        Row1 = c;
        Row0 = Row1.cross(z);
    }
    Row2 = z;
}

void Matrix3d::makeRightHanded() {
    // Three sign changes flip the triple product's sign. The negated test also catches NaN; flat
    // axes are negated but stay flat.
    if (!(Row0.cross(Row1).dot(Row2) > 0.0))
        scale({-1.0, -1.0, -1.0}, true);
}

bool Matrix3d::intersectLine(const Point3d& p1, const Point3d& p2, Intersection& hit) const {
    const Point3d n = Row2.normalized();
    const Point3d d = p2 - p1;
    const double dl = d.length();
    if (dl < Tolerance::kNoLength)
        return false;
    const double l = n.dot(d);
    if (std::fabs(l) < Tolerance::kNoLength)
        return false;
    // From (0, 0, 2) to (0, 0, -2) through the plane z = 0, l = -4 and the factor is -2 / -4 =
    // 0.5. Factors outside 0 to 1 are accepted too, so the hit may lie beyond either point.
    const Point3d h = p1 + d * (n.dot(Row3 - p1) / l);
    hit.point = h;
    hit.t1 = (p1 - h).length() / dl;
    hit.t2 = (p2 - h).length() / dl;
    return true;
}

Point3d transformPoint(const Point3d& p, const Matrix3d& m) {
    return transformVector(p, m) + m.Row3;
}

Matrix3d inverse(const Matrix3d& m) {
    Matrix3d r = m;
    r.invert();
    return r;
}
