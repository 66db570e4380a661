/*
 * Finds where an arc meets a segment or another arc by first treating arcs as full circles. That
 * gives two candidate points, placed evenly about a foot point, and a candidate is recorded only
 * if it lies within the sweep of each arc involved and, for a segment, on the segment.
 */
#include <algorithm>
#include <cmath>

#include "geometry/curves/arc3d.h"
#include "geometry/curves/segment_geometry.h"
#include "geometry/math/point_tolerances.h"

namespace {
// Tangent circles leave r^2 - h^2 a few rounding steps below zero; a deficit
// this small (relative to r^2) still counts as touching, a larger one means
// nested circles that never meet.
constexpr double kTouching = 1e-10;

double clampToSweep(double angle, double sweep) {
    // An angle below zero counts as the end of the arc, not as its start.
    return angle < 0.0 || angle > sweep ? sweep : angle;
}
}  // namespace

bool Arc3d::intersectSegment(const Point3d& a, const Point3d& b, IntersectionList& list) const {
    const int before = list.size();
    const Point3d c = center();
    const Point3d u = (b - a).normalized();
    Point3d foot;
    double ta = 0.0, tb = 0.0;
    if (!intersectLines(a, b, c, c + Point3d(-u.y, u.x, u.z), foot, ta, tb, false, false, 0.001))
        return false;
    const double o = (foot - c).length();
    if (o > radius_)
        return false;
    // Half the chord, by Pythagoras: with radius 5 and the foot 3 from the centre, the candidates
    // lie 4 to either side. The test above keeps the root's argument from going negative.
    const double half = std::sqrt(radius_ * radius_ - o * o);
    for (const Point3d& p : {foot + u * half, foot - u * half}) {
        double position = 0.0;
        if (!pointOnSegment(p, a, b, position, Tolerance::kSamePoint))
            continue;
        const double phi = angleOf(p);
        if (!(phi >= 0.0 && phi <= sweep_))
            continue;
        const double psi = angleBetween(frame_.Row0, (p - c).normalized());
        Intersection hit(segmentCrossingT1(psi), position, p, radius_ * clampToSweep(phi, sweep_),
                         (p - a).length());
        list.append(hit);
    }
    return list.size() > before;
}

bool Arc3d::intersectArc(const Arc3d& other, IntersectionList& list) const {
    const Point3d c1 = center();
    const Point3d c2 = other.center();
    const double r1 = radius_;
    const double r2 = other.radius_;
    const double g = (c2 - c1).length();
    const Point3d d = (c2 - c1).normalized();
    if (g > r1 + r2)
        return false;
    // Concentric circles share no isolated point.
    if (d.length() == 0.0)
        return !list.isEmpty();
    // h is the distance from c1, along the line of centres, to the chord both circles share. Radii
    // of 5 and centres 6 apart give h = 3 and m = 4. The concentric case had to leave earlier, as
    // g is a divisor here.
    const double h = (g * g + r1 * r1 - r2 * r2) / (2.0 * g);
    double m2 = r1 * r1 - h * h;
    if (m2 < 0.0) {
        // Radii 5 and 1 with centres 1 apart give h = 12.5 and m2 = -131.25, far past the rounding
        // allowance, so the circles do not meet.
        if (m2 < -kTouching * r1 * r1)
            return !list.isEmpty();
        m2 = 0.0;
    }
    const double m = std::sqrt(m2);
    const Point3d base = c1 + d * h;
    const Point3d across(-d.y, d.x, d.z);
    for (const Point3d& p : {base + across * m, base - across * m}) {
        if (!containsAngleOf(p) || !other.containsAngleOf(p))
            continue;
        const double psi1 = angleBetween(frame_.Row0, (p - c1).normalized());
        const double psi2 = angleBetween(other.frame_.Row0, (p - c2).normalized());
        list.append(Intersection(psi1 / sweep_, psi2 / other.sweep_, p, psi1 * r1, psi2 * r2));
    }
    return !list.isEmpty();
}
