// Moving a knot as a whole and comparing two knots.
#include "geometry/curves/knot.h"
#include "geometry/math/point_tolerances.h"

namespace {
// Full comparison: each of the three positions within this distance.
constexpr double kSame = 0.001;
}  // namespace

void Knot::translate(const Point3d& d) {
    point += d;
    inVec += d;
    outVec += d;
}

void Knot::moveTo(const Point3d& p) {
    translate(p - point);
}

bool Knot::equals(const Knot& other) const {
    if (hasFlag(Flag::ComparedFlat) || other.hasFlag(Flag::ComparedFlat)) {
        return (point - other.point).length(true) < Tolerance::kSamePoint;
    }
    return (point - other.point).length() < kSame && (inVec - other.inVec).length() < kSame &&
           (outVec - other.outVec).length() < kSame;
}
