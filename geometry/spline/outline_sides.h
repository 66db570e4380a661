// Which side of a closed outline points lie on, judged by the outline's own
// curves rather than a flattening of them, so points a hair away from a
// curve are judged as rightly as points far from it.
#pragma once

#include <vector>

#include "geometry/math/point3d.h"

class BezierSegment;
class Spline;

enum class Side { Inside, Outside, On };

struct PointSide {
    Side side;
    // The outline's direction of travel at the point nearest the judged one.
    Point3d direction;
};

// The side (in plan) of each of `points` relative to the closed spline `s`,
// which runs counter-clockwise round what it encloses when `counterClockwise`:
// On within `band` (> 0) of its curves, else Inside or Outside by the side of
// the outline's direction at the nearest curve point (at a knot, by both
// directions that meet there). The nearest points are looked up in a grid
// of the segments' boxes in widening rounds: no point scans the outline.
std::vector<PointSide> sidesOf(const Spline& s, bool counterClockwise,
                               const std::vector<Point3d>& points, double band);

// The direction of travel along `s` at parameter v: the chord on a straight
// segment, else a small central difference (one-sided at the ends).
Point3d directionAt(const BezierSegment& s, double v);
