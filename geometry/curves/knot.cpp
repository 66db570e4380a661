/*
 * Builds knots and does the handle arithmetic behind the different knot types. Handles are stored
 * as absolute positions, so lengths and directions are measured from the point, while a matrix
 * applies to all three positions alike. The constructors that take positions end by copying them
 * into the reference positions, which transform and the handle operations leave alone.
 */
#include "geometry/curves/knot.h"

#include <utility>

#include "geometry/curves/bezier_segment.h"

Knot::Knot(int type) : type(type) {}

Knot::Knot(const Point3d& point, double parameter, int flagWord)
    : point(point), inVec(point), outVec(point), parameter(parameter), type(Corner) {
    // The flags live in the base class, so the member initialiser list cannot set them.
    flags = flagWord;
    keepAsReference();
}

Knot::Knot(const Point3d& point, const Point3d& in, const Point3d& out, int type)
    : point(point),
      inVec(type == Corner ? point : in),
      outVec(type == Corner ? point : out),
      type(type) {
    keepAsReference();
}

Knot::Knot(const Point3d& point, const Point3d& in, const Point3d& out, double parameter)
    : point(point), inVec(in), outVec(out), parameter(parameter) {
    keepAsReference();
}

void Knot::keepAsReference() {
    referencePoint = point;
    referenceInVec = inVec;
    referenceOutVec = outVec;
}

void Knot::setType(int newType, const Knot* previous, const Knot* next) {
    // updateTangents returns at once while this flag is set, so it must be cleared before the call
    // below. The test that follows needs the old type, so the new one is stored only after it.
    clearFlags(Flag::HandlesComputed);
    // Switching a shaped knot to automatic keeps the shape the user gave it.
    if (newType == Automatic && type != Corner)
        addFlags(Flag::HandlesComputed);
    type = newType;
    updateTangents(previous, next);
}

void Knot::transform(const Matrix3d& m) {
    point = point * m;
    inVec = inVec * m;
    outVec = outVec * m;
}

Point3d Knot::inVector(bool unit) const {
    return unit ? (inVec - point).normalized() : inVec - point;
}

Point3d Knot::outVector(bool unit) const {
    return unit ? (outVec - point).normalized() : outVec - point;
}

void Knot::swapHandles() {
    std::swap(inVec, outVec);
}

void Knot::alignHandles(const Point3d& u) {
    const double in = (inVec - point).length();
    const double out = (outVec - point).length();
    // With the point at the origin, in (-3, 0, 0), out (0, 4, 0) and u (0.6, 0.8, 0), the handles
    // become (-1.8, -2.4, 0) and (2.4, 3.2, 0). A zero u drops both onto the point.
    inVec = point - u * in;
    outVec = point + u * out;
}

void Knot::fitHandles(const Knot& previous, const Knot& next, double t) {
    BezierSegment left, right;
    BezierSegment(previous, next).split(t, left, right);
    // The offsets are taken from the split point, so the knot keeps its own position even when it
    // lies off that segment.
    inVec = point + (left.c1 - left.p1);
    outVec = point + (right.c0 - right.p0);
}

double kmhToMs(double v) {
    return v * 10.0 / 36.0;
}

double msToKmh(double v) {
    return v * 3.6;
}
