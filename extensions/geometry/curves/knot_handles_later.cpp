// The later builds' handle updates from one side, handle turns and lengths.
#include "extensions/geometry/math/quat3d.h"
#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/curve_tolerances.h"
#include "geometry/curves/knot.h"

namespace {
// The handle of a knot at `p` placed `length` from it along `u`. When the
// length is 0 or the knot is aligned, the direction is instead taken
// opposite to the knot's `other` handle or, with that on the point, opposite
// to `across` (the curve point just past the knot on the other side; null
// without a neighbour there).
Point3d placedHandle(const Point3d& p, double length, Point3d u, bool aligned, const Point3d& other,
                     const Point3d* across) {
    if (length == 0.0 || aligned) {
        if ((other - p).length() != 0.0) {
            u = -(other - p).normalized();
        } else if (across) {
            u = -(*across - p).normalized();
        }
    }
    return p + u * length;
}
}  // namespace

void Knot::updateInHandle(const Knot* previous, const Knot* next) {
    double length = inHandleLength();
    Point3d u = inVector(true);
    if (previous) {
        const BezierSegment before(*previous, *this);
        length = before.length() / 3.0;
        u = (before.pointAt(1.0 - Tolerance::kTangentStep) - point).normalized();
    }
    Point3d across;
    if (next)
        across = BezierSegment(*this, *next).pointAt(Tolerance::kTangentStep);
    inVec = placedHandle(point, length, u, type == Aligned, outVec, next ? &across : nullptr);
}

void Knot::updateOutHandle(const Knot* previous, const Knot* next) {
    double length = outHandleLength();
    Point3d u = outVector(true);
    if (next) {
        const BezierSegment after(*this, *next);
        length = after.length() / 3.0;
        u = (after.pointAt(Tolerance::kTangentStep) - point).normalized();
    }
    Point3d across;
    if (previous)
        across = BezierSegment(*previous, *this).pointAt(1.0 - Tolerance::kTangentStep);
    outVec = placedHandle(point, length, u, type == Aligned, inVec, previous ? &across : nullptr);
}

void Knot::rotateHandles(const Quat3d& q) {
    inVec = point + q.rotate(inVec - point);
    outVec = point + q.rotate(outVec - point);
}

double Knot::inHandleLength() const {
    return (inVec - point).length();
}

double Knot::outHandleLength() const {
    return (outVec - point).length();
}

void Knot::extendBox(Point3d& min, Point3d& max, bool withHandles) const {
    ::extendBox(point, min, max);
    if (withHandles) {
        ::extendBox(inVec, min, max);
        ::extendBox(outVec, min, max);
    }
}
