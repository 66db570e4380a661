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
// The same for the determinant of the rounded differences taken exactly, and
// for that value corrected to first order in the differences' rounding
// errors (relative to the permanent, plus a share of the value itself).
constexpr double kInCircleBoundExactDifferences = (4.0 + 48.0 * kUnitRoundoff) * kUnitRoundoff;
constexpr double kInCircleBoundCorrected =
    (44.0 + 576.0 * kUnitRoundoff) * kUnitRoundoff * kUnitRoundoff;
constexpr double kEstimateBound = (3.0 + 8.0 * kUnitRoundoff) * kUnitRoundoff;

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

// One point's term of the in-circle determinant, exactly, from rounded
// differences: (dx^2 + dy^2) times the cross term of the other two.
int liftedTerm(double dx, double dy, const double* cross, int crossLength, double* h) {
    double xOnce[8], xTwice[16], yOnce[8], yTwice[16];
    const int xLength =
        scaleExpansion(xOnce, scaleExpansion(cross, crossLength, dx, xOnce), dx, xTwice);
    const int yLength =
        scaleExpansion(yOnce, scaleExpansion(cross, crossLength, dy, yOnce), dy, yTwice);
    return sumExpansions(xTwice, xLength, yTwice, yLength, h);
}

// The in-circle sign when the floating-point filter cannot tell: first the
// determinant of the rounded differences, exactly (the answer when the
// differences were exact), then that value corrected by the differences'
// rounding errors to first order, and only when both are too close to call
// the full exact evaluation. Each step's error bound is the published one for
// this staging. Nothing here allocates.
int adaptiveInCircleSign(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d,
                         double permanent) {
    double adx, adxTail, ady, adyTail, bdx, bdxTail, bdy, bdyTail, cdx, cdxTail, cdy, cdyTail;
    twoSum(a.x, -d.x, adx, adxTail);
    twoSum(a.y, -d.y, ady, adyTail);
    twoSum(b.x, -d.x, bdx, bdxTail);
    twoSum(b.y, -d.y, bdy, bdyTail);
    twoSum(c.x, -d.x, cdx, cdxTail);
    twoSum(c.y, -d.y, cdy, cdyTail);
    double bc[4], ca[4], ab[4], aTerm[32], bTerm[32], cTerm[32], abTerms[64], all[96];
    const int bcLength = crossDifference(bdx, cdy, cdx, bdy, bc);
    const int caLength = crossDifference(cdx, ady, adx, cdy, ca);
    const int abLength = crossDifference(adx, bdy, bdx, ady, ab);
    const int aLength = liftedTerm(adx, ady, bc, bcLength, aTerm);
    const int bLength = liftedTerm(bdx, bdy, ca, caLength, bTerm);
    const int cLength = liftedTerm(cdx, cdy, ab, abLength, cTerm);
    const int abTermsLength = sumExpansions(aTerm, aLength, bTerm, bLength, abTerms);
    const int allLength = sumExpansions(abTerms, abTermsLength, cTerm, cLength, all);
    double det = estimate(all, allLength);
    double bound = kInCircleBoundExactDifferences * permanent;
    if (det >= bound || -det >= bound)
        return signOf(det);
    if (adxTail == 0.0 && adyTail == 0.0 && bdxTail == 0.0 && bdyTail == 0.0 && cdxTail == 0.0 &&
        cdyTail == 0.0)
        return signOf(det);
    bound = kInCircleBoundCorrected * permanent + kEstimateBound * std::fabs(det);
    det += ((adx * adx + ady * ady) *
                ((bdx * cdyTail + cdy * bdxTail) - (bdy * cdxTail + cdx * bdyTail)) +
            2.0 * (adx * adxTail + ady * adyTail) * (bdx * cdy - bdy * cdx)) +
           ((bdx * bdx + bdy * bdy) *
                ((cdx * adyTail + ady * cdxTail) - (cdy * adxTail + adx * cdyTail)) +
            2.0 * (bdx * bdxTail + bdy * bdyTail) * (cdx * ady - cdy * adx)) +
           ((cdx * cdx + cdy * cdy) *
                ((adx * bdyTail + bdy * adxTail) - (ady * bdxTail + bdx * adyTail)) +
            2.0 * (cdx * cdxTail + cdy * cdyTail) * (adx * bdy - ady * bdx));
    if (det >= bound || -det >= bound)
        return signOf(det);
    return exactInCircleSign(a, b, c, d);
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
    return adaptiveInCircleSign(a, b, c, d, permanent);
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
