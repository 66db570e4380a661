/*
 * Finds where two cubic segments cross and appends the hits to the caller's list. When both
 * segments pass as circular arcs, the fitted arcs are crossed, with a look for end contacts if
 * that finds nothing; any other pair is crossed as flattened polylines. A separate sampled variant
 * crosses chords between evenly spaced parameters instead.
 */
#include "geometry/curves/arc3d.h"
#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/intersection_list.h"
#include "geometry/curves/polyline_crossings.h"

namespace {
// Sampled crossings closer than this (in x and y) are one crossing.
constexpr double kSameCrossing = 0.001;

double clampedAngle(double angle, double sweep) {
    return angle < 0.0 || angle > sweep ? sweep : angle;
}

// Where the two circular segments only touch at an end: each end point lying
// on the other arc within `tolerance` gives a record, in a fixed order.
void addEndContacts(const BezierSegment& a, const Arc3d& arcA, const BezierSegment& b,
                    const Arc3d& arcB, IntersectionList& list, double tolerance) {
    const double lengthA = arcA.radius() * arcA.sweep();
    const double lengthB = arcB.radius() * arcB.sweep();
    double phi = 0.0;
    // The call also sets phi, from which the record is built. The four tests are independent: with
    // a.p1 equal to b.p0, one contact can pass both the first and the last and give two records.
    if (arcA.distanceTo(b.p0, phi) < tolerance)
        list.append(Intersection(phi / arcA.sweep(), 0.0, arcA.pointAt(phi),
                                 arcA.radius() * clampedAngle(phi, arcA.sweep()), 0.0));
    if (arcA.distanceTo(b.p1, phi) < tolerance)
        list.append(Intersection(phi / arcA.sweep(), 1.0, arcA.pointAt(phi),
                                 arcA.radius() * clampedAngle(phi, arcA.sweep()), lengthB));
    if (arcB.distanceTo(a.p0, phi) < tolerance)
        list.append(Intersection(0.0, phi / arcB.sweep(), arcB.pointAt(phi), 0.0,
                                 arcB.radius() * clampedAngle(phi, arcB.sweep())));
    if (arcB.distanceTo(a.p1, phi) < tolerance)
        list.append(Intersection(1.0, phi / arcB.sweep(), arcB.pointAt(phi), lengthA,
                                 arcB.radius() * clampedAngle(phi, arcB.sweep())));
}
}  // namespace

Arc3d BezierSegment::fitArc() const {
    return Arc3d(p0, pointAt(0.5), p1);
}

bool BezierSegment::intersect(const BezierSegment& other, IntersectionList& list,
                              double tolerance) const {
    const Arc3d arc = fitArc();
    const Arc3d otherArc = other.fitArc();
    if (arc.isValid() && matchesArc(arc, tolerance) && otherArc.isValid() &&
        other.matchesArc(otherArc, tolerance)) {
        if (arc.intersectArc(otherArc, list))
            return true;
        // The list may already hold records, so only its growth tells a contact. Two arcs without
        // one end here with false; the polylines are not tried.
        const int before = list.size();
        addEndContacts(*this, arc, other, otherArc, list, tolerance);
        return list.size() > before;
    }
    return intersectPolylines(other, list, kIntersectionAngleStep, tolerance);
}

bool BezierSegment::intersectSampled(const BezierSegment& other, IntersectionList& list, int n,
                                     double tolerance) const {
    // With n = 0 the sample parameters below would be 0 / 0.
    if (n < 1)
        return false;
    QVector<Point3d> p, q;
    for (int i = 0; i <= n; ++i) {
        p.append(pointAt(static_cast<double>(i) / n));
        q.append(other.pointAt(static_cast<double>(i) / n));
    }
    const int before = list.size();
    // Each hit is compared with the whole list, so one close to a record from an earlier call is
    // dropped and does not count towards the result.
    crossPolylines(p, q, tolerance, [&list](const Intersection& hit) {
        if (findIntersection(list, hit, kSameCrossing) < 0)
            list.append(hit);
    });
    return list.size() > before;
}
