#include "host/scene/spline_3d.h"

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
