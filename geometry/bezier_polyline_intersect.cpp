// The first builds' crossing of two flattened segments: every hit is kept.
#include "geometry/bezier_segment.h"
#include "geometry/polyline_crossings.h"

bool BezierSegment::intersectPolylines(const BezierSegment& other, IntersectionList& list,
                                       double angle, double tolerance) const {
    QVector<Point3d> p, q;
    flatten(p, usableAngleStep(angle));
    other.flatten(q, usableAngleStep(angle));
    const int before = list.size();
    crossPolylines(p, q, tolerance, [&list](const Intersection& hit) { list.append(hit); });
    return list.size() > before;
}
