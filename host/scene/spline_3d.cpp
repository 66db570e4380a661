/*
 * Edits a Bezier spline's knots and derives its points, winding and length from them. Segment i
 * runs from knot i to the next one, modulo the knot count, so a closed spline's last segment
 * returns to knot 0. Handles are stored as positions, not offsets, and serve directly as the inner
 * control points. Adding or deleting a knot leaves the neighbours' handles alone; ComputeBezPoints
 * has to run afterwards for automatic knots to follow.
 */
#include "host/scene/spline_3d.h"

#include <algorithm>
#include <cmath>
#include <stdexcept>

void Spline3D::AddKnot(const SplineKnot& knot, int where) {
    // With 3 knots, -1, 3 and 9 all append.
    if (where < 0 || where > KnotCount())
        where = KnotCount();
    knots_.insert(knots_.begin() + where, knot);
}

void Spline3D::DeleteKnot(int i) {
    // Called only for its range check, since erasing outside the vector is undefined.
    GetKnot(i);
    knots_.erase(knots_.begin() + i);
}

const SplineKnot& Spline3D::GetKnot(int i) const {
    if (i < 0 || i >= KnotCount())
        throw std::out_of_range("spline knot index out of range");
    return knots_[static_cast<size_t>(i)];
}

SplineKnot& Spline3D::knot(int i) {
    return const_cast<SplineKnot&>(GetKnot(i));
}

int Spline3D::Segments() const {
    if (KnotCount() == 0)
        return 0;
    // A closed spline with one knot has one segment, from that knot to itself.
    return Closed() ? KnotCount() : KnotCount() - 1;
}

Point3 Spline3D::InterpBezier3D(int segment, float u) const {
    // On a spline without knots this throws before the remainder below could divide by zero.
    const SplineKnot& a = GetKnot(segment);
    const SplineKnot& b = GetKnot((segment + 1) % KnotCount());
    const float v = 1.0f - u;
    // At u = 0.5 the four control points weigh 1/8, 3/8, 3/8 and 1/8.
    return a.point * (v * v * v) + a.outVec * (3.0f * v * v * u) + b.inVec * (3.0f * v * u * u) +
           b.point * (u * u * u);
}

bool Spline3D::IsStraightSegment(int segment) const {
    const SplineKnot& a = GetKnot(segment);
    const SplineKnot& b = GetKnot((segment + 1) % KnotCount());
    // The comparison is exact: handles that lie on the line between the knots but off their points
    // count as curved.
    return a.outVec == a.point && b.inVec == b.point;
}

bool Spline3D::IsClockWise() const {
    // Enough points per segment that a curved segment's bulge counts.
    constexpr int kStepsPerSegment = 8;
    std::vector<Point3> outline;
    for (int k = 0; k < KnotCount(); ++k) {
        outline.push_back(GetKnotPoint(k));
        // An open spline's last knot starts no segment, but its point still belongs to the
        // outline.
        if (k >= Segments())
            continue;
        for (int s = 1; s < kStepsPerSegment; ++s)
            outline.push_back(InterpBezier3D(k, static_cast<float>(s) / kStepsPerSegment));
    }
    double twiceArea = 0.0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Point3& a = outline[i];
        const Point3& b = outline[(i + 1) % outline.size()];
        // Shoelace sum over x and y, with the last point joined to the first even on an open
        // spline. The anticlockwise unit square gives +2; an empty outline gives 0 and so is not
        // clockwise.
        twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twiceArea < 0.0;
}

void Spline3D::Reverse() {
    std::reverse(knots_.begin(), knots_.end());
    // Travelling the other way, the handle that led into a knot now leads out of it.
    for (SplineKnot& k : knots_)
        std::swap(k.inVec, k.outVec);
}

void Spline3D::ComputeBezPoints() {
    const int n = KnotCount();
    for (int k = 0; k < n; ++k) {
        SplineKnot& current = knots_[static_cast<size_t>(k)];
        if (current.ktype == KTYPE_CORNER) {
            current.inVec = current.outVec = current.point;
            continue;
        }
        // Knots of the remaining types keep the handles they were given.
        if (current.ktype != KTYPE_AUTO)
            continue;
        const bool hasPrevious = Closed() || k > 0;
        const bool hasNext = Closed() || k + 1 < n;
        // At an open end the knot stands in for its missing neighbour, so the handle on that side
        // has length 0 and the other aims straight at the one neighbour.
        const Point3 previous = hasPrevious ? GetKnotPoint((k + n - 1) % n) : current.point;
        const Point3 next = hasNext ? GetKnotPoint((k + 1) % n) : current.point;
        const Point3 direction = Normalize(next - previous);
        // Each handle is a third of the distance to its own neighbour: for knots at x = 0, 3 and
        // 9, the middle one gets handles at 2 and 5.
        current.inVec = current.point - direction * ((current.point - previous).Length() / 3.0f);
        current.outVec = current.point + direction * ((next - current.point).Length() / 3.0f);
    }
}

