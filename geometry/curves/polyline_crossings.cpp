/*
 * Crosses two polylines chord by chord and places each hit by its arc length, using running length
 * tables built once per polyline. With fewer than two points on either side no chord is tested, so
 * last() is not reached on an empty table.
 */
#include "geometry/curves/polyline_crossings.h"

#include "geometry/curves/segment_geometry.h"

QVector<double> lengthsAlong(const QVector<Point3d>& points) {
    QVector<double> lengths(points.size(), 0.0);
    for (int i = 1; i < points.size(); ++i)
        lengths[i] = lengths[i - 1] + (points[i] - points[i - 1]).length();
    return lengths;
}

double usableAngleStep(double angle) {
    // A NaN angle fails the comparison too and gets the default.
    return angle > 0.0 ? angle : kIntersectionAngleStep;
}

void crossPolylines(const QVector<Point3d>& p, const QVector<Point3d>& q, double tolerance,
                    const std::function<void(const Intersection&)>& onHit) {
    const QVector<double> alongP = lengthsAlong(p);
    const QVector<double> alongQ = lengthsAlong(q);
    for (int i = 0; i + 1 < p.size(); ++i) {
        for (int k = 0; k + 1 < q.size(); ++k) {
            Point3d hit;
            double ta = 0.0, tb = 0.0;
            // Both ends of a chord count, so a crossing at an inner vertex can be reported for
            // both chords sharing it.
            if (!intersectLines(p[i], p[i + 1], q[k], q[k + 1], hit, ta, tb, true, true, tolerance))
                continue;
            // A hit 2 into a chord that starts at length 3 has length 5, and t1 is 0.5 on a
            // polyline of length 10.
            const double length1 = alongP[i] + (hit - p[i]).length();
            const double length2 = alongQ[k] + (hit - q[k]).length();
            onHit(Intersection(length1 / alongP.last(), length2 / alongQ.last(), hit, length1,
                               length2));
        }
    }
}
