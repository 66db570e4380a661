// PLine: an open polyline of Point3d with a flag word; no operation implies a
// closing segment.
#pragma once

#include <QVector>

#include "geometry/custom_flag.h"
#include "geometry/point3d.h"

class Matrix3d;

class PLine : public QVector<Point3d>, public CustomFlag {
  public:
    using QVector<Point3d>::QVector;
    PLine() = default;
    explicit PLine(const QVector<Point3d>& points) : QVector<Point3d>(points) {}

    // Per-axis minimum and maximum of `points`, each first mapped by `m` when
    // given. The first point sets both corners; no points leave them untouched.
    static void boundingBox(const QVector<Point3d>& points, Point3d& min, Point3d& max,
                            const Matrix3d* m = nullptr);
    // Every point replaced by p * m.
    void transform(const Matrix3d& m);
    // Same point count, and every point a of this line has some point q of
    // `other` with q * m within `tolerance` of a on each axis (strictly). A
    // point of `other` may serve several points of this line.
    bool matchesTransformed(const PLine& other, const Matrix3d& m, double tolerance) const;
    // As matchesTransformed with q scaled per axis by `s`.
    bool matchesScaled(const PLine& other, const Point3d& s, double tolerance) const;
    // Shifts the points cyclically n times: with `forward` the first point
    // moves to the end, otherwise the last point moves to the front.
    void rotate(int n, bool forward);
    // Whether p lies inside the polygon of the points in the XY plane, closed
    // from the last point back to the first (a repeated first point changes
    // nothing). Even-odd rule, half-open: points on a left or bottom edge
    // count as inside, on a right or top edge as outside. False when empty.
    bool contains(const Point3d& p) const;
    // Sum of the 3-D distances between consecutive points; 0 below two points.
    double length() const;
};
