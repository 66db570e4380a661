// Point, line and segment relations in the host's single precision, shared by
// the primitives. Tolerances marked (double) are compared after widening.
#pragma once

#include "host/math/point3.h"

// Distance from p to the segment a-b (or, unless `clamp`, to its line) in d.
// False, d unwritten, when |b - a|^2 < 1e-4 or, with `clamp`, when the foot
// lies outside the segment. p within 1e-4 of a gives d = 0.
bool pointSegmentDistance(const Point3& p, const Point3& a, const Point3& b, float& d, bool clamp);
// True when the directions a - p and c - b are parallel or opposite:
// |unit(a - p) . unit(c - b)| >= 1 - eps.
bool isParallel(const Point3& p, const Point3& a, const Point3& b, const Point3& c, float eps);
// True when |(a - b) x (c - b)| < FLT_EPSILON.
bool isCollinear(const Point3& a, const Point3& b, const Point3& c);
// Where a-b crosses c-d in XY, with z interpolated along a-b; (0, 0, 0) when
// they are parallel, |denominator| < tolerance, the crossing lies off either
// segment (by 1e-4 of length) or within 1e-4 of a's segment's ends.
Point3 segmentCrossingXY(const Point3& a, const Point3& b, const Point3& c, const Point3& d,
                         float tolerance);
// Crossing of p1-p2 and p3-p4 in XY. Coincident ends (within 1e-6) give
// -9 (p1 p2), -10 (p3 p4), -5 (p1 p3), -6 (p1 p4), -7 (p2 p3), -8 (p2 p4) and
// parallel lines 0, all with nothing written. Otherwise x, s = |x - p2|/|p1 - p2|
// and t = |x - p4|/|p3 - p4| are written and the result is 0 off a segment,
// -1 ... -4 within `endTolerance` of p1, p2, p3, p4, else 1 with x's z
// interpolated along p1-p2.
int segmentIntersection2D(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4,
                          Point3& x, float& s, float& t, float endTolerance);
// Whether p lies exactly on the segment a-b in XY (3-D lengths bound it);
// false for a zero-length segment.
bool onSegmentXY(const Point3& a, const Point3& b, const Point3& p);
// Foot of p on the line a-b. -9 when a equals b, -5 when p equals a, -6 when
// p equals b (within 1e-6; nothing written). 1 with foot, parameter u along
// b - a and distance when p is off the line; on the line foot = p, distance 0,
// u = |p - a|/|b - a| and the result is -1 between the ends, 0 at or past one.
int lineFootCoded(const Point3& p, const Point3& a, const Point3& b, Point3& foot, float& u,
                  float& distance);
// Foot of p on the line a-b in XY (foot z = 0, XY distance): 1, or 0 with
// nothing written when p lies on the line within FLT_EPSILON.
int lineFoot2D(const Point3& p, const Point3& a, const Point3& b, Point3& foot, float& u,
               float& distance);
// lineFoot2D in three dimensions.
int altitudeFoot(const Point3& p, const Point3& a, const Point3& b, Point3& foot, float& u,
                 float& distance);
// Projection of p onto a-b: 0 with nothing written when |b - a| < 0.001; 1 with
// distance 0 and foot a when p is within 0.001 of a; else foot and distance are
// written and the result is 2 when the foot lies within the segment, 0 otherwise.
int projectOnSegment(const Point3& p, const Point3& a, const Point3& b, double& distance,
                     Point3& foot);
