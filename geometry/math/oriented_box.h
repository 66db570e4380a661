// The oriented bounding box of a point set: a frame from the principal axes of
// the points' covariance, and the box's corners in that frame.
#pragma once

#include <QVector>

#include "geometry/math/matrix3d.h"
#include "geometry/math/point3d.h"

// Adds the outer product d d^T of a point's offset from the centre to the
// covariance sums of a box's point set.
void addToCovariance(double covariance[3][3], const Point3d& d);

namespace first {
// The first builds' box: the frame's origin is the centre of the points'
// world-axis box, its axes the covariance eigenvectors (about that centre)
// turned a quarter turn clockwise about world Z; right-handed, unsorted axes.
// min and max are the box corners in the frame: the world box is
// { q * frame : min <= q <= max }. No points: the identity, min and max untouched.
Matrix3d minBoundingBox(const QVector<Point3d>& points, Point3d& min, Point3d& max);
}  // namespace first

namespace later {
// The later builds' box by principal axes. Points with a coordinate that is
// not finite are left out of everything; the rest are welded (closer than
// 1e-10 in the XY plane) and the frame's origin is the mean of the welded
// points. Of the covariance eigenvectors (about that mean), X is the one of
// the largest eigenvalue and Z of the smallest, ties going to the lower
// eigenvector index; when all three are equal X is eigenvector 0 and Z
// eigenvector 2. Y = Z x X, so the frame is right-handed. min and max are the
// corners of the finite points in the frame, as in first::minBoundingBox.
// No finite point: the identity, min and max untouched.
Matrix3d minBoundingBox(const QVector<Point3d>& points, Point3d& min, Point3d& max);
}  // namespace later

// The oriented box of this build's generation (see first:: and later::minBoundingBox).
Matrix3d minBoundingBox(const QVector<Point3d>& points, Point3d& min, Point3d& max);
// minBoundingBox; with `toLocal` the points are then moved in place into the
// returned frame's coordinates (multiplied by its inverse).
Matrix3d minBoundingBoxLocal(QVector<Point3d>& points, Point3d& min, Point3d& max, bool toLocal);
