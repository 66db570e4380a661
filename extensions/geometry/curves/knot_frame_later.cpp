// The later builds' knot frame, oriented by a reference frame.
#include "geometry/curves/curve_tolerances.h"
#include "geometry/curves/knot.h"

namespace {
// The unit part of `v` perpendicular to the unit vector `x` (zero when `v`
// lies along it).
Point3d perpendicularTo(const Point3d& v, const Point3d& x) {
    return (v - x * v.dot(x)).normalized();
}
}  // namespace

Matrix3d Knot::frame(const Matrix3d& reference) const {
    Point3d x = outVec - point;
    if (x.length() < Tolerance::kShortHandle) {
        x = point - inVec;
        if (x.length() < Tolerance::kShortHandle)
            x = reference.Row0;
    }
    x = x.normalized();
    Point3d z = reference.Row2;
    Point3d y = z.cross(x).normalized();
    if (y == Point3d()) {
        // X along the reference's Z axis (or no Z axis) leaves no plane to
        // turn Y in; the reference's own Y (or X) axis gives one.
        y = perpendicularTo(reference.Row1, x);
        if (y == Point3d())
            y = perpendicularTo(reference.Row0, x);
        z = x.cross(y);
    }
    return Matrix3d(x, y, z, point);
}
