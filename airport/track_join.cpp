// Extending a track: joining another spline onto it and ending it with a
// turn-around loop, with the points kept where they were on the curve.
#include <cmath>

#include "airport/track.h"
#include "geometry/math/angles.h"
#include "geometry/math/finite_point.h"
#include "geometry/math/matrix3d.h"

void Track::replaceKnots(const Spline& other) {
    while (!isEmpty())
        removeKnot(count() - 1);
    for (int i = 0; i < other.count(); ++i)
        insertKnotPointer(std::make_unique<Knot>(other.knot(i)));
    updateLengths();
}

void Track::reverseWithPoints() {
    reverse();
    for (const auto& point : points)
        if (point->Param >= 0.0)
            point->Param = 1.0 - point->Param;
    sortPoints();
}

void Track::keepPointPlaces(double oldLength, double before) {
    const double newLength = updateLengths();
    if (newLength > 0.0) {
        for (const auto& point : points)
            if (point->Param >= 0.0)
                point->Param = (point->Param * oldLength + before) / newLength;
    }
    sortPoints();
    placePoints();
}

bool Track::join(const Spline& other, double tolerance) {
    if (other.isEmpty())
        return false;
    Spline c(other);
    c.transform(other.Transform * inverse(Transform));
    if (isEmpty()) {
        replaceKnots(c);
        reversible = false;
        placePoints();
        return false;
    }
    const double oldLength = updateLengths();
    const Point3d f = firstPoint(), l = lastPoint();
    const Point3d c0 = c.firstPoint(), c1 = c.lastPoint();
    const double d1 = (f - c0).length(), d2 = (f - c1).length(), d3 = (l - c0).length(),
                 d4 = (l - c1).length();
    bool inFront = false;
    if (d1 < d2 && d1 < d3 && d1 < d4) {
        // First point to C's first: turn the track round, or C so that its
        // last knot meets the track's first.
        if (reversible) {
            reverseWithPoints();
        } else {
            c.reverse();
            inFront = true;
        }
    } else if (d2 < d1 && d2 < d3 && d2 < d4) {
        // First point to C's last: C goes in front as it runs, or, with the
        // track turned round, after it reversed.
        if (reversible) {
            reverseWithPoints();
            c.reverse();
        } else {
            inFront = true;
        }
    } else if (d4 < d1 && d4 < d2 && d4 < d3) {
        c.reverse();
    }
    bool met = false;
    if (inFront) {
        met = c.lastPoint().equalsWithin(firstPoint(), tolerance);
        Spline front(c);
        front.append(*this, met ? 1 : 0);
        replaceKnots(front);
        keepPointPlaces(oldLength, length() - oldLength);
    } else {
        met = c.firstPoint().equalsWithin(lastPoint(), tolerance);
        append(c, met ? 1 : 0);
        keepPointPlaces(oldLength, 0.0);
    }
    reversible = false;
    for (const auto& point : points)
        point->setOwner(this);
    return met;
}

bool Track::addTurnaround(const Point3d& target, double r) {
    if (isEmpty() || !std::isfinite(r) || !isFinite(target))
        return false;
    const double oldLength = updateLengths();
    const Point3d e = lastPoint();
    const double dx = target.x - e.x, dy = target.y - e.y;
    Point3d d;
    const bool atEnd = std::sqrt(dx * dx + dy * dy) < 1e-4;
    if (atEnd) {
        // Straight on from the end of the curve: the control point just
        // before the end gives its direction.
        int from = -1, to = -1;
        const double h = localParameter(0.9999, from, to);
        if (from < 0)
            return false;
        BezierSegment left, right;
        segmentBetween(from, to).split(h, left, right);
        d = (e - right.c0).normalized();
    } else {
        d = (target - e).normalized();
    }
    if (d.dot(d) == 0.0)
        return false;
    if (!atEnd) {
        const double speed = knot(count() - 1).speed;
        Spline::addPoint(target, TrackFlag::PointKnot);
        knot(count() - 1).speed = speed;
    }
    Knot& last = knot(count() - 1);
    last.type = Knot::Aligned;
    last.outVec = last.point + d;
    extendWithArc(Angle::kPi / 3.0, r, 1, false);
    for (int i = 0; i < 5; ++i)
        extendWithArc(-Angle::kPi / 3.0, -r, 1, false);
    extendWithArc(Angle::kPi / 3.0, r, 1, false);
    keepPointPlaces(oldLength, 0.0);
    return true;
}
