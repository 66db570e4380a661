/*
 * Projects points onto lines, offsets and rounds corners, and tests points against boxes. The
 * functions share no state; results leave through return values and reference or pointer
 * arguments. The projections work out the foot themselves, and the bounded one then asks the
 * point-segment classifier whether that foot falls on the segment. Length checks are written
 * negated, so a NaN length takes the fallback branch too.
 */
#include "extensions/geometry/curves/line_geometry.h"

#include <algorithm>
#include <cmath>

#include "extensions/geometry/curves/point_segment_class.h"
#include "extensions/geometry/math/quat3d.h"
#include "geometry/curves/segment_geometry.h"
#include "geometry/math/point_tolerances.h"

namespace {
// A corner whose half-angle sine (or cosine) is this small has no fillet
// centre: its lines run straight on (or fold back).
constexpr double kNoCorner = 1e-10;

Point3d flattened(const Point3d& p) {
    return {p.x, p.y, 0.0};
}
}  // namespace

bool footOnSegment(const Point3d& p, const Point3d& a, const Point3d& b, double& distance,
                   Point3d& foot, bool flat) {
    const Point3d ab = flat ? flattened(b - a) : b - a;
    const Point3d ap = flat ? flattened(p - a) : p - a;
    if (!(ab.length() >= Tolerance::kNoLength)) {
        foot = a;
        distance = ap.length();
        return false;
    }
    // The cross product's length is the distance from the line times |ab|, so this limit tightens
    // on the distance as the segment grows.
    if (ap.cross(ab).length() <= Tolerance::kNoLength) {
        distance = 0.0;
        foot = p;
    } else {
        const Point3d e = ab.normalized();
        foot = a + e * ap.dot(e);
        distance = (p - foot).length(flat);
    }
    // The foot is classified, not p: a point off the line would come back as Left or Right and
    // hide its position. A foot just past an end still counts, through the tolerance.
    const int where = pointSegmentClass(foot, a, b, flat, Tolerance::kSamePoint);
    return where == PointClass::Between || where == PointClass::AtStart ||
           where == PointClass::AtEnd;
}

double pointLineDistance(const Point3d& p, const Point3d& a, const Point3d& b, Point3d* foot) {
    Point3d f = a;
    const Point3d ab = b - a;
    const Point3d ap = p - a;
    if (!(ab.length() >= Tolerance::kNoLength)) {
        // No line: every point would otherwise lie on it at distance 0.
    } else if (const Point3d c = ap.cross(ab); c.x == 0.0 && c.y == 0.0 && c.z == 0.0) {
        f = p;
    } else {
        const Point3d e = ab.normalized();
        f = a + e * ap.dot(e);
    }
    if (foot)
        *foot = f;
    return (p - f).length();
}

Point3d offsetCorner(double distance, const Point3d& p, const Point3d& in, const Point3d& out,
                     const Point3d& normal) {
    // Despite their names, both vectors lie on the same side of the travel. Going along +x and
    // then +y with normal (0, 0, 1), left is (0, 1, 0) and right is (-1, 0, 0), so distance 1 at
    // the origin gives the corner (-1, 1).
    const Point3d left = in.cross(normal).normalized();
    const Point3d right = normal.cross(out).normalized();
    Point3d corner;
    double s = 0.0, t = 0.0;
    if (in.cross(out).length() >= Tolerance::kNoLength &&
        later::intersectLines(p + left * distance, p + left * distance + in, p + right * distance,
                              p + right * distance + out, corner, s, t, false, false, 0.001))
        return corner;
    // Lines that do not meet: the side of whichever direction has one.
    return p + (left.length() > 0.0 ? left : right) * distance;
}

Point3d filletCenter(const Point3d& p, const Point3d& u, const Point3d& v, double& radius,
                     bool useSine, double* angle) {
    const double a = angleBetween(u, v);
    // Set before the early return, so the caller gets the angle even when there is no centre.
    if (angle)
        *angle = a;
    const double k = useSine ? std::sin(a / 2.0) : std::cos(a / 2.0);
    if (!(std::fabs(k) > kNoCorner))
        return p;
    // f is the distance from corner to centre. For perpendicular legs and radius 1 with useSine, k
    // is 0.707 and f is 1.414, so radius becomes 1.
    const double f = radius / k;
    // Rounding can leave f^2 a step below r^2 for a straight-through corner.
    radius = std::sqrt(std::max(0.0, f * f - radius * radius));
    return p + (u + v).normalized() * f;
}

bool boxContains(const Point3d& p, const Point3d& min, const Point3d& max, bool flat) {
    const int axes = flat ? 2 : 3;
    for (int i = 0; i < axes; ++i) {
        // Negated so that a NaN coordinate counts as outside; the bounds themselves are inside.
        if (!(p[i] >= min[i] && p[i] <= max[i]))
            return false;
    }
    return true;
}

Point3d rotatePoint(const Point3d& p, const Quat3d& q) {
    return q.rotate(p);
}
