// Fillet arcs between two lines and between the flagged knots of two
// splines, and the arc touching two lines that the later fillets share.
#include <cmath>

#include "extensions/geometry/curves/point_segment_class.h"
#include "geometry/curves/arc3d.h"
#include "geometry/curves/segment_geometry.h"
#include "geometry/math/angles.h"
#include "geometry/math/point_tolerances.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_fillet.h"
#include "geometry/spline/spline_pair.h"
#include "geometry/spline/spline_tolerances.h"

namespace {

Spline emptyFillet() {
    return Spline(QStringLiteral("Spline"), false, -1.0, Qt::black, false, Qt::gray);
}

void flagEnds(Spline& s) {
    s.addFlags(Flag::Selected);
    if (!s.isEmpty()) {
        s.knot(0).addFlags(Flag::Selected);
        s.knot(s.count() - 1).addFlags(Flag::Selected);
    }
}

bool meet(const Point3d& a0, const Point3d& a1, const Point3d& b0, const Point3d& b1,
          Point3d& point) {
    double s = 0.0;
    double t = 0.0;
    return later::intersectLines(a0, a1, b0, b1, point, s, t, false, false,
                                 Tolerance::kLineCrossing);
}

// The fillet of two lines meeting at x, touching both at the distance of the
// nearer start point; invalid without a centre.
Arc3d arcAtCorner(const Point3d& a0, const Point3d& b0, const Point3d& x) {
    const double dA = (x - a0).length();
    const double dB = (x - b0).length();
    const Point3d u = normalize(x - a0);
    const Point3d w = dB < Tolerance::kNoLength ? Point3d() : (x - b0) / dB;
    const Point3d bisector = normalize(u + w);
    const Point3d normal = normalize(u.cross(w));
    const bool nearA = dB > dA;
    const Point3d start = nearA ? a0 : b0;
    const Point3d across = normalize(normal.cross(nearA ? u : w));
    const double d = nearA ? dA : dB;
    Point3d centre;
    if (!meet(start, start + across, x, x + bisector, centre)) {
        return Arc3d();
    }
    const double radius = (start - centre).length();
    return Arc3d(x - w * d, centre + bisector * radius, x - u * d);
}

// The half circle between two parallel lines at the start point lying
// further back, bulging against the direction of line a.
Arc3d arcAcrossParallels(const Point3d& a0, const Point3d& a1, const Point3d& b0,
                         const Point3d& b1) {
    Point3d footA = a0;  // a degenerate line leaves the feet on the points
    Point3d footB = b0;
    const int wordA = classifyPointSegment(a0, b0, b1, false, Tolerance::kLineCrossing, &footA);
    classifyPointSegment(b0, a0, a1, false, Tolerance::kLineCrossing, &footB);
    const Point3d d = normalize(a1 - a0);
    if (wordA & SegmentWord::Before) {
        const Point3d q = (footA + a0) * 0.5;
        return Arc3d(footA, q - d * (q - footA).length(), a0);
    }
    const Point3d q = (footB + b0) * 0.5;
    return Arc3d(b0, q - d * (q - footB).length(), footB);
}

// The index of the first knot from `start` on flagged Selected, or -1.
int selectedFrom(const Spline& s, int start) {
    for (int i = start; i < s.count(); ++i) {
        if (s.knot(i).hasFlag(Flag::Selected)) {
            return i;
        }
    }
    return -1;
}

// A point along the curve from knot k, on the side facing `towards`.
Point3d directionPoint(Spline& s, const Spline& handles, int k, const Point3d& towards) {
    if (k == 0) {
        return s.pointAt(Tolerance::kSplineStep);
    }
    if (k == s.count() - 1) {
        return s.pointAt(1.0 - Tolerance::kSplineStep);
    }
    const Knot& knot = handles.knot(k);
    return (knot.outVec - knot.point).dot(towards - knot.point) > 0.0 ? knot.outVec : knot.inVec;
}
}  // namespace

Arc3d cornerArc(const Point3d& corner, const Point3d& u1, const Point3d& u2, const Point3d& centre,
                double radius) {
    const Point3d normal = u1.cross(u2);
    if (!(normal.length() >= Tolerance::kNoLength) || !(radius > 0.0) || !std::isfinite(radius) ||
        !std::isfinite(centre.x + centre.y + centre.z + corner.x + corner.y + corner.z)) {
        return Arc3d();
    }
    // X from the centre to the first line, Y along the travel there
    // (towards the corner), so the arc turns towards the second line.
    const Point3d x = normalize(u1.cross(normal));
    const Matrix3d frame(x, u1 * -1.0, normalize(normal) * -1.0, centre);
    return Arc3d(frame, radius, Angle::kPi - angleBetween(u1, u2));
}

Spline filletBetweenLines(const Point3d& a0, const Point3d& a1, const Point3d& b0,
                          const Point3d& b1, int n) {
    Spline result = emptyFillet();
    Point3d x;
    const Arc3d arc =
        meet(a0, a1, b0, b1, x) ? arcAtCorner(a0, b0, x) : arcAcrossParallels(a0, a1, b0, b1);
    if (arc.isValid()) {
        result.addArc(arc, n, false);
    }
    flagEnds(result);
    return result;
}

Spline joinAtFlaggedKnots(const Spline& s1, const Spline& s2, int n) {
    if (!isInvertible(s1.Transform) || !isInvertible(s2.Transform)) {
        return emptyFillet();
    }
    Spline first = copyKeepingIndices(s1);
    Spline second = copyKeepingIndices(s2);
    const int k1 = selectedFrom(first, 0);
    const int k2 = selectedFrom(second, &s1 == &s2 ? k1 + 1 : 0);
    if (k1 < 0 || k2 < 0) {
        return emptyFillet();
    }
    second.setTransform(first.Transform);
    second.updateLengths();
    first.updateLengths();
    const Point3d p1 = first.knot(k1).point;
    const Point3d p2 = second.knot(k2).point;
    Spline handles1 = copyKeepingIndices(first);
    Spline handles2 = copyKeepingIndices(second);
    handles1.updateLengths();
    handles2.updateLengths();
    handles1.ensureHandles(true);
    handles2.ensureHandles(true);
    const Point3d d1 = directionPoint(first, handles1, k1, p2);
    const Point3d d2 = directionPoint(second, handles2, k2, p1);
    Spline result = filletBetweenLines(p1, d1, p2, d2, n);
    result.copyAttributes(s1);
    // An arc between two curves has no closing segment whatever s1 is.
    result.Closed = false;
    result.Transform = s1.Transform;
    result.setOwner(nullptr);
    flagEnds(result);
    return result;
}
