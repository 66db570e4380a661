// The first builds' crossings of a flattened segment: with another segment
// (every hit is kept, except along one curve run twice) and with a plane.
#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/polyline_crossings.h"
#include "geometry/math/matrix3d.h"
#include "geometry/math/ray3d.h"

namespace {
// Two segments whose control points agree within `tolerance`, in the same
// order or reversed, trace one curve: their flattenings lie on each other,
// and the chords of one meet the chords of the other at every corner. Such
// a pair crosses only at its ends, as two records; false for any other
// pair.
bool addEndsOfOneCurve(const BezierSegment& a, const QVector<Point3d>& p, const BezierSegment& b,
                       const QVector<Point3d>& q, IntersectionList& list, double tolerance) {
    const auto same = [tolerance](const Point3d& u, const Point3d& v) {
        return u.equalsWithin(v, tolerance);
    };
    const bool along = same(a.p0, b.p0) && same(a.c0, b.c0) && same(a.c1, b.c1) && same(a.p1, b.p1);
    const bool against =
        same(a.p0, b.p1) && same(a.c0, b.c1) && same(a.c1, b.c0) && same(a.p1, b.p0);
    if (!along && !against)
        return false;
    const double lengthA = lengthsAlong(p).last();
    const double lengthB = lengthsAlong(q).last();
    const double startB = along ? 0.0 : 1.0;
    list.append(Intersection(0.0, startB, a.p0, 0.0, startB * lengthB));
    list.append(Intersection(1.0, 1.0 - startB, a.p1, lengthA, (1.0 - startB) * lengthB));
    return true;
}
}  // namespace

bool BezierSegment::intersectPolylines(const BezierSegment& other, IntersectionList& list,
                                       double angle, double tolerance) const {
    QVector<Point3d> p, q;
    flatten(p, usableAngleStep(angle));
    other.flatten(q, usableAngleStep(angle));
    if (addEndsOfOneCurve(*this, p, other, q, list, tolerance))
        return true;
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
