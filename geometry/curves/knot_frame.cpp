// The knot's frame from an up vector, and the transforms applied in a frame.
#include "geometry/curves/curve_tolerances.h"
#include "geometry/curves/knot.h"
#include "geometry/spline/spline_pair.h"

Matrix3d Knot::frame(const Point3d& up, bool outward) const {
    const Point3d handle = outward ? outVec - point : inVec - point;
    const Point3d x =
        handle.length() < Tolerance::kShortHandle ? Point3d(1.0, 0.0, 0.0) : handle.normalized();
    return Matrix3d(x, up.cross(x).normalized(), up, point);
}

void Knot::transformLocal(const Matrix3d& m) {
    if (type == Corner) {
        point = inVec = outVec = m.Row3;
        return;
    }
    transform(inverse(frame(Point3d(0.0, 0.0, 1.0), true)) * m);
}

void Knot::transformInFrame(const Matrix3d& p, const Matrix3d& q) {
    // The singular fill of a frame without an inverse would overwrite the
    // knot's positions with meaningless numbers.
    if (!isInvertible(q))
        return;
    transform(inverse(q) * p * q);
}
