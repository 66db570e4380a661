// Moving a knot as a whole and comparing two knots.
#include "geometry/curves/knot.h"

namespace {
// Flat comparison: positions this close in x and y are one position.
constexpr double kFlatSame = 1e-10;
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
        return (point - other.point).length(true) < kFlatSame;
    }
    return (point - other.point).length() < kSame && (inVec - other.inVec).length() < kSame &&
           (outVec - other.outVec).length() < kSame;
}
