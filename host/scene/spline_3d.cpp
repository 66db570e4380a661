#include "host/scene/spline_3d.h"

#include <algorithm>
#include <stdexcept>

void Spline3D::AddKnot(const SplineKnot& knot, int where) {
    if (where < 0 || where > KnotCount())
        where = KnotCount();
    knots_.insert(knots_.begin() + where, knot);
}

void Spline3D::DeleteKnot(int i) {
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
    return closed_ ? KnotCount() : KnotCount() - 1;
}

Point3 Spline3D::InterpBezier3D(int segment, float u) const {
    const SplineKnot& a = GetKnot(segment);
    const SplineKnot& b = GetKnot((segment + 1) % KnotCount());
    const float v = 1.0f - u;
    return a.point * (v * v * v) + a.outVec * (3.0f * v * v * u) + b.inVec * (3.0f * v * u * u) +
           b.point * (u * u * u);
}

bool Spline3D::IsStraightSegment(int segment) const {
    const SplineKnot& a = GetKnot(segment);
    const SplineKnot& b = GetKnot((segment + 1) % KnotCount());
    return a.outVec == a.point && b.inVec == b.point;
}

bool Spline3D::IsClockWise() const {
    // Enough points per segment that a curved segment's bulge counts.
    constexpr int kStepsPerSegment = 8;
    std::vector<Point3> outline;
    for (int k = 0; k < KnotCount(); ++k) {
        outline.push_back(GetKnotPoint(k));
        if (k >= Segments())
            continue;
        for (int s = 1; s < kStepsPerSegment; ++s)
            outline.push_back(InterpBezier3D(k, static_cast<float>(s) / kStepsPerSegment));
    }
    double twiceArea = 0.0;
    for (size_t i = 0; i < outline.size(); ++i) {
        const Point3& a = outline[i];
        const Point3& b = outline[(i + 1) % outline.size()];
        twiceArea += static_cast<double>(a.x) * b.y - static_cast<double>(b.x) * a.y;
    }
    return twiceArea < 0.0;
}

void Spline3D::Reverse() {
    std::reverse(knots_.begin(), knots_.end());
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
        if (current.ktype != KTYPE_AUTO)
            continue;
        const bool hasPrevious = closed_ || k > 0;
        const bool hasNext = closed_ || k + 1 < n;
        const Point3 previous = hasPrevious ? GetKnotPoint((k + n - 1) % n) : current.point;
        const Point3 next = hasNext ? GetKnotPoint((k + 1) % n) : current.point;
        const Point3 direction = Normalize(next - previous);
        current.inVec = current.point - direction * ((current.point - previous).Length() / 3.0f);
        current.outVec = current.point + direction * ((next - current.point).Length() / 3.0f);
    }
}
