// Radii: the largest fillet between two crossing splines, and the arc
// through three points of one spline.
#include <algorithm>

#include "geometry/arc3d.h"
#include "geometry/spline.h"
#include "geometry/spline_fillet.h"
#include "geometry/spline_fillet_branches.h"
#include "geometry/spline_pair.h"

bool maxFilletRadius(Spline& a, Spline& b, double tA, double tB, double& radius) {
    Point3d crossing;
    if (!singleCrossing(a, b, crossing))
        return false;
    FrameVisit visit(a, b);
    FilletBranches w;
    if (!branchesAt(a, b, crossing, tA, tB, w))
        return false;
    // The circle touching both branch lines at the nearer curve point's
    // distance from the crossing.
    const double reach = std::min(w.towardsA.length(), w.towardsB.length());
    const Point3d touchA = crossing + w.dirA * reach;
    const Point3d touchB = crossing + w.dirB * reach;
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
