// The later builds' arc operations: fractions, parts, merging, orientation
// and knots on the arc.
#include <cmath>

#include "geometry/curves/arc3d.h"
#include "geometry/curves/knot.h"
#include "geometry/math/angles.h"

namespace {
// Two halves of a circle may sum to a rounding step past a full turn.
constexpr double kFullTurn = Angle::kTwoPi + 1e-12;
}  // namespace

Point3d Arc3d::pointAtFraction(double f, Point3d* tangent) const {
    return pointAt(f * sweep_, tangent);
}

Arc3d Arc3d::subArc(double a, double b) const {
    Arc3d part = *this;
    // A part running backwards would have a negative sweep, which no angle
    // test accepts.
    if (!(std::isfinite(a) && std::isfinite(b) && b >= a)) {
        part.invalidate();
        return part;
    }
    part.frame_.rotateZ(a * sweep_, true);
    part.sweep_ = (b - a) * sweep_;
    return part;
}

Arc3d Arc3d::merge(const Arc3d& other, double tolerance) const {
    Arc3d merged;
    if (!valid_ || !other.valid_)
        return merged;
    if (!((center() - other.center()).length() < tolerance &&
          std::fabs(radius_ - other.radius_) < tolerance))
        return merged;
    // Opposite normals would run the second arc back over the first, and
    // more than a full turn over itself.
    const double sweep = sweep_ + other.sweep_;
    if (frame_.Row2.dot(other.frame_.Row2) < 0.0 || !(sweep <= kFullTurn))
        return merged;
    const Arc3d* first = nullptr;
    const Arc3d* second = nullptr;
    if ((startPoint() - other.endPoint()).length() < tolerance) {
        first = &other;
        second = this;
    } else if ((endPoint() - other.startPoint()).length() < tolerance) {
        first = this;
        second = &other;
    } else {
        return merged;
    }
    merged = *first;
    merged.sweep_ = sweep;
    merged.middle_ = first->end_;
    merged.end_ = second->end_;
    return merged;
}

void Arc3d::alignNormal(const Matrix3d& reference) {
    if (!valid_ || !(frame_.Row2.dot(reference.Row2) < 0.0))
        return;
    // Row0 and the centre stay, so the start point does; running the other
    // way round, the old end lies at 2*pi - sweep.
    frame_.Row2 = -frame_.Row2;
    frame_.Row1 = frame_.Row2.cross(frame_.Row0);
    sweep_ = Angle::kTwoPi - sweep_;
}

std::unique_ptr<Knot> Arc3d::knotAt(double f, double handle) const {
    Point3d tangent;
    const Point3d point = pointAtFraction(f, &tangent);
    return std::make_unique<Knot>(point, point - tangent * handle, point + tangent * handle,
                                  static_cast<int>(Knot::Aligned));
}
