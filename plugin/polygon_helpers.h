// Point-in-polygon tests in the XY plane and the zone rectangle around a
// segment, in the host's single precision; the face and vertex selections
// share them.
#pragma once

#include <vector>

#include "host/math/point3.h"

// An ordered list of points. Open unless a helper says otherwise: edges run
// from point i to i + 1, and a caller wanting a closed polygon repeats the
// first point at the end. Only x and y are read by the tests.
using Polygon = std::vector<Point3>;

// The XY cross product (p2 - p0) x (p1 - p0) read the other way round:
// positive when p2 lies left of p0 -> p1. Truncated toward zero to an int
// (so |value| < 1 gives 0), saturating at the int range; NaN gives 0.
int isLeft(const Point3& p0, const Point3& p1, const Point3& p2);
// 1 inside, 0 outside, by the parity of edge crossings to the right of p.
// An edge counts when exactly one of its end y values is above p.y, so points
// on a lower edge are inside and on an upper edge outside. Fewer than 2 points: 0.
int pointInPolygonXY(const Point3& p, const Polygon& polygon);
// Winding number of the open polygon about p (0 for fewer than 2 points).
// Uses isLeft, so an edge passing within a cross product of 1 counts as through p.
int windingNumberXY(const Point3& p, const Polygon& polygon);
// For a convex polygon, closed implicitly from the last point to the first:
// true when p lies strictly inside. A point on an edge line, or a polygon of
// fewer than 3 points, gives false.
bool pointInConvexPolygonXY(const Point3& p, Polygon polygon);
// The rectangle of half-width w around p1-p2 in XY: p1 + o, p1 - o, p2 - o,
// p2 + o with o perpendicular to the segment; corners keep their end's z.
// Coincident ends in XY give four copies of the ends (o is zero).
Polygon zonePolygon(const Point3& p1, const Point3& p2, float w);
