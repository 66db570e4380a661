// Intersection: where two curves (or a curve and a plane) meet, as every
// intersection of the library reports it; IntersectionList holds such records.
#pragma once

#include <QList>

#include "geometry/math/point3d.h"

struct Intersection {
    int knot1 = -1;        // knot index on the first curve, -1 for none
    int knot2 = -1;        // knot index on the second curve, -1 for none
    double t1 = 0.0;       // parameter on the first curve
    double t2 = 0.0;       // parameter on the second curve
    double length1 = 0.0;  // arc length along the first curve from its start to the hit
    double length2 = 0.0;  // the same on the second curve
    Point3d point;

    Intersection() = default;
    Intersection(double t1, double t2, const Point3d& point, double length1, double length2)
        : t1(t1), t2(t2), length1(length1), length2(length2), point(point) {}

    // knot2 when `second`, else knot1.
    int knot(bool second) const { return second ? knot2 : knot1; }
    // True when t1 <= 1 and 0 <= t2 <= 1: a line/plane hit (whose parameters are
    // unsigned distance ratios) lying between the line's two points.
    bool onSegment() const { return t1 <= 1.0 && t2 >= 0.0 && t2 <= 1.0; }
    // True when t1 and t2 both lie in [0, 1]: a crossing inside both curves.
    bool isInside() const { return t1 >= 0.0 && t1 <= 1.0 && t2 >= 0.0 && t2 <= 1.0; }
};

// An ordered list of intersection records. The list owns its records (each is
// held on its own, so references stay valid while records are appended), and
// copying the list copies them. Records are values: removing one from the list
// frees it, so there is no separate delete operation.
using IntersectionList = QList<Intersection>;
