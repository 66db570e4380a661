// The later builds' joining of a Shape's splines that meet end to end.
#include "geometry/shape/shape.h"
#include "geometry/spline/spline.h"

namespace {
// Splines a join may take: not Removed (already joined), and open, since a
// Closed spline has no free end and appending to it would put its closing
// segment into the join.
bool joinable(const Spline& s) {
    return !s.hasFlag(Flag::Removed) && !s.Closed;
}
}  // namespace

void Shape::joinSplines(double tolerance, int mask) {
    if (!ownsSplines())
        return;
    for (bool joined = true; joined;) {
        joined = false;
        for (int i = 0; i < count(); ++i) {
            Spline& a = *m_splines[i];
            if (!joinable(a) || !a.hasFlag(mask))
                continue;
            for (int j = i + 1; j < count(); ++j) {
                Spline& b = *m_splines[j];
                if (!joinable(b) || !a.matchEnds(b, true, tolerance, false))
                    continue;
                a.append(b, 0);
                b.addFlags(Flag::Removed);
                joined = true;
            }
        }
    }
    for (int i = count() - 1; i >= 0; --i) {
        if (m_splines[i]->hasFlag(Flag::Removed))
            deleteSplineAt(i);
        else
            m_splines[i]->removeShortSegments(tolerance);
    }
}
