#include "geometry/curves/bezier_segment.h"

#include <cmath>

#include "geometry/curves/bezier_halving.h"
#include "geometry/curves/bezier_large_length.h"
#include "geometry/curves/curve_tolerances.h"
#include "geometry/curves/knot.h"
#include "geometry/curves/segment_geometry.h"
#include "geometry/math/finite_point.h"
#include "geometry/math/matrix3d.h"
#include "geometry/math/ray3d.h"

namespace {
// A chord, a handle's cross product with the chord or a midpoint's distance
// from an end below this counts as none.
constexpr double kShort = 0.001;
// Handle length of a merged segment per unit of arc length.
constexpr double kMergeHandle = 0.5517861843;
// The halving search halves its step at each turn and turns at least every
// third step, so 200 steps take the step below 1e-20, finer than a parameter
// can resolve; the bound only stops tolerances of 0, negative or NaN.
constexpr int kMaxSearchSteps = 200;

bool isFinite(const BezierSegment& s) {
    return isFinite(s.p0) && isFinite(s.c0) && isFinite(s.c1) && isFinite(s.p1);
}

double chordLength(const BezierSegment& s, bool flat) {
    return (s.p1 - s.p0).length(flat);
}

// Segments whose control polygon is longer than this are measured in units
// of their own size (relativeArcLength): the absolute straightness test
// never passes on pieces of a segment with handles at 1e28, and even at 1e7
// it takes a hundred thousand halvings. Segments up to this size, far more
// than an airport or a map sheet holds, are measured as they always were.
constexpr double kOrdinarySize = 1e6;

// The chord sum of halvings of `s` down to straight pieces.
double lengthBelow(const BezierSegment& s, bool flat, int depth) {
    if (depth >= BezierSegment::maxSubdivisionDepth || s.isStraight())
        return chordLength(s, flat);
    BezierSegment left, right;
    s.splitCurve(0.5, left, right);
    return lengthBelow(right, flat, depth + 1) + lengthBelow(left, flat, depth + 1);
}

// The projection's walk along the curve; see BezierSegment::projectPoint.
struct FootSearch {
    const Point3d& p;
    double distance = -1.0;
    double lengthToFoot = 0.0;

    bool search(const BezierSegment& s, int depth) {
        if (depth >= BezierSegment::maxSubdivisionDepth || s.isStraight()) {
            double d = 0.0;
            Point3d foot;
            if (!projectOntoSegment(p, s.p0, s.p1, d, foot))
                return false;
            distance = d;
            lengthToFoot = (foot - s.p0).length();
            return true;
        }
        BezierSegment left, right;
        s.splitCurve(0.5, left, right);
        if (search(left, depth + 1))
            return true;
        if (!search(right, depth + 1))
            return false;
        lengthToFoot += lengthBelow(left, false, depth + 1);
        return true;
    }
};

}  // namespace

BezierSegment::BezierSegment(const Knot& a, const Knot& b)
    : p0(a.point), c0(a.outVec), c1(b.inVec), p1(b.point) {}

Point3d BezierSegment::pointAt(double t) const {
    if (!isNearEnd(t, Tolerance::kSameParameter) && isStraight())
        return lerp(p0, p1, t);
    return curvePointAt(t);
}

Point3d BezierSegment::curvePointAt(double t) const {
    if (isNearZero(t, Tolerance::kSameParameter))
        return p0;
    if (isNearOne(t, Tolerance::kSameParameter))
        return p1;
    const double u = 1.0 - t;
    return p0 * (u * u * u) + c0 * (3.0 * t * u * u) + c1 * (3.0 * t * t * u) + p1 * (t * t * t);
}

void BezierSegment::splitCurve(double t, BezierSegment& left, BezierSegment& right) const {
    left.p0 = p0;
    right.p1 = p1;
    left.c0 = lerp(p0, c0, t);
    right.c1 = lerp(c1, p1, t);
    const Point3d q = lerp(c0, c1, t);
    left.c1 = lerp(left.c0, q, t);
    right.c0 = lerp(q, right.c1, t);
    // The split point is the snapped curve point, so splitting at an end
    // reproduces that end exactly.
    left.p1 = right.p0 = curvePointAt(t);
}

bool BezierSegment::isStraight() const {
    const Point3d h0 = c0 - p0;
    const Point3d h1 = c1 - p1;
    const Point3d d = p1 - p0;
    if (h0.length() < Tolerance::kShortHandle && h1.length() < Tolerance::kShortHandle)
        return true;
    if (d.length() < kShort)
        return true;
    return h0.cross(d).length() < kShort && h1.cross(d).length() < kShort;
}

double BezierSegment::length(bool flat) const {
    if (!isFinite(*this))
        return chordLength(*this, flat);
    // Its chord, as the halving below would measure it, without the tests.
    if (hasHandlesOnEnds() && (p1 - p0).length() <= kOrdinarySize)
        return chordLength(*this, flat);
    const double polygon = (c0 - p0).length() + (c1 - c0).length() + (p1 - c1).length();
    if (polygon > kOrdinarySize)
        return relativeArcLength(*this, flat);
    return lengthBelow(*this, flat, 0);
}

double BezierSegment::lengthTo(double t) const {
    if (std::fabs(t) < Tolerance::kSameParameter)
        return 0.0;
    if (std::fabs(1.0 - t) < Tolerance::kSameParameter)
        return length();
    if (isStraight())
        return (p1 - p0).length() * t;
    BezierSegment left, right;
    split(t, left, right);
    return left.length();
}

