// The oriented box each generation computes.
#include "geometry/oriented_box.h"

Matrix3d minBoundingBox(const QVector<Point3d>& points, Point3d& min, Point3d& max) {
    return first::minBoundingBox(points, min, max);
}
