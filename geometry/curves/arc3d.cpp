/*
 * Describes an arc by a frame, a radius and a sweep, and answers questions about points by turning
 * them into an angle from Row0 about Row2 and comparing it with the sweep. The knot indices are
 * separate from this geometry: they are set by setKnots and tell which stretch of the spline's
 * ring the arc covers.
 */
#include "geometry/curves/arc3d.h"

#include <cmath>

#include "geometry/curves/ring_index.h"
#include "geometry/math/angles.h"

Arc3d::Arc3d(const Matrix3d& frame, double radius, double sweep)
    : valid_(true), sweep_(sweep), radius_(radius), frame_(frame) {}

void Arc3d::setFromCentre(const Point3d& centre, const Point3d& a, const Point3d& b,
                          const Point3d& c, const Point3d& in, const Point3d& out) {
    frame_.Row0 = (a - centre).normalized();
    radius_ = (b - centre).length();
    // The turn of a, b, c decides the direction of travel: measured from the
    // centre instead, a b half a turn from a would leave no normal, and one
    // more than half a turn on would reverse the arc.
    frame_.Row2 = out.cross(in).normalized();
    frame_.Row1 = frame_.Row2.cross(frame_.Row0).normalized();
    frame_.Row3 = centre;
    // angleOf reads the frame, so its four rows must be complete by now. For centre (0,0,0), a =
    // (1,0,0), b = (0,1,0) and c = (-1,0,0), Row2 is +Z, Row1 is +Y and the sweep is pi.
    sweep_ = angleOf(c);
    valid_ = true;
}

void Arc3d::invalidate() {
    valid_ = false;
    frame_ = Matrix3d();
}

void Arc3d::setKnots(int start, int middle, int end) {
    start_ = start;
    middle_ = middle;
    end_ = end;
}

double Arc3d::angleOf(const Point3d& p) const {
    const Point3d local = p * inverse(frame_);
    const double angle = std::atan2(local.y, local.x);
    // atan2 gives negative angles for the lower half, so -pi/2 becomes 3*pi/2. A point just before
    // the start therefore reads as almost a full turn, not as slightly below zero.
    return angle < 0.0 ? Angle::kTwoPi + angle : angle;
}

bool Arc3d::containsAngleOf(const Point3d& p) const {
    const double angle = angleOf(p);
    return angle >= 0.0 && angle <= sweep_;
}

Point3d Arc3d::pointAt(double angle, Point3d* tangent) const {
    Matrix3d turned = frame_;
    turned.rotateZ(angle, true);
    if (tangent)
        *tangent = turned.Row1;
    return center() + turned.Row0 * radius_;
}

Point3d Arc3d::startPoint() const {
    return center() + frame_.Row0 * radius_;
}

Point3d Arc3d::endPoint() const {
    return pointAt(sweep_);
}

double Arc3d::distanceTo(const Point3d& p, double& angle) const {
    angle = angleOf(p);
    if (angle >= 0.0 && angle <= sweep_)
        return std::fabs((p - center()).length() - radius_);
    const double toStart = (p - startPoint()).length();
    const double toEnd = (p - endPoint()).length();
    angle = toStart < toEnd ? 0.0 : sweep_;
    return toStart < toEnd ? toStart : toEnd;
}

bool Arc3d::hasKnot(int knot) const {
    return knot == start_ || knot == middle_ || knot == end_;
}

bool Arc3d::sharesKnot(const Arc3d& other) const {
    return hasKnot(other.start_) || hasKnot(other.middle_) || hasKnot(other.end_);
}

bool Arc3d::containsKnot(int knot, int count) const {
    int i = start_;
    // In a ring of 6 knots, start 4 and end 1 visit 4, 5 and 0.
    for (int step = 0; step < count && i != end_; ++step) {
        if (i == knot)
            return true;
        i = nextIndex(i, count);
    }
    return false;
}

bool Arc3d::sharesKnotRange(const Arc3d& other, int count) const {
    // The order of the arcs matters because this arc's end is excluded: 0-1-2 finds nothing of
    // 2-3-4 in its range, but 2-3-4 finds the other's end knot 2.
    return containsKnot(other.start_, count) || containsKnot(other.middle_, count) ||
           containsKnot(other.end_, count);
}
