// PLine: an open polyline of Point3d with a flag word; no operation implies a
// closing segment.
#pragma once

#include <QVector>

#include "geometry/math/custom_flag.h"
#include "geometry/math/point3d.h"

class Matrix3d;
class Spline;

class PLine : public QVector<Point3d>, public CustomFlag {
  public:
    // Per point, the index of the spline knot it was made from; empty until
    // filled. Copies keep it.
    QVector<int> sourceIndex;

    using QVector<Point3d>::QVector;
    PLine() = default;
    explicit PLine(const QVector<Point3d>& points) : QVector<Point3d>(points) {}

    // ---- the third and fourth generations only ----

    // One point per knot of the spline, in order, each knot point taken
    // through the spline's Transform; sourceIndex 0 ... n - 1.
    explicit PLine(const Spline& spline);
    // sourceIndex becomes 0 ... n - 1; nothing for no points.
    void fillSourceIndex();
    // Mean of the points; (0, 0, 0) for none.
    Point3d centroid() const;
    // The smallest plan distance from p to the polyline among the segments
    // whose foot of p (classifyPointSegment in the plan with `tolerance`)
    // lies at an end or between them; segments shorter than the tolerance
    // and feet before or beyond a segment are passed over. The distance is
    // taken to the segment point a + t (b - a) of the foot's parameter t,
    // and `parameter` becomes that point's length along the polyline (3-D)
    // over the total length (0 for a total of 0). No segment accepted: 1e7,
    // with `parameter` -1.
    double nearestParameter(const Point3d& p, double& parameter, double tolerance) const;
    // The first segment, in order, whose foot of p is accepted as above and
    // whose segment point a + t (b - a) lies closer than `tolerance` to p in
    // 3-D: `parameter` becomes that point's length along the polyline over
    // the total length (0 for a total of 0) and the result is true. False,
    // with `parameter` untouched, when no segment holds p.
    bool parameterOf(const Point3d& p, double& parameter, double tolerance) const;
    // A new polyline (flags 0, no sourceIndex) whose every corner moved along
    // the bisector of its two edge directions a and b by distance /
    // sin(angle(a, b) / 2): into the corner for a positive distance. Points
    // where a and b are opposite stay put: straight runs, and the two ends of
    // an open polyline, whose missing edge is taken as the extension of the
    // other.
    PLine offset(double distance, bool closed) const;

    // ---- every generation ----

    // Per-axis minimum and maximum of `points`, each first mapped by `m` when
    // given. The first point sets both corners; no points leave them untouched.
    static void boundingBox(const QVector<Point3d>& points, Point3d& min, Point3d& max,
                            const Matrix3d* m = nullptr);
    // Every point replaced by p * m.
    void transform(const Matrix3d& m);
    // Same point count, and every point a of this line has some point q of
    // `other` with q * m closer than `tolerance` to a: on each axis in the
    // first and second generations, by 3-D distance in the third and fourth.
    // A point of `other` may serve several points of this line.
    bool matchesTransformed(const PLine& other, const Matrix3d& m, double tolerance) const;
    // As matchesTransformed with q scaled per axis by `s`.
    bool matchesScaled(const PLine& other, const Point3d& s, double tolerance) const;
    // Shifts the points cyclically n times: with `forward` the first point
    // moves to the end, otherwise the last point moves to the front. A
    // sourceIndex of one entry per point moves along.
    void rotate(int n, bool forward);
    // Whether p lies inside the polygon of the points in the XY plane, closed
    // from the last point back to the first (a repeated first point changes
    // nothing). Even-odd rule, half-open: points on a left or bottom edge
    // count as inside, on a right or top edge as outside. False when empty.
    bool contains(const Point3d& p) const;
    // Sum of the 3-D distances between consecutive points; 0 below two points.
    double length() const;
};
