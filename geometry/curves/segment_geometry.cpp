#include "geometry/curves/segment_geometry.h"

#include <cmath>

namespace {
// Chords and offsets from a point shorter than this count as no direction.
constexpr double kSegmentShort = 0.001;
constexpr double kSegmentParallel = 0.001;
}  // namespace

Point3d pointTowards(const Point3d& start, const Point3d& target, double distance) {
    return start + (target - start).normalized() * distance;
}

bool projectOntoSegment(const Point3d& p, const Point3d& a, const Point3d& b, double& distance,
                        Point3d& foot) {
    const double chord = (b - a).length();
    if (!(chord >= kSegmentShort))
        return false;
    if ((p - a).length() < kSegmentShort) {
        distance = 0.0;
        foot = a;
        return true;
    }
    const Point3d u = (b - a).normalized();
    const Point3d f = a + u * (p - a).dot(u);
    const double fromA = (f - a).length() / chord;
    const double fromB = (f - b).length() / chord;
    // Both unsigned ratios stay within 1 only between a and b.
    if (!(fromA >= 0.0 && fromA <= 1.0 && fromB >= 0.0 && fromB <= 1.0))
        return false;
    foot = f;
    distance = (f - p).length();
    return true;
}

bool pointOnSegment(const Point3d& p, const Point3d& a, const Point3d& b, double& position,
                    double tolerance) {
    double distance = 0.0;
    Point3d foot;
    if (!projectOntoSegment(p, a, b, distance, foot))
        return false;
    position = (foot - a).length() / (b - a).length();
    return position >= 0.0 && position <= 1.0 && distance < tolerance;
}

Point3d offsetPoint(double distance, const Point3d& p, const Point3d& t1, const Point3d& t2,
                    const Point3d& up) {
    const Point3d w1 = t1.cross(up).normalized();
    const Point3d straight = p + w1 * distance;
    if (t2.cross(t1).length() < kSegmentParallel)
        return straight;
    // Left of the outgoing direction, as w1 is left of travel along the
    // incoming one (t1 points backwards); t2 x up would put the second line on
    // the wrong side and move every convex corner outwards.
    const Point3d w2 = up.cross(t2).normalized();
    const Point3d o1 = p + w1 * distance;
    const Point3d o2 = p + w2 * distance;
    const double det = t2.y * t1.x - t2.x * t1.y;
    // Directions that differ only in grade meet nowhere in XY; the straight
    // offset keeps the point beside its corner instead of at the origin.
    if (det == 0.0)
        return straight;
    const double s = ((o2.x - o1.x) * t2.y - (o2.y - o1.y) * t2.x) / det;
    return {o1.x + t1.x * s, o1.y + t1.y * s, p.z + w1.z * distance + t1.z * s};
}
