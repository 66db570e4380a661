// The later builds' crossings of a flattened segment: with another segment,
// ends first, and with a plane.
#include "extensions/geometry/math/quat3d.h"
#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/polyline_crossings.h"
#include "geometry/math/matrix3d.h"
#include "geometry/math/ray3d.h"
#include "geometry/shape/pline.h"

namespace {
// The first end of `b` (then of `a`) lying on the other flattening, as its
// one record; false when none does.
bool addEndOnOther(const BezierSegment& a, const PLine& lineA, const BezierSegment& b,
                   const PLine& lineB, IntersectionList& list, double tolerance) {
    const double lengthA = lineA.length();
    const double lengthB = lineB.length();
    double e = 0.0;
    if (lineA.parameterOf(b.p0, e, tolerance))
        list.append(Intersection(e, 0.0, b.p0, e * lengthA, 0.0));
    else if (lineA.parameterOf(b.p1, e, tolerance))
        list.append(Intersection(e, 1.0, b.p1, e * lengthA, lengthB));
    else if (lineB.parameterOf(a.p0, e, tolerance))
        list.append(Intersection(0.0, e, a.p0, 0.0, e * lengthB));
    else if (lineB.parameterOf(a.p1, e, tolerance))
        list.append(Intersection(1.0, e, a.p1, lengthA, e * lengthB));
    else
        return false;
    return true;
}
}  // namespace

bool BezierSegment::intersectPolylines(const BezierSegment& other, IntersectionList& list,
                                       double angle, double tolerance) const {
    PLine lineA, lineB;
    appendToPLine(lineA, angle);
    other.appendToPLine(lineB, angle);
    if (addEndOnOther(*this, lineA, other, lineB, list, tolerance))
        return true;
    const int before = list.size();
    crossPolylines(lineA, lineB, tolerance, [&list](const Intersection& hit) { list.append(hit); });
    return list.size() > before;
}

bool BezierSegment::intersectPlane(const Ray3d& plane, IntersectionList& list, double angle) const {
    PLine line;
    appendToPLine(line, angle);
    const QVector<double> along = lengthsAlong(line);
    // Parameters by length need a length to divide by.
    if (!(along.last() > 0.0))
        return false;
    Matrix3d frame;
    frame.rotate(Quat3d::between({0.0, 0.0, 1.0}, plane.direction), true);
    frame.Row3 = plane.origin;
    const int before = list.size();
    for (int i = 0; i + 1 < line.size(); ++i) {
        Intersection hit;
        if (!frame.intersectLine(line[i], line[i + 1], hit) || !hit.isInside())
            continue;
        hit.length1 = along[i] + hit.t1 * (line[i + 1] - line[i]).length();
        hit.t1 = hit.length1 / along.last();
        hit.t2 = 1.0 - hit.t1;
        hit.length2 = 0.0;
        list.append(hit);
    }
    return list.size() > before;
}
