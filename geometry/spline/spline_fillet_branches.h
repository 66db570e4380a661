// What the fillet and the largest-radius query between two splines share:
// their one crossing and the two straight branches leaving it.
#pragma once

#include <optional>

#include "geometry/math/point3d.h"
#include "geometry/spline/spline_pair.h"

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

// Finds the branches of `a` and `b` at their one crossing (Spline::intersect
// with knots inserted, tolerance 0.001; the knots stay whatever is found)
// towards a(tA) and b(tB), and holds `b` in a's frame from then on until
// destruction.
class BranchesAtCrossing {
  public:
    BranchesAtCrossing(Spline& a, Spline& b, double tA, double tB);
    // False when the splines do not cross exactly once or the branches are
    // parallel (|dirA x dirB| < 0.001, which includes a curve point on the
    // crossing).
    bool found() const { return m_found; }
    const FilletBranches& branches() const { return m_branches; }

  private:
    std::optional<FrameVisit> m_visit;
    FilletBranches m_branches;
    bool m_found = false;
};

// The parameter s of the point p1 + s * d1 where that line meets the line
// p2 + s' * d2 in the XY plane. False when the determinant is exactly 0.
bool meetParameterXY(const Point3d& p1, const Point3d& d1, const Point3d& p2, const Point3d& d2,
                     double& s);