double BezierSegment::lengthByChords(int n) const {
    double sum = 0.0;
    Point3d previous = p0;
    for (int i = 1; i <= n; ++i) {
        const Point3d next = pointAt(static_cast<double>(i) / n);
        sum += (next - previous).length();
        previous = next;
    }
    return sum;
}

double BezierSegment::parameterAtLength(double s, double tolerance) const {
    if (!(s >= tolerance))
        return 0.0;
    const double chord = (p1 - p0).length();
    if (chord == 0.0)
        return 0.0;
    double t = 0.0;
    if (isStraight()) {
        t = s / chord;
    } else if (s > length()) {
        return 1.0;
    } else {
        t = 0.5;
        double step = 0.25;
        double direction = 1.0;
        double f = lengthTo(t);
        for (int i = 0; i < kMaxSearchSteps && step >= tolerance; ++i) {
            if (f > s && direction > 0.0) {
                direction = -1.0;
                step *= 0.5;
            } else if (f <= s && direction < 0.0) {
                direction = 1.0;
                step *= 0.5;
            }
            t += direction * step;
            f = lengthTo(t);
        }
    }
    if (!(t > 0.0))
        return 0.0;
    return t > 1.0 ? 1.0 : t;
}

double BezierSegment::projectPoint(const Point3d& p, double& distance, Matrix3d* frame) const {
    FootSearch walk{p};
    if (isFinite(p) && isFinite(*this) && walk.search(*this, 0)) {
        double t = walk.lengthToFoot / length();
        if (!(t > 0.0))
            t = 0.0;
        clampToOne(t);
        distance = walk.distance;
        if (frame)
            frameAt(t, *frame);
        return t;
    }
    const double toStart = (p - p0).length();
    const double toEnd = (p - p1).length();
    const bool nearStart = toStart < toEnd;
    distance = nearStart ? toStart : toEnd;
    return nearStart ? 0.0 : 1.0;
}

void BezierSegment::tangentRay(double t, Ray3d& ray) const {
    if (isStraight()) {
        ray = Ray3d(lerp(p0, p1, t), (p1 - p0).normalized());
    } else if (std::fabs(t) < Tolerance::kSameParameter) {
        ray = Ray3d(p0, (c0 - p0).normalized());
    } else if (std::fabs(1.0 - t) < Tolerance::kSameParameter) {
        ray = Ray3d(p1, (c1 - p1).normalized());
    } else {
        BezierSegment left, right;
        split(t, left, right);
        ray = Ray3d(right.p0, (right.c0 - right.p0).normalized());
    }
}

void BezierSegment::frameWithEndTangents(double t, const Point3d& startTangent,
                                         const Point3d& endTangent, Matrix3d& frame) const {
    BezierSegment left, right;
    split(t, left, right);
    const Point3d s = left.p1;
    Point3d up = frame.Row2;
    Point3d x;
    if (isStraight()) {
        x = (p1 - p0).normalized();
    } else if (std::fabs(t) < Tolerance::kSameParameter) {
        x = startTangent.normalized();
    } else if (std::fabs(1.0 - t) < Tolerance::kSameParameter) {
        x = endTangent.normalized();
    } else {
        x = (right.c0 - s).normalized();
        up = (left.p0 - s).cross(right.p1 - s).normalized();
    }
    const Point3d y = up.cross(x).normalized();
    frame.Row0 = x;
    frame.Row1 = y;
    frame.Row2 = x.cross(y).normalized();
    frame.Row3 = s;
}

Point3d BezierSegment::inVecAt(double t) const {
    BezierSegment left, right;
    split(t, left, right);
    return left.c1;
}

Point3d BezierSegment::startDirectionPoint(double distance) const {
    return pointTowards(p0, c0, distance);
}

Point3d BezierSegment::endDirectionPoint(double distance) const {
    return pointTowards(p1, c1, distance);
}

void BezierSegment::transform(const Matrix3d& m) {
    p0 = p0 * m;
    c0 = c0 * m;
    c1 = c1 * m;
    p1 = p1 * m;
}

bool BezierSegment::midpointAtEnd() const {
    BezierSegment left, right;
    split(0.5, left, right);
    return (left.p1 - p0).length() < kShort || (left.p1 - p1).length() < kShort;
}

void BezierSegment::flatten(QVector<Point3d>& points, double angle) const {
    if (points.isEmpty())
        points.append(p0);
    appendHalvedPieceEnds(*this, points,
                          [angle](const BezierSegment& s) { return s.isCurved(angle); });
}

BezierSegment BezierSegment::merge(const BezierSegment& first, const BezierSegment& second,
                                   double tolerance) {
    Point3d start = first.c0 - first.p0;
    if (start.length() < tolerance)
        start = first.p1 - first.p0;
    Point3d end = second.c1 - second.p1;
    if (end.length() < tolerance)
        end = second.p0 - second.p1;
    // Each handle is its part's share of the total length times the total,
    // i.e. the part's own length; taken directly so that two zero-length
    // parts give handles on the ends rather than NaN.
    const Point3d p0 = first.p0;
    const Point3d p1 = second.p1;
    return {p0, p0 + start.normalized() * (first.length() * kMergeHandle),
            p1 + end.normalized() * (second.length() * kMergeHandle), p1};
}
