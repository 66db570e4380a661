// The later builds' handles for every knot, for the outline code.
#include "geometry/curves/curve_tolerances.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_pair.h"

namespace {
// Exactly on its point (in x and y only with `flat`).
bool hasNoLength(const Point3d& handle, const Point3d& point, bool flat) {
    const Point3d d = handle - point;
    return d.x == 0.0 && d.y == 0.0 && (flat || d.z == 0.0);
}
}  // namespace

void Spline::ensureHandles(bool flag2D) {
    if (!m_lengthValid) {
        return;
    }
    // Handles go onto the curve as it was before any of them moved.
    const Spline before = copyKeepingIndices(*this);
    const bool hasNeighbours = count() > 1;
    for (int i = 0; i < count(); ++i) {
        const Knot* const previous = hasNeighbours ? before.knotAtIndex(i - 1) : nullptr;
        const Knot* const next = hasNeighbours ? before.knotAtIndex(i + 1) : nullptr;
        if (!previous && !next) {
            continue;
        }
        const Knot& old = before.knot(i);
        Knot& k = knot(i);
        if (k.type == Knot::Corner) {
            k.type = Knot::Automatic;
        } else if (k.type == Knot::Fitted) {
            k.type = Knot::Aligned;
        }
        // The ends of an open spline point 1 unit beyond the curve along its
        // end tangents.
        if (!next) {
            const Point3d q = BezierSegment(*previous, old).pointAt(1.0 - Tolerance::kTangentStep);
            k.outVec = k.point + (k.point - q).normalized();
        } else if (hasNoLength(k.outVec, k.point, flag2D)) {
            k.outVec = BezierSegment(old, *next).pointAt(Tolerance::kTangentStep);
        }
        if (!previous) {
            const Point3d q = BezierSegment(old, *next).pointAt(Tolerance::kTangentStep);
            k.inVec = k.point - (q - k.point).normalized();
        } else if (hasNoLength(k.inVec, k.point, flag2D)) {
            k.inVec = BezierSegment(*previous, old).pointAt(1.0 - Tolerance::kTangentStep);
        }
    }
}
