/*
 * Builds a segment running beside another at a given distance. The end points are offset directly,
 * while each handle keeps its direction and is scaled by how much its half of the curve grows or
 * shrinks, with the offset half's length estimated from six chords.
 */
#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/curve_tolerances.h"
#include "geometry/curves/segment_geometry.h"

namespace {
constexpr int kPieces = 6;
// A half this short has no meaningful length ratio; its handle keeps its length.
constexpr double kShortHalf = 0.001;

// A half 10 long whose offset measures 12 gives 1.2, so a handle of 5 becomes 6.
double handleScale(const BezierSegment& half, double offsetLength) {
    const double source = half.length();
    return source < kShortHalf ? 1.0 : offsetLength / source;
}
}  // namespace

double BezierSegment::sixPieceOffsetLength(double distance, const Point3d& before,
                                           const Point3d& after, const Point3d& up) const {
    double sum = 0.0;
    for (int i = 0; i < kPieces; ++i) {
        const double a = static_cast<double>(i) / kPieces;
        const double b = a + 1.0 / kPieces;
        // Inner joints pass opposite directions to offsetPoint, as on a smooth curve; only the
        // outer ends use the neighbours' before and after.
        const Point3d forward = (pointAt(a + Tolerance::kTangentStep) - pointAt(a)).normalized();
        const Point3d backward = (pointAt(b - Tolerance::kTangentStep) - pointAt(b)).normalized();
        const Point3d start =
            offsetPoint(distance, pointAt(a), i == 0 ? before : -forward, forward, up);
        const Point3d end =
            offsetPoint(distance, pointAt(b), backward, i == kPieces - 1 ? after : -backward, up);
        sum += (end - start).length();
    }
    return sum;
}

// `out` must not be this segment: p0 and p1 are still read after out.p0 and out.p1 are written.
void BezierSegment::offset(double distance, BezierSegment& out, const Point3d& before,
                           const Point3d& after, const Point3d& up) const {
    BezierSegment left, right;
    split(0.5, left, right);
    out.p0 = offsetPoint(distance, p0, before, (left.c0 - left.p0).normalized(), up);
    out.p1 = offsetPoint(distance, p1, (right.c1 - right.p1).normalized(), after, up);
    const double kLeft = handleScale(
        left, left.sixPieceOffsetLength(distance, before, (right.c0 - right.p0).normalized(), up));
    const double kRight = handleScale(
        right, right.sixPieceOffsetLength(distance, (left.c1 - left.p1).normalized(), after, up));
    out.c0 = out.p0 + (c0 - p0) * kLeft;
    out.c1 = out.p1 + (c1 - p1) * kRight;
}
