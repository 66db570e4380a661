// The oriented bounding box of a point set: a frame from the principal axes of
// the points' covariance, and the box's corners in that frame.
#pragma once

#include <QVector>

#include "geometry/matrix3d.h"
#include "geometry/point3d.h"

namespace first {
// The first builds' box: the frame's origin is the centre of the points'
// world-axis box, its axes the covariance eigenvectors (about that centre)
// turned a quarter turn clockwise about world Z; right-handed, unsorted axes.
// min and max are the box corners in the frame: the world box is
// { q * frame : min <= q <= max }. No points: the identity, min and max untouched.
Matrix3d minBoundingBox(const QVector<Point3d>& points, Point3d& min, Point3d& max);
}  // namespace first

// The oriented box of this build's generation (see first::minBoundingBox).
Matrix3d minBoundingBox(const QVector<Point3d>& points, Point3d& min, Point3d& max);
// minBoundingBox; with `toLocal` the points are then moved in place into the
// returned frame's coordinates (multiplied by its inverse).
Matrix3d minBoundingBoxLocal(QVector<Point3d>& points, Point3d& min, Point3d& max, bool toLocal);
