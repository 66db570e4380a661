// What the fillet and the largest-radius query between two splines share:
// their one crossing and the two straight branches leaving it.
#pragma once

#include "geometry/point3d.h"

class Spline;

// The branches from the crossing P towards the curve points pA and pB, in
// the first spline's local coordinates.
struct FilletBranches {
    Point3d crossing;  // P
    Point3d towardsA;  // pA - P
    Point3d towardsB;  // pB - P
    Point3d dirA;      // unit towardsA
    Point3d dirB;      // unit towardsB
    Point3d normal;    // unit dirA x dirB
    Point3d sideA;     // unit, perpendicular to dirA, on the side of dirB
    Point3d sideB;     // unit, perpendicular to dirB, on the side of dirA
};

// Spline::intersect of `b` from `a` with knots inserted at the crossings
// (tolerance 0.001); the crossing point in a's local frame when there is
// exactly one. The inserted knots stay whatever the result.
bool singleCrossing(Spline& a, Spline& b, Point3d& crossing);

// The branches at `crossing` towards a(tA) and b(tB), `b` already held in
// a's frame. False when they are parallel (|dirA x dirB| < 0.001), which
// includes a curve point on the crossing.
bool branchesAt(Spline& a, Spline& b, const Point3d& crossing, double tA, double tB,
                FilletBranches& branches);

// The parameter s of the point p1 + s * d1 where that line meets the line
// p2 + s' * d2 in the XY plane. False when the determinant is exactly 0.
bool meetParameterXY(const Point3d& p1, const Point3d& d1, const Point3d& p2, const Point3d& d2,
                     double& s);
