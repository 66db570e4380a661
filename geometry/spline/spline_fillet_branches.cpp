/*
 * Reduces two splines with a single crossing to straight branches with inward sideways directions,
 * and solves line meetings in XY. The second spline enters the first's frame before its curve
 * point is read.
 */
#include "geometry/spline/spline_fillet_branches.h"

#include "geometry/spline/spline.h"
#include "geometry/spline/spline_tolerances.h"

BranchesAtCrossing::BranchesAtCrossing(Spline& a, Spline& b, double tA, double tB) {
    const IntersectionList found = a.intersect(b, true, Tolerance::kSplineCrossing);
    if (found.size() != 1)
        return;
    m_visit.emplace(a, b);
    FilletBranches& w = m_branches;
    w.crossing = found.first().point;
    w.towardsA = a.pointAt(tA) - w.crossing;
    w.towardsB = b.pointAt(tB) - w.crossing;
    w.dirA = w.towardsA.normalized();
    w.dirB = w.towardsB.normalized();
    const Point3d n = w.dirA.cross(w.dirB);
    if (n.length() < Tolerance::kInLine)
        return;
    w.normal = n.normalized();
    w.sideA = w.normal.cross(w.dirA).normalized();
    w.sideB = w.dirB.cross(w.normal).normalized();
    m_found = true;
}

bool meetParameterXY(const Point3d& p1, const Point3d& d1, const Point3d& p2, const Point3d& d2,
                     double& s) {
    const double det = d2.y * d1.x - d2.x * d1.y;
    if (det == 0.0)
        return false;
    // With p1 (0, 0), d1 (2, 0), p2 (3, 1) and d2 (0, 1), det is 2 and s is 1.5, the point (3, 0).
    s = ((p2.x - p1.x) * d2.y - (p2.y - p1.y) * d2.x) / det;
    return true;
}