namespace {

// The speed |B'(u)| of a cubic Bezier with control points c[0..3].
double bezierSpeed(const Point3 c[4], double u) {
    const double v = 1.0 - u;
    const double a = 3.0 * v * v, b = 6.0 * v * u, d = 3.0 * u * u;
    double sum = 0.0;
    for (int k = 0; k < 3; ++k) {
        // Widening to double before subtracting keeps float rounding out of the differences.
        const double derivative = a * (static_cast<double>(c[1][k]) - c[0][k]) +
                                  b * (static_cast<double>(c[2][k]) - c[1][k]) +
                                  d * (static_cast<double>(c[3][k]) - c[2][k]);
        sum += derivative * derivative;
    }
    return std::sqrt(sum);
}

// Five-point Gauss-Legendre rule over [from, to]: exact for the speed of a
// straight segment (a quadratic) and close for smooth curves.
double gaussLegendre(const Point3 c[4], double from, double to) {
    static const double nodes[5] = {0.0, -0.5384693101056831, 0.5384693101056831,
                                    -0.9061798459386640, 0.9061798459386640};
    static const double weights[5] = {0.5688888888888889, 0.4786286704993665, 0.4786286704993665,
                                      0.2369268850561891, 0.2369268850561891};
    // The nodes are given for [-1, 1]; half and middle map them onto [from, to].
    const double half = 0.5 * (to - from), middle = 0.5 * (to + from);
    double sum = 0.0;
    for (int i = 0; i < 5; ++i)
        sum += weights[i] * bezierSpeed(c, middle + half * nodes[i]);
    return sum * half;
}

// Halves the interval until the halves agree with the whole within
// `tolerance`; a cusp, where the speed has a kink, is taken in by narrowing
// down on it.
double adaptiveLength(const Point3 c[4], double from, double to, double whole, double tolerance,
                      int depth) {
    const double middle = 0.5 * (from + to);
    const double left = gaussLegendre(c, from, middle), right = gaussLegendre(c, middle, to);
    // The depth limit ends the recursion where the tolerance cannot be met.
    if (depth == 0 || std::fabs(left + right - whole) <= tolerance)
        return left + right;
    // Each half's estimate becomes the whole of the next level, so it is not computed again.
    return adaptiveLength(c, from, middle, left, tolerance, depth - 1) +
           adaptiveLength(c, middle, to, right, tolerance, depth - 1);
}

}  // namespace

float Spline3D::SplineLength() const {
    constexpr int kMaxDepth = 20;
    double length = 0.0;
    for (int s = 0; s < Segments(); ++s) {
        const SplineKnot& a = GetKnot(s);
        const SplineKnot& b = GetKnot((s + 1) % KnotCount());
        const Point3 c[4] = {a.point, a.outVec, b.inVec, b.point};
        // The control polygon is never shorter than the curve, so its length sets the scale of the
        // tolerance. If all four points coincide, the tolerance is 0, but the estimates are 0 too
        // and the recursion stops at once.
        double polygon = 0.0;
        for (int i = 0; i < 3; ++i) {
            double squared = 0.0;
            for (int k = 0; k < 3; ++k) {
                const double d = static_cast<double>(c[i + 1][k]) - c[i][k];
                squared += d * d;
            }
            polygon += std::sqrt(squared);
        }
        const double whole = gaussLegendre(c, 0.0, 1.0);
        // Not finite: no halving brings it closer.
        if (!std::isfinite(whole) || !std::isfinite(polygon)) {
            // Adding both carries an infinity or NaN from either one into the result.
            length += whole + polygon;
            continue;
        }
        length += adaptiveLength(c, 0.0, 1.0, whole, 1e-10 * polygon, kMaxDepth);
    }
    return static_cast<float>(length);
}

void Spline3D::Transform(const Matrix3& tm) {
    for (SplineKnot& k : knots_) {
        // Point and handles are all positions, so the same matrix applies to each.
        k.point = k.point * tm;
        k.inVec = k.inVec * tm;
        k.outVec = k.outVec * tm;
    }
}
