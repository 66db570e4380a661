// Moving a crossing found on flattened curves onto the curves themselves.
#pragma once

#include "geometry/curves/bezier_segment.h"
#include "geometry/curves/intersection.h"

// The parameter of the point of `s` (pointAt, so the chord of a straight
// segment) nearest p in the XY plane: the chord's foot, or the nearest of
// evenly spaced samples narrowed by golden-section search. `distance` gets
// the plan distance to it.
double nearestPlanParameter(const BezierSegment& s, const Point3d& p, double& distance);

// Newton's method on a(u) = b(v) in the XY plane (the points of pointAt, so a
// straight segment counts as its chord), started from the parameters of the
// points of a and b nearest hit.point. When it converges within both
// segments (to `accuracy`, or as far as rounding allows) hit.point becomes
// the point of a there (z from a), length1 and length2 the arc lengths to it
// along a and b, and the result is true. Otherwise (parallel or touching
// curves, a step leaving the segments) the hit is left as it is: false. Two
// straight segments are left too, their line crossing being exact already.
bool refineCrossing(const BezierSegment& a, const BezierSegment& b, Intersection& hit,
                    double accuracy);
