// The first builds' handle computation by type.
#include "geometry/curves/knot.h"

namespace {
// A third of the way from `point` towards `target` (point itself when the
// two coincide or lie absurdly far apart).
Point3d thirdTowards(const Point3d& point, const Point3d& target) {
    const Point3d d = target - point;
    return point + d.normalized() * d.length() / 3.0;
}
}  // namespace

void Knot::updateTangents(const Knot* previous, const Knot* next) {
    if (hasFlag(Flag::HandlesComputed))
        return;
    switch (type) {
        case Corner:
            resetHandles();
            break;
        case Aligned:
            alignHandles((outVec - inVec).normalized());
            break;
        case Automatic:
            inVec = previous ? thirdTowards(point, previous->outVec) : point;
            outVec = next ? thirdTowards(point, next->inVec) : point;
            break;
        case Fitted: {
            if (!previous || !next) {
                resetHandles();
                break;
            }
            const double toPrevious = (point - previous->point).length();
            const double toNext = (point - next->point).length();
            const double sum = toPrevious + toNext;
            // A knot on both neighbours sits, in the limit, half way between them.
            fitHandles(*previous, *next, sum > 0.0 ? toPrevious / sum : 0.5);
            break;
        }
        default:
            break;
    }
    addFlags(Flag::HandlesComputed);
}
