// The later builds' knot lookups that answer null for a missing knot.
#include "geometry/spline/spline.h"

Point3d* Spline::firstPointOrNull() {
    return isEmpty() ? nullptr : &firstPoint();
}

Point3d* Spline::lastPointOrNull() {
    return isEmpty() ? nullptr : &lastPoint();
}

Knot* Spline::knotAtOffset(int i, int offset) {
    const long long n = count();
    if (i < 0 || i >= n) {
        return nullptr;
    }
    // In 64 bits, so that no offset overflows.
    long long j = static_cast<long long>(i) + offset;
    if (j < 0 || j >= n) {
        if (!Closed) {
            return nullptr;
        }
        j = ((j % n) + n) % n;
    }
    return &knot(static_cast<int>(j));
}

Knot* Spline::nextFlaggedKnot(int mask, int start) {
    const int n = count();
    if (start < 0 || start >= n) {
        return nullptr;
    }
    const int steps = Closed ? n : n - start;
    for (int k = 0; k < steps; ++k) {
        Knot& candidate = knot((start + k) % n);
        if (candidate.hasFlag(mask)) {
            return &candidate;
        }
    }
    return nullptr;
}
