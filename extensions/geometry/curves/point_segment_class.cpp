/*
 * Describes a point's place against a segment as a word of bits, then reduces that word to a
 * single class. The tests run from the most special case to the general one, and each returns as
 * soon as it applies, so later steps can rely on finite coordinates and a usable length. The
 * outputs are written only on paths that found a foot.
 */
#include "extensions/geometry/curves/point_segment_class.h"

#include <cmath>

namespace {
Point3d flattened(Point3d v, bool flat) {
    if (flat)
        v.z = 0.0;
    return v;
}

bool takesPartFinite(const Point3d& p, bool flat) {
    return std::isfinite(p.x) && std::isfinite(p.y) && (flat || std::isfinite(p.z));
}

void write(Point3d* foot, const Point3d& f, double* parameter, double t) {
    if (foot)
        *foot = f;
    if (parameter)
        *parameter = t;
}
}  // namespace

int classifyPointSegment(const Point3d& p, const Point3d& a, const Point3d& b, bool flat,
                         double tolerance, Point3d* foot, double* parameter) {
    using namespace SegmentWord;
    // A NaN or infinite coordinate makes every test below meaningless.
    if (!takesPartFinite(p, flat) || !takesPartFinite(a, flat) || !takesPartFinite(b, flat))
        return Degenerate;
    const Point3d d = flattened(b - a, flat);
    const Point3d fromA = flattened(p - a, flat);
    const double length = d.length();
    // Both ends are tested before the segment's length, so a point on a tiny segment is still
    // reported at an end rather than as degenerate.
    if (fromA.length() < tolerance) {
        write(foot, a, parameter, 0.0);
        return AtStart | OnLine;
    }
    if (flattened(p - b, flat).length() < tolerance) {
        write(foot, b, parameter, 1.0);
        return AtEnd | OnLine;
    }
    // A zero length (possible with a zero tolerance) has no direction.
    if (length < tolerance || length == 0.0)
        return Degenerate;
    // With a = (0, 0), b = (10, 0) and p = (4, 3), t is 40 / 100 = 0.4, the cross product is 0.6
    // and the foot is (4, 0), giving Between | Left.
    const double t = fromA.dot(d) / (length * length);
    const int position = t < 0.0 ? Before : (t > 1.0 ? Beyond : Between);
    const Point3d u = d.normalized();
    const Point3d w = fromA.normalized();
    // Both vectors are units, so this measures an angle, not a distance: in plan, a point 1000
    // from a and 0.5 beside the line gives 0.0005 and counts as collinear.
    const double cross = u.x * w.y - u.y * w.x;
    if (std::fabs(cross) <= 0.001) {
        write(foot, p, parameter, t);
        return position | OnLine;
    }
    // With `flat`, d.z is 0, so the foot keeps a's height.
    const Point3d f = a + d * t;
    write(foot, f, parameter, t);
    if (flattened(p - f, flat).length() <= tolerance)
        return position;
    return position | (cross > 0.0 ? Left : Right);
}

int pointSegmentClass(const Point3d& p, const Point3d& a, const Point3d& b, bool flat,
                      double tolerance) {
    const int word = classifyPointSegment(p, a, b, flat, tolerance);
    const struct {
        int bit;
        int pointClass;
    } order[] = {
        {SegmentWord::AtStart, PointClass::AtStart}, {SegmentWord::AtEnd, PointClass::AtEnd},
        {SegmentWord::Left, PointClass::Left},       {SegmentWord::Right, PointClass::Right},
        {SegmentWord::Between, PointClass::Between}, {SegmentWord::Before, PointClass::Before},
        {SegmentWord::Beyond, PointClass::Beyond},
    };
    // Order matters because a word can hold several bits: Between | Left yields Left, so a
    // position class means no side was set. OnLine has no entry, and Degenerate falls through to
    // None.
    for (const auto& entry : order) {
        if (word & entry.bit)
            return entry.pointClass;
    }
    return PointClass::None;
}
