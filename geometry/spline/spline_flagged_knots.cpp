// The first builds' walks to flagged knots and the cut at the flagged knot.
#include <algorithm>

#include "geometry/curves/ring_index.h"
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

// The search covers knots 1 to n - 1, open or closed, and returns the first flagged one, or null
// if none is flagged. On an open spline a flag on knot 0 is therefore ignored too.
Knot* Spline::nextFlaggedKnot() {
    const int n = count();
    if (n == 1 && Closed) {
        return knot(0).hasFlag(Flag::Selected) ? &knot(0) : nullptr;
    }
    // Knot 0 is where a walk round a Closed spline ends, so it is not tested.
    for (int i = 1; i < n; ++i) {
        if (knot(i).hasFlag(Flag::Selected)) {
            return &knot(i);
        }
    }
    return nullptr;
}

// The walk runs backwards from the knot before b; b itself is not tested.
Knot* Spline::previousFlaggedKnot(int mask, int b) {
    const int n = count();
    if (n == 0) {
        return nullptr;
    }
    if (!Closed) {
        // A b beyond the end is cut down to n, so the walk then starts at the last knot.
        for (int i = std::min(b, n) - 1; i >= 0; --i) {
            if (knot(i).hasFlag(mask)) {
                return &knot(i);
            }
        }
        return nullptr;
    }
    const int end = wrapIndex(b, n);
    // One turn round the ring, stopping before b is reached again: with 4 knots and b = 1 it tests
    // 0, 3, 2.
    for (int i = previousIndex(end, n); i != end; i = previousIndex(i, n)) {
        if (knot(i).hasFlag(mask)) {
            return &knot(i);
        }
    }
    return nullptr;
}

// Returns the new second piece, or null when there is none, which includes a Closed spline that
// was merely opened. `detached` is filled only when no owner keeps the piece.
Spline* Spline::splitAtFlaggedKnot(std::unique_ptr<Spline>& detached) {
    Knot* const flagged = nextFlaggedKnot();
    if (!flagged) {
        return nullptr;
    }
    // The flag goes before the checks below, so it is cleared even when no cut follows.
    flagged->clearFlags(Flag::Selected);
    int c = 0;
    while (&knot(c) != flagged) {
        ++c;
    }
    if (count() <= 2) {
        return nullptr;
    }
    if (Closed) {
        setStartKnot(c);
        // The copy becomes the end knot, so 4 knots become 5. It is taken before knot 0 loses its
        // in handle, which the last segment still needs.
        insertKnotPointer(std::make_unique<Knot>(knot(0)));
        knot(0).inVec = firstPoint();
        knot(count() - 1).outVec = lastPoint();
        Closed = false;
        updateLengths();
        return nullptr;
    }
    if (c == 0 || c == count() - 1) {
        return nullptr;
    }
    auto rest = newPlainSpline();
    rest->copyAttributes(*this);
    // Copied before the tail is removed here. Both pieces hold knot c: 5 knots cut at c = 2 leave
    // 0 to 2 here and give 2 to 4 to the new piece.
    rest->append(*this, c);
    rest->knot(0).inVec = rest->firstPoint();
    rest->knot(0).type = Knot::Aligned;
    while (count() > c + 1) {
        removeKnot(count() - 1);
    }
    Knot& last = knot(count() - 1);
    last.outVec = last.point;
    last.type = Knot::Aligned;
    updateLengths();
    rest->updateLengths();
    Spline* const piece = rest.get();
    if (!m_owner || !m_owner->keepSpline(rest)) {
        detached = std::move(rest);
    }
    return piece;
}
