// The first builds' turning of handles onto the chords, through knot frames.
#include "geometry/spline/spline.h"

void Spline::alignHandlesToChords(int mask) {
    const Point3d up = Transform.Row2;
    const int n = count();
    for (int i = 0; i < n; ++i) {
        Knot& k = knot(i);
        if (!k.hasFlag(mask) || (!Closed && i == n - 1)) {
            continue;
        }
        Knot& next = knot((i + 1) % n);
        const Point3d c = normalize(next.point - k.point);
        if (c.length() == 0.0) {
            continue;  // no chord to follow; a zero axis would fold the handles away
        }
        const Point3d y = normalize(up.cross(c));
        k.transform(inverse(k.frame(up, true)) * Matrix3d(c, y, up, k.point));
        next.transform(inverse(next.frame(up, false)) * Matrix3d(-c, -y, up, next.point));
    }
}
