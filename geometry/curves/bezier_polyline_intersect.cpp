// The first builds' crossings of a flattened segment: with another segment
// (every hit is kept) and with a plane.
#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/polyline_crossings.h"
#include "geometry/math/matrix3d.h"
#include "geometry/math/ray3d.h"

bool BezierSegment::intersectPolylines(const BezierSegment& other, IntersectionList& list,
                                       double angle, double tolerance) const {
    QVector<Point3d> p, q;
    flatten(p, usableAngleStep(angle));
    other.flatten(q, usableAngleStep(angle));
    const int before = list.size();
    crossPolylines(p, q, tolerance, [&list](const Intersection& hit) { list.append(hit); });
    return list.size() > before;
}

bool BezierSegment::intersectPlane(const Ray3d& plane, IntersectionList& list, double angle) const {
    QVector<Point3d> points;
    flatten(points, usableAngleStep(angle));
    const QVector<double> along = lengthsAlong(points);
    Matrix3d frame;
    frame.setZAxis(plane.direction);
    frame.Row3 = plane.origin;
    for (int i = 0; i + 1 < points.size(); ++i) {
        Intersection hit;
        if (!frame.intersectLine(points[i], points[i + 1], hit))
            continue;
        if (!(hit.t1 >= 0.0 && hit.t1 <= 1.0 && hit.t2 >= 0.0 && hit.t2 <= 1.0))
            continue;
        hit.length1 = hit.t1 * (points[i + 1] - points[i]).length() + along[i];
        hit.t1 = hit.length1 / along.last();
        hit.t2 = 1.0 - hit.t1;
        hit.length2 = 0.0;
        list.append(hit);
    }
    return !list.isEmpty();
}
