/*
 * Finds where two straight lines meet, as a parameter along each, in two variants. The first
 * solves in x and y alone and snaps parameters near an end; the second uses 3-D cross products and
 * does not snap. Both refuse parallel lines before dividing, and both write their outputs before
 * the bound tests, so a caller must not rely on them after false.
 */
#include <cmath>

#include "geometry/curves/segment_geometry.h"
#include "geometry/math/finite_point.h"

namespace {
// A NaN parameter is outside as well, so a non-finite line never yields a hit.
bool outsideUnit(double t) {
    return !(t >= 0.0 && t <= 1.0);
}

}  // namespace

bool first::intersectLines(const Point3d& a0, const Point3d& a1, const Point3d& b0,
                           const Point3d& b1, Point3d& point, double& ta, double& tb, bool boundA,
                           bool boundB, double tolerance) {
    const Point3d da = a1 - a0;
    const Point3d db = b1 - b0;
    const Point3d w = b0 - a0;
    // For a from (0, 0) to (4, 0) and b from (1, -1) to (1, 3), v is 16, ta and tb are both 4 / 16
    // = 0.25, and the point is (1, 0).
    const double v = db.y * da.x - db.x * da.y;
    if (v == 0.0 || std::isnan(v))
        return false;
    ta = (db.y * w.x - w.y * db.x) / v;
    tb = (w.x * da.y - w.y * da.x) / v;
    point = a0 + da * ta;
    const double la = da.length();
    const double lb = db.length();
    // Dividing by the length turns the tolerance into a parameter: 0.01 on a line of length 4 is
    // 0.0025. Snapping comes before the bound tests, so a hit just beyond an end still counts; the
    // point keeps its unsnapped position.
    if (std::fabs(ta) < tolerance / la)
        ta = 0.0;
    if (std::fabs(1.0 - ta) < tolerance / la)
        ta = 1.0;
    if (std::fabs(tb) < tolerance / lb)
        tb = 0.0;
    if (std::fabs(1.0 - tb) < tolerance / lb)
        tb = 1.0;
    if (boundA && outsideUnit(ta))
        return false;
    if (boundB && outsideUnit(tb))
        return false;
    return true;
}

bool later::intersectLines(const Point3d& a0, const Point3d& a1, const Point3d& b0,
                           const Point3d& b1, Point3d& point, double& s, double& t, bool boundS,
                           bool boundT, double tolerance) {
    const Point3d u = a1 - a0;
    const Point3d v = b1 - b0;
    // Written as "not at least" so that a NaN length is refused as well.
    if (!(u.length() >= tolerance) || !(v.length() >= tolerance))
        return false;
    const Point3d n = u.cross(v);
    const double nn = n.dot(n);
    if (nn == 0.0 || !std::isfinite(nn))
        return false;
    const Point3d w = b0 - a0;
    // Any gap between skew lines runs along n, and the cross product with v followed by the dot
    // product with n cancels it, leaving s * nn.
    s = w.cross(v).dot(n) / nn;
    t = w.cross(u).dot(n) / nn;
    point = a0 + u * s;
    // A NaN parameter would pass both bound tests below.
    if (!std::isfinite(s) || !std::isfinite(t) || !isFinite(point))
        return false;
    if (boundS && outsideUnit(s))
        return false;
    if (boundT && outsideUnit(t))
        return false;
    return true;
}
