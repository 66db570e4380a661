/*
 * Carries points and matrices between the host's floats and the library's doubles, row by row for
 * matrices; widening is exact, while narrowing rounds each component.
 */
#include "plugin/host_conversions.h"

Point3 toPoint3(const Point3d& p) {
    return Point3(p.x, p.y, p.z);
}

Point3d toPoint3d(const Point3& p) {
    return {p.x, p.y, p.z};
}

Matrix3d toMatrix3d(const Matrix3& m) {
    return {toPoint3d(m.GetRow(0)), toPoint3d(m.GetRow(1)), toPoint3d(m.GetRow(2)),
            toPoint3d(m.GetRow(3))};
}

Matrix3 toMatrix3(const Matrix3d& m) {
    Matrix3 r;
    r.SetIdentFlags(0);
    for (int i = 0; i < 4; ++i)
        r.SetRow(i, toPoint3(m.row(i)));
    return r;
}
