// The later builds' height blending: a point near a frame's X axis or near a
// spline takes the height there, fading back to its own height further out.
#include <algorithm>
#include <cmath>

#include "extensions/geometry/curves/point_segment_class.h"
#include "geometry/curves/segment_geometry.h"
#include "geometry/math/point_tolerances.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

namespace {
// Even samples per segment before the nearest one is refined: enough for a
// segment that turns by up to a half circle.
constexpr int kBlendNearestSamples = 32;
constexpr int kBlendNearestRefinements = 60;

double planDistance(const BezierSegment& s, double u, const Point3d& p) {
    return (s.pointAt(u) - p).length(true);
}

// The Bezier parameter of the segment's point nearest p in plan, its plan
// distance in `distance`: the nearest of the even samples, refined by golden
// section between its neighbours; the sample itself (an end, say) when the
// refinement finds nothing nearer. A NaN distance for non-finite points.
double nearestInPlan(const BezierSegment& s, const Point3d& p, double& distance) {
    int nearest = 0;
    distance = planDistance(s, 0.0, p);
    for (int k = 1; k <= kBlendNearestSamples; ++k) {
        const double d = planDistance(s, static_cast<double>(k) / kBlendNearestSamples, p);
        if (d < distance) {
            distance = d;
            nearest = k;
        }
    }
    const double shrink = (std::sqrt(5.0) - 1.0) / 2.0;
    double lo = static_cast<double>(std::max(nearest - 1, 0)) / kBlendNearestSamples;
    double hi =
        static_cast<double>(std::min(nearest + 1, kBlendNearestSamples)) / kBlendNearestSamples;
    for (int i = 0; i < kBlendNearestRefinements; ++i) {
        const double a = hi - (hi - lo) * shrink;
        const double b = lo + (hi - lo) * shrink;
        if (planDistance(s, a, p) < planDistance(s, b, p)) {
            hi = b;
        } else {
            lo = a;
        }
    }
    const double u = (lo + hi) / 2.0;
    const double d = planDistance(s, u, p);
    if (d < distance) {
        distance = d;
        return u;
    }
    return static_cast<double>(nearest) / kBlendNearestSamples;
}

// z0 within `inner` of the line, p's own height at `outer`, linear between.
// The callers have refused r beyond both, so r > inner here means
// inner < r <= outer and the division is by a positive width.
double blended(double z, double z0, double r, double inner, double outer) {
    return r <= inner ? z0 : z0 + (z - z0) * (r - inner) / (outer - inner);
}
}  // namespace

bool heightFromFrame(Point3d& p, double inner, double outer, const Matrix3d& frame, bool keepLeft,
                     bool keepRight) {
    if (!std::isfinite(inner) || !std::isfinite(outer)) {
        return false;
    }
    const Point3d& origin = frame.Row3;
    Point3d foot;
    // A non-finite point or frame, or a zero Row0, is Degenerate and passes
    // no side test below.
    const int word =
        classifyPointSegment(p, origin, origin + frame.Row0, false, Tolerance::kSamePoint, &foot);
    const bool sideKept = (keepLeft && (word & SegmentWord::Left)) ||
                          (keepRight && (word & SegmentWord::Right)) ||
                          (word & SegmentWord::OnLine);
    if (!sideKept) {
        return false;
    }
    const double r = (p - foot).length(true);
    if (r > inner && r > outer) {
        return false;
    }
    p.z = blended(p.z, origin.z, r, inner, outer);
    return true;
}

bool Spline::blendHeight(Point3d& p, double inner, double outer, bool keepLeft, bool keepRight,
                         bool extendEnds) {
    if (!std::isfinite(p.x) || !std::isfinite(p.y) || !std::isfinite(inner) ||
        !std::isfinite(outer) || !m_lengthValid) {
        return false;
    }
    // Found and measured in plan: in 3-D the height being replaced would
    // decide which point is nearest and how far it is.
    int segmentIndex = -1;
    double u = 0.0, g = HUGE_VAL;
    for (int i = 0; i < segmentCount(); ++i) {
        const BezierSegment s = segment(i);
        if ((p - s.p0).length(true) < Tolerance::kAtKnot) {
            segmentIndex = i;
            u = 0.0;
            g = (p - s.p0).length(true);
            break;
        }
        double d = 0.0;
        const double t = nearestInPlan(s, p, d);
        if (d < g) {
            segmentIndex = i;
            u = t;
            g = d;
        }
    }
    if (segmentIndex < 0 || g > std::max(inner, outer)) {
        return false;
    }
    const BezierSegment s = segment(segmentIndex);
    Matrix3d frame;
    s.frameAt(u, frame);  // Row3 the nearest point, Row0 the tangent there
    const bool atEnd =
        (segmentIndex == 0 && u == 0.0) || (segmentIndex == segmentCount() - 1 && u == 1.0);
    if (extendEnds && !Closed && atEnd) {
        Point3d hit;
        double along = 0.0, up = 0.0;
        if (!intersectLines(frame.Row3, frame.Row3 + frame.Row0, p, p + Point3d(0.0, 0.0, 1.0), hit,
                            along, up, false, false, Tolerance::kLineCrossing)) {
            return false;
        }
        p.z = blended(p.z, hit.z, g, inner, outer);
        return true;
    }
    // The side line runs level: a sloping one would put the 3-D foot of a
    // point far above or below the curve away from it in plan.
    frame.Row0 = normalize(Point3d(frame.Row0.x, frame.Row0.y, 0.0));
    return heightFromFrame(p, inner, outer, frame, keepLeft, keepRight);
}
