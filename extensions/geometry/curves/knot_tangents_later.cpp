// The later builds' handle computation by type.
#include "geometry/curves/knot.h"

void Knot::updateTangents(const Knot* previous, const Knot* next) {
    if (hasFlag(Flag::HandlesComputed))
        return;
    switch (type) {
        case Corner:
            resetHandles();
            break;
        case Aligned: {
            // Both handles line up with the longer one, which keeps its place.
            const double in = inHandleLength();
            const double out = outHandleLength();
            Point3d u;
            if (in > out) {
                u = -inVector(true);
            } else if (out > in) {
                u = outVector(true);
            } else {
                u = (outVec - inVec).normalized();
            }
            // Handles at one place give no line; putting both on the point
            // would lose them.
            if (u != Point3d())
                alignHandles(u);
            break;
        }
        case Fitted: {
            const double toPrevious = previous ? (point - previous->point).length() : 0.0;
            const double toNext = next ? (point - next->point).length() : 0.0;
            const double sum = toPrevious + toNext;
            // A knot lying on both neighbours' points has no place on their
            // segment to take handles from.
            if (previous && next && sum > 0.0) {
                fitHandles(*previous, *next, toPrevious / sum);
            } else {
                resetHandles();
            }
            break;
        }
        default:
            // Automatic and unknown types keep the handles they have.
            break;
    }
    addFlags(Flag::HandlesComputed);
}
