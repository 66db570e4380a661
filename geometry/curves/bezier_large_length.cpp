#include "geometry/curves/bezier_large_length.h"

#include <algorithm>
#include <cmath>

#include "geometry/curves/bezier_segment.h"

namespace {

// Tolerance of the whole length, as a fraction of the control polygon.
constexpr double kRelativeTolerance = 1e-10;

double polygonLength(const BezierSegment& s) {
    return (s.c0 - s.p0).length() + (s.c1 - s.c0).length() + (s.p1 - s.c1).length();
}

// The mean of the chord and the control polygon, between which the arc lies:
// exact on a straight piece, and its error falls fast as pieces are halved.
double estimate(const BezierSegment& s) {
    return 0.5 * ((s.p1 - s.p0).length() + polygonLength(s));
}

// Halves `s` (estimated as `whole`) until its halves' estimates agree with
// their parent's within the piece's share of the tolerance.
double refinedLength(const BezierSegment& s, double whole, double tolerance, int depth) {
    BezierSegment left, right;
    s.splitCurve(0.5, left, right);
    const double a = estimate(left);
    const double b = estimate(right);
    if (depth >= BezierSegment::maxSubdivisionDepth || std::fabs(a + b - whole) <= tolerance)
        return a + b;
    return refinedLength(left, a, 0.5 * tolerance, depth + 1) +
           refinedLength(right, b, 0.5 * tolerance, depth + 1);
}

double largestCoordinate(const Point3d& p) {
    return std::max({std::fabs(p.x), std::fabs(p.y), std::fabs(p.z)});
}

}  // namespace

double relativeArcLength(const BezierSegment& segment, bool flat) {
    BezierSegment s = segment;
    if (flat) {
        s.p0.z = s.c0.z = s.c1.z = s.p1.z = 0.0;
    }
    const double largest = std::max({largestCoordinate(s.p0), largestCoordinate(s.c0),
                                     largestCoordinate(s.c1), largestCoordinate(s.p1)});
    if (largest == 0.0)
        return 0.0;
    // Scaled by a power of two, which is exact, so that no coordinate
    // exceeds 1 and no piece's length can overflow.
    int exponent = 0;
    std::frexp(largest, &exponent);
    const double scale = std::ldexp(1.0, -exponent);
    for (Point3d* p : {&s.p0, &s.c0, &s.c1, &s.p1}) {
        *p = *p * scale;
    }
    const double scaled = refinedLength(s, estimate(s), kRelativeTolerance * polygonLength(s), 0);
    return std::ldexp(scaled, exponent);
}
