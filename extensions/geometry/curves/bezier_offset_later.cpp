// The later builds' offset: corners of the chords between seven points.
#include "extensions/geometry/curves/line_geometry.h"
#include "geometry/curves/bezier_segment.h"

namespace {
constexpr int kPieces = 6;
// How far either side of a sample its neighbouring directions are taken.
constexpr double kHalfPiece = 1.0 / 12.0;
// A half this short has no length to scale its handle by: the segment stays
// as it was.
constexpr double kNoHalfLength = 1e-10;
}  // namespace

double BezierSegment::offsetLength(double distance, const Point3d& before, const Point3d& after,
                                   const Point3d& up) const {
    double sum = 0.0;
    Point3d last;
    for (int i = 0; i <= kPieces; ++i) {
        const double t = static_cast<double>(i) / kPieces;
        const Point3d q = pointAt(t);
        const Point3d in =
            t - kHalfPiece < 0.0 ? before : (pointAt(t - kHalfPiece) - q).normalized();
        const Point3d out =
            t + kHalfPiece > 1.0 ? after : (pointAt(t + kHalfPiece) - q).normalized();
        const Point3d corner = offsetCorner(distance, q, in, out, up);
        if (i > 0)
            sum += (corner - last).length();
        last = corner;
    }
    return sum;
}

BezierSegment BezierSegment::offset(double distance, const Point3d& before, const Point3d& after,
                                    const Point3d& normal) const {
    BezierSegment left, right;
    split(0.5, left, right);
    const double a = left.length();
    const double b = right.length();
    if (!(a >= kNoHalfLength && b >= kNoHalfLength))
        return *this;
    BezierSegment out;
    out.p0 = offsetCorner(distance, p0, before, (left.c0 - left.p0).normalized(), normal);
    out.p1 = offsetCorner(distance, p1, (right.c1 - right.p1).normalized(), after, normal);
    const double lengthLeft =
        left.offsetLength(distance, before, (right.c0 - right.p0).normalized(), normal);
    const double lengthRight =
        right.offsetLength(distance, (left.c1 - left.p1).normalized(), after, normal);
    out.c0 = out.p0 + (c0 - p0) * (lengthLeft / a);
    out.c1 = out.p1 + (c1 - p1) * (lengthRight / b);
    return out;
}
