/*
 * Builds, copies and transforms spline knots and changes their handle type. setType leaves the
 * handles to updateTangents, which does nothing while Flag::HandlesComputed is set.
 */
#include "geometry/knot.h"

#include <utility>

Knot::Knot(const Knot& other)
    : CustomFlag(other),
      point(other.point),
      inVec(other.inVec),
      outVec(other.outVec),
      parameter(other.parameter),
      type(other.type),
      speed(other.speed) {}

Knot& Knot::operator=(const Knot& other) {
    // Self-assignment must not clear the cached arc lengths.
    if (this != &other) {
        flags = other.flags;
        point = other.point;
        inVec = other.inVec;
        outVec = other.outVec;
        segmentLength = 0.0;
        startLength = 0.0;
        parameter = other.parameter;
        type = other.type;
        speed = other.speed;
    }
    return *this;
}

Knot::Knot(const Point3d& point, double parameter, int flagWord)
    : point(point), inVec(point), outVec(point), parameter(parameter), type(Corner) {
    flags = flagWord;
}

// In the initialisers `type` is the argument, not the member, which is set last.
Knot::Knot(const Point3d& point, const Point3d& in, const Point3d& out, int type)
    : point(point),
      inVec(type == Corner ? point : in),
      outVec(type == Corner ? point : out),
      type(type) {}

Knot::Knot(const Point3d& point, const Point3d& in, const Point3d& out, double parameter)
    : point(point), inVec(in), outVec(out), parameter(parameter) {}

void Knot::setType(int newType, const Knot* previous, const Knot* next) {
    clearFlags(Flag::HandlesComputed);
    // Switching a shaped knot to automatic keeps the shape the user gave it.
    if (newType == Automatic && type != Corner)
        addFlags(Flag::HandlesComputed);
    // Stored after the test above, which needs the old type, and before updateTangents, which
    // reads the new one.
    type = newType;
    updateTangents(previous, next);
}

void Knot::transform(const Matrix3d& m) {
    point = point * m;
    inVec = inVec * m;
    outVec = outVec * m;
}

void Knot::transformLocal(const Matrix3d& m) {
    if (type == Corner) {
        point = inVec = outVec = m.Row3;
        return;
    }
    // Positions multiply from the left, so the inverse acts first and brings the knot to its
    // frame's origin; `m` then carries the point to m.Row3, as for a corner.
    transform(inverse(frame(Point3d(0.0, 0.0, 1.0), true)) * m);
}

void Knot::swapHandles() {
    std::swap(inVec, outVec);
}

double kmhToMs(double v) {
    // 36 km/h gives 360 / 36 = 10 m/s.
    return v * 10.0 / 36.0;
}

double msToKmh(double v) {
    return v * 3.6;
}
