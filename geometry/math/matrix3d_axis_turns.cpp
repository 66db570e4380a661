// The first builds' turns about the coordinate axes: matrices of sines and
// cosines put in front of or behind the matrix, axes turned as they stand.
#include <cmath>

#include "geometry/math/matrix3d.h"

namespace {
void applyRotation(Matrix3d& m, const Matrix3d& r, bool local) {
    m = local ? r * m : m * r;
}
}  // namespace

void Matrix3d::rotateX(double angle, bool local) {
    const double c = std::cos(angle), s = std::sin(angle);
    applyRotation(*this, Matrix3d({1.0, 0.0, 0.0}, {0.0, c, s}, {0.0, -s, c}, {}), local);
}

void Matrix3d::rotateY(double angle, bool local) {
    const double c = std::cos(angle), s = std::sin(angle);
    applyRotation(*this, Matrix3d({c, 0.0, -s}, {0.0, 1.0, 0.0}, {s, 0.0, c}, {}), local);
}

void Matrix3d::rotateZ(double angle, bool local) {
    const double c = std::cos(angle), s = std::sin(angle);
    applyRotation(*this, Matrix3d({c, s, 0.0}, {-s, c, 0.0}, {0.0, 0.0, 1.0}, {}), local);
}
