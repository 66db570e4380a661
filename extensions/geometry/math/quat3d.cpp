#include "extensions/geometry/math/quat3d.h"

#include <algorithm>
#include <climits>
#include <cmath>

#include "geometry/math/matrix3d.h"
#include "geometry/math/point_tolerances.h"

namespace {
// Two directions whose turn has a cosine within this of -1 are opposite:
// their half-way quaternion has no axis of its own.
constexpr double kOpposite = 1e-10;
// Rotation vectors this short are taken as no turn.
constexpr double kNoTurn = 0.001;
// Pitch sines at least this near ±1 are taken as a straight pitch: a few
// units in the last place below 1, where the rounding of a sine of exactly 1
// leaves it.
constexpr double kStraightPitch = 1.0 - 2e-15;

double clampUnit(double v) {
    return std::clamp(v, -1.0, 1.0);
}
}  // namespace

Quat3d::Quat3d(double angle, const Point3d& axis) {
    setAxisAngle(axis, angle);
}

void Quat3d::set(double nx, double ny, double nz, double nw) {
    x = nx;
    y = ny;
    z = nz;
    w = nw;
}

Quat3d Quat3d::setAxisAngle(const Point3d& axis, double angle) {
    *this = {axis.normalized() * std::sin(angle * 0.5), std::cos(angle * 0.5)};
    return *this;
}

Quat3d Quat3d::conjugate() const {
    return {-x, -y, -z, w};
}

Quat3d Quat3d::normalizeTiny() {
    // Dividing by the component sum first keeps the direction of a
    // quaternion whose squares would underflow.
    divideByL1();
    return *this *= 1.0 / norm();
}

void Quat3d::divideByL1() {
    const double s = std::fabs(x) + std::fabs(y) + std::fabs(z) + std::fabs(w);
    if (s > 0.0)
        *this *= 1.0 / s;
    else
        *this = Quat3d();
}

Quat3d Quat3d::inverse() {
    const double s = 1.0 / squaredNorm();
    if (std::isfinite(s))
        *this = Quat3d(-x * s, -y * s, -z * s, w * s);
    return *this;
}

Matrix3d Quat3d::toMatrixOfNormalized() const {
    return normalized().toMatrixScaled(2.0);
}

Quat3d Quat3d::fromMatrix(const Matrix3d& m) {
    const Point3d &r0 = m.Row0, &r1 = m.Row1, &r2 = m.Row2;
    const double t = r0.x + r1.y + r2.z;
    // The branch builds on the largest of w, x, y, z, so its component k is
    // at least 1 and the scale 0.5 / sqrt(k) never divides by zero.
    Quat3d q;
    double k;
    if (t > 0.0) {
        k = t + 1.0;
        q = {r2.y - r1.z, r0.z - r2.x, r1.x - r0.y, k};
    } else if (r0.x > r1.y && r0.x > r2.z) {
        k = 1.0 + r0.x - r1.y - r2.z;
        q = {k, r0.y + r1.x, r0.z + r2.x, r2.y - r1.z};
    } else if (r1.y > r2.z) {
        k = 1.0 + r1.y - r0.x - r2.z;
        q = {r0.y + r1.x, k, r2.y + r1.z, r0.z - r2.x};
    } else {
        k = 1.0 + r2.z - r0.x - r1.y;
        q = {r0.z + r2.x, r2.y + r1.z, k, r1.x - r0.y};
    }
    return q *= 0.5 / std::sqrt(k);
}

Quat3d Quat3d::between(const Point3d& from, const Point3d& to) {
    // The half-way quaternion: (to x from, from . to) normalised is the whole
    // turn, and adding 1 to w halves its angle.
    Quat3d q(to.cross(from), from.dot(to));
    q.normalize();
    q.w += 1.0;
    if (q.w <= kOpposite) {
        // Opposite directions: any axis perpendicular to `from` will do.
        const Point3d axis = from.z * from.z > from.x * from.x ? Point3d(0.0, from.z, -from.y)
                                                               : Point3d(from.y, -from.x, 0.0);
        q.x = axis.x;
        q.y = axis.y;
        q.z = axis.z;
    }
    return q.normalize();
}

Quat3d Quat3d::fromRotationVector(const Point3d& r) {
    const double l = r.length();
    if (!(l > kNoTurn))
        return {};
    return {r / l * std::sin(l * 0.5), std::cos(l * 0.5)};
}

bool Quat3d::snapAngle(double step) {
    if (std::isnan(x) || std::isnan(y) || std::isnan(z) || std::isnan(w) || !std::isfinite(step) ||
        !(step > 0.0))
        return false;
    const double a = 2.0 * std::acos(clampUnit(w));
    // Both counts must fit an int; a is at most 2*pi, so the upper one is the test.
    const double hiCount = (a + step) / step;
    if (!(hiCount <= INT_MAX))
        return false;
    const int lo = static_cast<int>(a / step);
    const int hi = static_cast<int>(hiCount);
    const double h = (a - lo * step > hi * step - a ? hi : lo) * step * 0.5;
    *this = {vector().normalized() * std::sin(h), std::cos(h)};
    return true;
}

Quat3d Quat3d::fromEuler(const Point3d& angles) {
    const double cx = std::cos(angles.x * 0.5), sx = std::sin(angles.x * 0.5);
    const double cy = std::cos(angles.y * 0.5), sy = std::sin(angles.y * 0.5);
    const double cz = std::cos(angles.z * 0.5), sz = std::sin(angles.z * 0.5);
    *this = {sx * cy * cz - cx * sy * sz, cx * sy * cz + sx * cy * sz, cx * cy * sz - sx * sy * cz,
             cx * cy * cz + sx * sy * sz};
    return *this;
}

Point3d Quat3d::toEuler() const {
    // The straight pitch is told from the sine itself: near ±1 asin turns the
    // rounding of the sine (up to 6.7e-16) into 4e-8 of angle, which a test on
    // the angle would take for a tilt, leaving the atan2s below nothing but
    // rounding to work on. Rounding can also carry the sine just past 1.
    const double sine = 2.0 * (y * w - z * x);
    const double ay = std::asin(clampUnit(sine));
    if (std::fabs(sine) < kStraightPitch) {
        return {std::atan2(2.0 * (y * z + x * w), w * w - x * x - y * y + z * z), ay,
                std::atan2(2.0 * (x * y + z * w), x * x - y * y - z * z + w * w)};
    }
    // Pitched straight up or down: x and z turn about the same axis, so z takes
    // the whole turn. Pitched down that turn is the gimbal angle plus pi, which
    // negating both atan2 arguments gives.
    const double sign = ay < 0.0 ? -1.0 : 1.0;
    return {0.0, ay, std::atan2(sign * 2.0 * (y * z - x * w), sign * 2.0 * (x * z + y * w))};
}

Quat3d::TiltAndTurn Quat3d::splitTilt() const {
    const Point3d zAxis(0.0, 0.0, 1.0);
    // Where the tilt must take Z from: the direction this turn carries onto Z.
    const Point3d u = conjugate().rotate(zAxis);
    const Point3d across = zAxis.cross(u);
    const double sine = across.length();
    TiltAndTurn split;
    if (sine > Tolerance::kNoLength)
        split.tilt = fromRotationVector(across / sine * std::atan2(sine, u.z));
    else if (u.z < 0.0)
        split.tilt = {1.0, 0.0, 0.0, 0.0};
    split.turn = split.tilt.conjugate() * *this;
    return split;
}
