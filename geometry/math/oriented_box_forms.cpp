// The oriented box of the first generation.
#include "geometry/math/oriented_box.h"

Matrix3d minBoundingBox(const QVector<Point3d>& points, Point3d& min, Point3d& max) {
    return first::minBoundingBox(points, min, max);
}
