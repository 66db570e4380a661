/*
 * Answers point, line and segment questions by direct vector formulas, with no state kept between
 * calls. lineFootCoded, lineFoot2D and altitudeFoot share the helper footOnLine, while both
 * crossing functions solve in XY and take the height from their first segment afterwards.
 * segmentIntersection2D and projectOnSegment can return 0 after writing their outputs, so a caller
 * must read the code before the values.
 */
#include "plugin/segment_helpers.h"

#include <cfloat>
#include <cmath>

namespace {
// Serves as a squared length, a length, a cosine margin and a fraction of a length, so a new value
// shifts all those tests.
constexpr float kNear = 1e-4f;
constexpr float kAlmostOne = 0.9999f;

Point3 flat(const Point3& p) {
    return {p.x, p.y, 0.0f};
}

// The perpendicular foot shared by the coded and plain forms; false when p
// lies on the line, where the parameter would come from a vanishing cross product.
bool footOnLine(const Point3& p, const Point3& a, const Point3& b, Point3& foot, float& u,
                float& distance) {
    const Point3 e = b - a;
    // This length is the distance from the line times |b - a|, so it is also zero when a equals b,
    // which keeps the division below from a zero divisor.
    if (Length((p - a) ^ e) < FLT_EPSILON)
        return false;
    u = (e % (p - a)) / e.LengthSquared();
    foot = a + e * u;
    distance = Length(p - foot);
    return true;
}
}  // namespace

bool pointSegmentDistance(const Point3& p, const Point3& a, const Point3& b, float& d, bool clamp) {
    const Point3 e = b - a;
    const float ee = e.LengthSquared();
    if (ee < kNear)
        return false;
    // Tested before the clamp, or a slightly negative t would refuse a point lying practically on
    // a.
    if (Length(p - a) < kNear) {
        d = 0.0f;
        return true;
    }
    const float t = (e % (p - a)) / ee;
    if (clamp && (t < 0.0f || t > 1.0f))
        return false;
    d = Length(p - (a + e * t));
    return true;
}

bool isParallel(const Point3& p, const Point3& a, const Point3& b, const Point3& c, float eps) {
    return std::fabs(Normalize(a - p) % Normalize(c - b)) >= 1.0f - eps;
}

bool isCollinear(const Point3& a, const Point3& b, const Point3& c) {
    return Length((a - b) ^ (c - b)) < FLT_EPSILON;
}

Point3 segmentCrossingXY(const Point3& a3, const Point3& b3, const Point3& c3, const Point3& d3,
                         float tolerance) {
    const Point3 a = flat(a3), b = flat(b3), c = flat(c3), d = flat(d3);
    if (isParallel(a, b, c, d, kNear))
        return {};
    const float den = (b.y - a.y) * (c.x - d.x) - (c.y - d.y) * (b.x - a.x);
    if (std::fabs(den) < tolerance)
        return {};
    const float s = ((c.y - a.y) * (c.x - d.x) - (c.y - d.y) * (c.x - a.x)) / den;
    const Point3 x = a + (b - a) * s;
    const float l = Length(b - a), la = Length(x - a), lb = Length(x - b);
    const float m = Length(d - c), lc = Length(x - c), ld = Length(x - d);
    // Each bracket is about zero between the ends and negative beyond them, so the two cannot
    // cancel: with l = 10 and x 1 past b, 10 - 11 - 1 = -2.
    if (std::fabs((l - la - lb) + (m - lc - ld)) > kNear || l < kNear || lb < kNear)
        return {};
    const float u = lb / l;
    if (u < kNear || u > kAlmostOne)
        return {};
    return b3 * (1.0f - u) + a3 * u;
}

