// The later builds' cut at a flagged knot.
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// The index of the first knot with a flag of `mask` (nextFlaggedKnot from
// knot 0), which loses those flags; -1 when there is none.
int takeFlaggedKnot(Spline& s, int mask) {
    const Knot* const flagged = s.nextFlaggedKnot(mask, 0);
    if (!flagged) {
        return -1;
    }
    int i = 0;
    while (&s.knot(i) != flagged) {
        ++i;
    }
    s.knot(i).clearFlags(mask);
    return i;
}

void straighten(Spline& s) {
    s.knot(0).inVec = s.firstPoint();
    s.knot(s.count() - 1).outVec = s.lastPoint();
}
}  // namespace

Spline* Spline::splitAtFlaggedKnot(int mask, bool straightenEnds,
                                   std::unique_ptr<Spline>& detached) {
    int cut = takeFlaggedKnot(*this, mask);
    if (cut < 0 || count() < 3) {
        return nullptr;
    }
    if (Closed) {
        // Opened at the knot, which becomes both ends; the cut is then made
        // at the next flagged knot.
        setStartKnot(cut);
        insertKnotPointer(std::make_unique<Knot>(knot(0)));
        Closed = false;
        cut = takeFlaggedKnot(*this, mask);
    }
    std::unique_ptr<Spline> rest;
    if (cut > 0 && cut < count() - 1) {
        rest = std::make_unique<Spline>(subSplineByKnots(cut, count() - 1, true));
        // The later copyAttributes copies neither.
        rest->Name = Name;
        rest->Transform = Transform;
        if (straightenEnds) {
            straighten(*rest);
        }
        rest->updateLengths();
        while (count() > cut + 1) {
            removeKnot(count() - 1);
        }
    }
    if (straightenEnds) {
        straighten(*this);
    }
    updateLengths();
    // Handed over last: `detached` may hold this spline itself.
    Spline* const piece = rest.get();
    if (rest && (!m_owner || !m_owner->addSpline(rest))) {
        detached = std::move(rest);
    }
    return piece;
}
