// Radii: the largest fillet between two crossing splines, and the arc
// through three points of one spline.
#include <algorithm>

#include "geometry/curves/arc3d.h"
#include "geometry/spline/spline.h"
#include "geometry/spline/spline_fillet.h"
#include "geometry/spline/spline_fillet_branches.h"

bool maxFilletRadius(Spline& a, Spline& b, double tA, double tB, double& radius) {
    const BranchesAtCrossing at(a, b, tA, tB);
    if (!at.found())
        return false;
    const FilletBranches& w = at.branches();
    // The circle touching both branch lines at the nearer curve point's
    // distance from the crossing.
    const double reach = std::min(w.towardsA.length(), w.towardsB.length());
    const Point3d touchA = w.crossing + w.dirA * reach;
    const Point3d touchB = w.crossing + w.dirB * reach;
    double along = 0.0;
    if (!meetParameterXY(touchA, w.sideA, touchB, w.sideB, along))
        return false;
    radius = (w.sideA * along).length();
    return true;
}

bool Spline::radiusBetween(double t0, double t1, double& radius) {
    const Arc3d arc(pointAt(t0), pointAt((t0 + t1) * 0.5), pointAt(t1));
    if (!arc.isValid())
        return false;
    radius = arc.radius();
    return true;
}
