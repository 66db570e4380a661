// Crossings of two polylines in the XY plane, shared by the segment
// intersections that work on flattened or sampled curves.
#pragma once

#include <QVector>
#include <functional>

#include "geometry/curves/intersection.h"
#include "geometry/math/angles.h"

// Tests every chord of `p` (in order) against every chord of `q` (in order)
// with intersectLines, both bounded, and reports each hit with length1/2 the
// arc length along each polyline to it and t1/2 that length over the
// polyline's whole length; knot indices -1.
void crossPolylines(const QVector<Point3d>& p, const QVector<Point3d>& q, double tolerance,
                    const std::function<void(const Intersection&)>& onHit);

// Arc length along `points` at each point (0 at the first).
QVector<double> lengthsAlong(const QVector<Point3d>& points);

// The angle step of segment intersections: one degree, in radians.
constexpr double kIntersectionAngleStep = Angle::kRadiansPerDegree;

// An angle step that flattening can use: `angle`, or one degree when it is
// not positive (which would split every curve as far as it can go).
double usableAngleStep(double angle);