int segmentIntersection2D(const Point3& p1, const Point3& p2, const Point3& p3, const Point3& p4,
                          Point3& x, float& s, float& t, float endTolerance) {
    const Point3 q1 = flat(p1), q2 = flat(p2), q3 = flat(p3), q4 = flat(p4);
    const struct {
        const Point3 &a, &b;
        int code;
    } shared[] = {{q1, q2, -9}, {q3, q4, -10}, {q1, q3, -5},
                  {q1, q4, -6}, {q2, q3, -7},  {q2, q4, -8}};
    // The first match wins, so a zero-length segment is reported ahead of a shared end, and l1 and
    // l2 below are not zero.
    for (const auto& pair : shared) {
        if (pair.a.Equals(pair.b, 1e-6f))
            return pair.code;
    }
    const Point3 d1 = q2 - q1, d2 = q3 - q4;
    const float den = d1.y * d2.x - d2.y * d1.x;
    if (den == 0.0f)
        return 0;
    const float o = ((q3.y - q1.y) * d2.x - d2.y * (q3.x - q1.x)) / den;
    x = Point3(q1.x + d1.x * o, q1.y + d1.y * o, 0.0f);
    const float l1 = Length(q2 - q1), a1 = Length(x - q1), b1 = Length(x - q2);
    const float l2 = Length(q3 - q4), a2 = Length(x - q3), b2 = Length(x - q4);
    s = b1 / l1;
    t = b2 / l2;
    if (l1 < a1 || l1 < b1 || l2 < a2 || l2 < b2)
        return 0;
    if (a1 < endTolerance)
        return -1;
    if (b1 < endTolerance)
        return -2;
    if (a2 < endTolerance)
        return -3;
    if (b2 < endTolerance)
        return -4;
    // s is measured from p2, so it weighs p1: a crossing a quarter of the way from p1 has s =
    // 0.75. The end codes leave x at z = 0.
    x = p2 * (1.0f - s) + p1 * s;
    return 1;
}

bool onSegmentXY(const Point3& a, const Point3& b, const Point3& p) {
    const float ee = (b - a).LengthSquared();
    if (ee == 0.0f)
        return false;
    if ((a - p).LengthSquared() / ee > 1.0f || (b - p).LengthSquared() / ee > 1.0f)
        return false;
    return (b.y - p.y) * (a.x - p.x) - (a.y - p.y) * (b.x - p.x) == 0.0f;
}

int lineFootCoded(const Point3& p, const Point3& a, const Point3& b, Point3& foot, float& u,
                  float& distance) {
    if (a.Equals(b, 1e-6f))
        return -9;
    if (p.Equals(a, 1e-6f))
        return -5;
    if (p.Equals(b, 1e-6f))
        return -6;
    if (footOnLine(p, a, b, foot, u, distance))
        return 1;
    const float l = Length(b - a);
    distance = 0.0f;
    foot = p;
    u = Length(p - a) / l;
    // u has no sign here, so the distance to b is checked too: on a line with a at 0, b at 10 and
    // p at -2, u is 0.2 but the other ratio, 1.2, gives 0.
    return u >= kAlmostOne || Length(p - b) / l >= kAlmostOne ? 0 : -1;
}

int lineFoot2D(const Point3& p, const Point3& a, const Point3& b, Point3& foot, float& u,
               float& distance) {
    return footOnLine(flat(p), flat(a), flat(b), foot, u, distance) ? 1 : 0;
}

int altitudeFoot(const Point3& p, const Point3& a, const Point3& b, Point3& foot, float& u,
                 float& distance) {
    return footOnLine(p, a, b, foot, u, distance) ? 1 : 0;
}

int projectOnSegment(const Point3& p, const Point3& a, const Point3& b, double& distance,
                     Point3& foot) {
    const Point3 e = b - a;
    const float l = Length(e);
    if (static_cast<double>(l) < 0.001)
        return 0;
    if (static_cast<double>(Length(p - a)) < 0.001) {
        distance = 0.0;
        foot = a;
        return 1;
    }
    const Point3 unit = e / l;
    foot = a + unit * ((p - a) % unit);
    distance = Length(foot - p);
    const float fromA = Length(foot - a) / l, fromB = Length(foot - b) / l;
    // A foot 12 along a segment of length 10 has fromA = 1.2 and gives 0.
    const bool within = fromA >= 0.0f && fromA <= 1.0f && fromB >= 0.0f && fromB <= 1.0f;
    return within ? 2 : 0;
}
