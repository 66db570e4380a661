#include "extensions/geometry/bst/bst_predicates.h"

#include <cmath>
#include <initializer_list>

#include "extensions/geometry/bst/exact_expansion.h"

namespace {
// Half the distance from 1 to the next double: the relative rounding error.
constexpr double kUnitRoundoff = 1.1102230246251565e-16;
// Bounds on the rounding error of the floating-point determinants, relative
// to their permanents (the same sums with every term taken positive), from
// the published error analysis of expansion-based predicates.
constexpr double kOrientationBound = (3.0 + 16.0 * kUnitRoundoff) * kUnitRoundoff;
constexpr double kInCircleBound = (10.0 + 96.0 * kUnitRoundoff) * kUnitRoundoff;

int signOf(double value) {
    return value > 0.0 ? 1 : (value < 0.0 ? -1 : 0);
}

int exactOrientationSign(const Point3d& a, const Point3d& b, const Point3d& c) {
    using E = ExactExpansion;
    const E left = E::difference(a.x, c.x) * E::difference(b.y, c.y);
    const E right = E::difference(a.y, c.y) * E::difference(b.x, c.x);
    return (left - right).sign();
}

int exactInCircleSign(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d) {
    using E = ExactExpansion;
    const E adx = E::difference(a.x, d.x), ady = E::difference(a.y, d.y);
    const E bdx = E::difference(b.x, d.x), bdy = E::difference(b.y, d.y);
    const E cdx = E::difference(c.x, d.x), cdy = E::difference(c.y, d.y);
    const E aLift = adx * adx + ady * ady;
    const E bLift = bdx * bdx + bdy * bdy;
    const E cLift = cdx * cdx + cdy * cdy;
    const E det = aLift * (bdx * cdy - cdx * bdy) + bLift * (cdx * ady - adx * cdy) +
                  cLift * (adx * bdy - bdx * ady);
    return det.sign();
}

bool before(const Point3d& p, const Point3d& q) {
    return p.x != q.x ? p.x < q.x : p.y < q.y;
}
}  // namespace

int orientationSign(const Point3d& a, const Point3d& b, const Point3d& c) {
    const double left = (a.x - c.x) * (b.y - c.y);
    const double right = (a.y - c.y) * (b.x - c.x);
    const double det = left - right;
    const double bound = kOrientationBound * (std::fabs(left) + std::fabs(right));
    if (det > bound || -det > bound)
        return signOf(det);
    // Both products 0 means a factor was exactly 0 (a difference of doubles
    // rounds to 0 only when they are equal): the determinant is 0.
    if (bound == 0.0)
        return 0;
    return exactOrientationSign(a, b, c);
}

int inCircleSign(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d) {
    const double adx = a.x - d.x, ady = a.y - d.y;
    const double bdx = b.x - d.x, bdy = b.y - d.y;
    const double cdx = c.x - d.x, cdy = c.y - d.y;
    const double bdxcdy = bdx * cdy, cdxbdy = cdx * bdy;
    const double cdxady = cdx * ady, adxcdy = adx * cdy;
    const double adxbdy = adx * bdy, bdxady = bdx * ady;
    const double aLift = adx * adx + ady * ady;
    const double bLift = bdx * bdx + bdy * bdy;
    const double cLift = cdx * cdx + cdy * cdy;
    const double det =
        aLift * (bdxcdy - cdxbdy) + bLift * (cdxady - adxcdy) + cLift * (adxbdy - bdxady);
    const double permanent = (std::fabs(bdxcdy) + std::fabs(cdxbdy)) * aLift +
                             (std::fabs(cdxady) + std::fabs(adxcdy)) * bLift +
                             (std::fabs(adxbdy) + std::fabs(bdxady)) * cLift;
    const double bound = kInCircleBound * permanent;
    if (det > bound || -det > bound)
        return signOf(det);
    return exactInCircleSign(a, b, c, d);
}

// The determinant is linear in each point's lift, and the coefficient of a
// point's lift is (up to sign) the orientation of the other three: raising
// the smallest point by an infinitesimal gives the sign of that coefficient.
int inCircleSignTieBroken(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d) {
    const int sign = inCircleSign(a, b, c, d);
    if (sign != 0)
        return sign;
    const Point3d* smallest = &a;
    for (const Point3d* p : {&b, &c, &d}) {
        if (before(*p, *smallest))
            smallest = p;
    }
    if (smallest == &a)
        return orientationSign(d, b, c);
    if (smallest == &b)
        return orientationSign(a, d, c);
    if (smallest == &c)
        return orientationSign(a, b, d);
    return -orientationSign(a, b, c);
}
