// Quat3d: a rotation quaternion, vector part (x, y, z) and scalar part w,
// copied by value. It acts on row vectors as Matrix3d does: a unit q turns v
// into v * toMatrix(), and q1 * q2 turns by q1 first, then by q2. A
// right-handed turn by the angle a about the unit axis n is
// (-n * sin(a/2), cos(a/2)); the axis-angle constructor, setAxisAngle and
// fromRotationVector store (n * sin(a/2), cos(a/2)), which turns by -a.
// Angles are radians; vectors are in whatever frame the caller works in.
#pragma once

#include "geometry/math/point3d.h"

class Matrix3d;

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
    Quat3d normalize();
    Quat3d normalized() const;
    // Divides all four by |x| + |y| + |z| + |w|; the identity when that sum is
    // not above 0.
    void divideByL1();
    Quat3d& operator*=(double factor);
    double squaredNorm() const { return x * x + y * y + z * z + w * w; }
    double norm() const;
    // Sets this to conjugate / squaredNorm and returns it. A quaternion whose
    // squared norm is 0, or whose reciprocal is not finite, is left unchanged.
    Quat3d inverse();
    // Hamilton product: this turn first, then `q`.
    Quat3d operator*(const Quat3d& q) const;
    // The vector part of conjugate * (v, 0) * this. Not normalised first: a
    // non-unit quaternion also scales v by its squared norm.
    Point3d rotate(const Point3d& v) const;

    // The rotation of the normalised copy as a matrix; Row3 zero.
    Matrix3d toMatrix() const;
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
};

struct Quat3d::TiltAndTurn {
    Quat3d tilt;
    Quat3d turn;
};
