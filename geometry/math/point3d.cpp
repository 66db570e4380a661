#include "geometry/math/point3d.h"

#include <algorithm>
#include <cmath>

#include "geometry/math/angles.h"

namespace {
// Points whose every axis differs by less than this are equal: 1e-6 as the
// single-precision constant that coincident-point tests have always used.
constexpr double kFloatSamePoint = static_cast<double>(1e-6f);
}  // namespace

Point3d& Point3d::operator+=(const Point3d& p) {
    return *this = *this + p;
}

Point3d& Point3d::operator/=(double f) {
    return *this = *this / f;
}

Point3d& Point3d::normalize() {
    return *this = normalized();
}

bool Point3d::operator==(const Point3d& p) const {
    return std::fabs(x - p.x) < kFloatSamePoint && std::fabs(y - p.y) < kFloatSamePoint &&
           std::fabs(z - p.z) < kFloatSamePoint;
}

double Point3d::headingAngle() const {
    const Point3d u = normalized();
    const double angle = std::acos(u.y);
    return u.x < 0.0 ? Angle::kTwoPi - angle : angle;
}

void extendBox(const Point3d& p, Point3d& min, Point3d& max) {
    for (int i = 0; i < 3; ++i) {
        min[i] = std::min(p[i], min[i]);
        max[i] = std::max(p[i], max[i]);
    }
}
