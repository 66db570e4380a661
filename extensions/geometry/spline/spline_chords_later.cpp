// The later builds' turning of handles onto the chords, by the shortest turn
// in space.
#include "extensions/geometry/math/quat3d.h"
#include "geometry/spline/spline.h"

void Spline::alignHandlesToChords(int mask) {
    const int n = count();
    for (int i = 0; i < n; ++i) {
        Knot& k = knot(i);
        Knot* const next = knotAtIndex(i + 1);
        if (!k.hasFlag(mask) || !next || next == &k) {
            continue;
        }
        const Point3d chord = (next->point - k.point).normalized();
        // A chord or handle without direction gives the identity turn, so
        // such a knot keeps its handles.
        k.rotateHandles(Quat3d::between(k.outVector(true), chord));
        next->rotateHandles(Quat3d::between(next->inVector(true), -chord));
    }
}
