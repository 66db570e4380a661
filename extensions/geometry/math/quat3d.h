// Quat3d: a rotation quaternion, vector part (x, y, z) and scalar part w,
// copied by value. It acts on row vectors as Matrix3d does: a unit q turns v
// into v * toMatrix(), and q1 * q2 turns by q1 first, then by q2. A
// right-handed turn by the angle a about the unit axis n is
// (-n * sin(a/2), cos(a/2)); the axis-angle constructor, setAxisAngle and
// fromRotationVector store (n * sin(a/2), cos(a/2)), which turns by -a.
// Angles are radians; vectors are in whatever frame the caller works in.
#pragma once

#include <cmath>

#include "geometry/math/matrix3d.h"
#include "geometry/math/point3d.h"

struct Quat3d {
    double x = 0.0, y = 0.0, z = 0.0, w = 1.0;

    // The identity, (0, 0, 0, 1).
    Quat3d() = default;
    Quat3d(double x, double y, double z, double w) : x(x), y(y), z(z), w(w) {}
    // (n * sin(angle/2), cos(angle/2)) for n = unit `axis`; a zero axis gives
    // (0, 0, 0, cos(angle/2)), which toMatrix takes as no turn.
    Quat3d(double angle, const Point3d& axis);
    Quat3d(const Point3d& v, double scalar) : x(v.x), y(v.y), z(v.z), w(scalar) {}

    void set(double nx, double ny, double nz, double nw);
    // Makes this the axis-angle quaternion of the constructor; returns it.
    Quat3d setAxisAngle(const Point3d& axis, double angle);
    Point3d vector() const { return {x, y, z}; }
    // (-x, -y, -z, w); for a unit quaternion the opposite turn.
    Quat3d conjugate() const;

    // Scales this to unit length; returns it. Below a length of 1e-10 it is
    // first divided by |x| + |y| + |z| + |w|, so a tiny quaternion keeps its
    // direction; the zero quaternion becomes the identity.
    Quat3d normalize() {
        const double n = norm();
        if (n < 1e-10)
            return normalizeTiny();
        return *this *= 1.0 / n;
    }
    Quat3d normalized() const {
        Quat3d q = *this;
        return q.normalize();
    }
    // Divides all four by |x| + |y| + |z| + |w|; the identity when that sum is
    // not above 0.
    void divideByL1();
    Quat3d& operator*=(double factor) {
        x *= factor;
        y *= factor;
        z *= factor;
        w *= factor;
        return *this;
    }
    double squaredNorm() const { return x * x + y * y + z * z + w * w; }
    double norm() const { return std::sqrt(squaredNorm()); }
    // Sets this to conjugate / squaredNorm and returns it. A quaternion whose
    // squared norm is 0, or whose reciprocal is not finite, is left unchanged.
    Quat3d inverse();
    // Hamilton product: this turn first, then `q`. With a = (x, y, z) and b
    // q's vector part: (b w + a q.w + a x b, w q.w - a . b), written out as
    // sums of two pairs, so that the compiler can work on two components at
    // once with few shuffles.
    Quat3d operator*(const Quat3d& q) const {
        return {
            (w * q.x + x * q.w) + (y * q.z - z * q.y), (w * q.y + y * q.w) + (z * q.x - x * q.z),
            (w * q.z + z * q.w) + (x * q.y - y * q.x), (w * q.w - x * q.x) - (y * q.y + z * q.z)};
    }
    // The vector part of conjugate * (v, 0) * this. Not normalised first: a
    // non-unit quaternion also scales v by its squared norm. Expanded, with u
    // the vector part: (w² - u.u) v + 2 (u.v) u + 2 w (v x u).
    Point3d rotate(const Point3d& v) const {
        const double scale = w * w - (x * x + y * y + z * z);
        const double along = 2.0 * (x * v.x + y * v.y + z * v.z);
        const double turn = 2.0 * w;
        return {scale * v.x + along * x + turn * (v.y * z - v.z * y),
                scale * v.y + along * y + turn * (v.z * x - v.x * z),
                scale * v.z + along * z + turn * (v.x * y - v.y * x)};
    }

    // The rotation of the normalised copy as a matrix; Row3 zero.
    Matrix3d toMatrix() const {
        // Every entry is a product of two components, so dividing those
        // products by the squared norm once is the same as normalising first,
        // without the square root; a quaternion unit to 1e-8 needs no
        // division either, as 2 - n2 is 1 / n2 to within (1 - n2)². Tiny,
        // huge and non-finite quaternions take the long way.
        const double n2 = squaredNorm();
        if (std::fabs(n2 - 1.0) < 1e-8)
            return toMatrixScaled(2.0 * (2.0 - n2));
        if (n2 >= 1e-20 && n2 < HUGE_VAL)
            return toMatrixScaled(2.0 / n2);
        return toMatrixOfNormalized();
    }
    // The unit quaternion of the 3x3 part (Row3 ignored); fromMatrix(q.toMatrix())
    // is q or -q for a unit q.
    static Quat3d fromMatrix(const Matrix3d& m);
    // The shortest turn taking direction `from` onto direction `to` (any
    // lengths). Opposite directions give a half turn about an axis
    // perpendicular to `from`; a zero direction gives the identity.
    static Quat3d between(const Point3d& from, const Point3d& to);
    // The turn by |r| about r in the sense of the axis-angle constructor; the
    // identity for |r| <= 0.001.
    static Quat3d fromRotationVector(const Point3d& r);

    // Rounds the turn's angle to the nearest multiple of `step` (a tie goes
    // down), keeping the axis. False, with this unchanged, for a NaN
    // component, a step that is not finite or not above 0, or a step so small
    // that the multiple overflows a 32-bit count.
    bool snapAngle(double step);

    // Sets this from the angles (x, y, z) and returns it; toEuler gives them
    // back for y in (-pi/2, pi/2) and x, z in (-pi, pi).
    Quat3d fromEuler(const Point3d& angles);
    // The angles (x, y, z) of this quaternion, not normalised first. At a
    // pitch of +-pi/2 only one angle about the vertical is defined: x is 0
    // and z carries the whole turn.
    Point3d toEuler() const;

    struct TiltAndTurn;
    // Splits this turn into a tilt about an axis perpendicular to Z followed
    // by a turn that keeps Z: tilt * turn == this. Tilts of at most 0.001 rad
    // count as none (the turn then moves Z by as much); when this turn takes
    // -Z onto Z the tilt is a half turn about X.
    TiltAndTurn splitTilt() const;

  private:
    // normalize() below a length of 1e-10.
    Quat3d normalizeTiny();
    // The rotation matrix with the products of components scaled by `s`
    // (2 for a unit quaternion, 2 / squaredNorm() for any other). The
    // products are taken unscaled, the squares shared with squaredNorm(), and
    // each sum scaled once.
    Matrix3d toMatrixScaled(double s) const {
        const double xx = x * x, yy = y * y, zz = z * z;
        const double xy = x * y, xz = x * z, yz = y * z;
        const double xw = x * w, yw = y * w, zw = z * w;
        // Row by row rather than through the four-row constructor, which is
        // not inline.
        Matrix3d m;
        m.Row0 = {1.0 - s * (yy + zz), s * (xy - zw), s * (xz + yw)};
        m.Row1 = {s * (xy + zw), 1.0 - s * (xx + zz), s * (yz - xw)};
        m.Row2 = {s * (xz - yw), s * (yz + xw), 1.0 - s * (xx + yy)};
        return m;
    }
    Matrix3d toMatrixOfNormalized() const;
};

struct Quat3d::TiltAndTurn {
    Quat3d tilt;
    Quat3d turn;
};
