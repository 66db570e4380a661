// Exact orientation and in-circle signs for the tests, by integer arithmetic
// on the points scaled to integers: an answer independent of the library's
// predicates. Both tests first try long double (its rounding is below
// 1e-18 of the terms' size) and fall back to the integers when the result is
// too close to call.
#pragma once

#include <algorithm>
#include <cmath>
#include <initializer_list>
#include <vector>

#include "geometry/math/point3d.h"
#include "tests/extensions/geometry/bst/exact_integer.h"

namespace bsttest {

class ExactPlane {
  public:
    // Chooses one power of two that makes every coordinate an integer.
    explicit ExactPlane(const std::vector<Point3d>& points) {
        for (const Point3d& p : points) {
            for (double v : {p.x, p.y}) {
                int exponent = 0;
                if (v != 0.0) {
                    std::frexp(v, &exponent);
                    shift_ = std::max(shift_, 53 - exponent);
                }
            }
        }
    }

    // Sign of (b - a) x (c - a): 1 counterclockwise, -1 clockwise, 0 collinear.
    int orientation(const Point3d& a, const Point3d& b, const Point3d& c) const {
        using L = long double;
        const L left = (L(b.x) - a.x) * (L(c.y) - a.y), right = (L(b.y) - a.y) * (L(c.x) - a.x);
        if (std::fabs(left - right) > 1e-15L * (std::fabs(left) + std::fabs(right)) ||
            exactInLongDouble({a, b, c}, std::fabs(left) + std::fabs(right)))
            return (left > right) - (left < right);
        const ExactInteger ax = at(a.x), ay = at(a.y);
        return ((at(b.x) - ax) * (at(c.y) - ay) - (at(b.y) - ay) * (at(c.x) - ax)).sign();
    }

    // For a, b, c counterclockwise: 1 when d lies strictly inside their
    // circle, 0 on it, -1 outside (signs swapped for clockwise).
    int inCircle(const Point3d& a, const Point3d& b, const Point3d& c, const Point3d& d) const {
        using L = long double;
        const L adx = L(a.x) - d.x, ady = L(a.y) - d.y, bdx = L(b.x) - d.x, bdy = L(b.y) - d.y;
        const L cdx = L(c.x) - d.x, cdy = L(c.y) - d.y;
        const L al = adx * adx + ady * ady, bl = bdx * bdx + bdy * bdy, cl = cdx * cdx + cdy * cdy;
        const L det = al * (bdx * cdy - cdx * bdy) + bl * (cdx * ady - adx * cdy) +
                      cl * (adx * bdy - bdx * ady);
        const L size = al * (std::fabs(bdx * cdy) + std::fabs(cdx * bdy)) +
                       bl * (std::fabs(cdx * ady) + std::fabs(adx * cdy)) +
                       cl * (std::fabs(adx * bdy) + std::fabs(bdx * ady));
        if (std::fabs(det) > 1e-15L * size || exactInLongDouble({a, b, c, d}, size))
            return (det > 0) - (det < 0);
        const ExactInteger dx = at(d.x), dy = at(d.y);
        const ExactInteger eax = at(a.x) - dx, eay = at(a.y) - dy, ebx = at(b.x) - dx,
                           eby = at(b.y) - dy, ecx = at(c.x) - dx, ecy = at(c.y) - dy;
        const ExactInteger eal = eax * eax + eay * eay, ebl = ebx * ebx + eby * eby,
                           ecl = ecx * ecx + ecy * ecy;
        return (eal * (ebx * ecy - ecx * eby) + ebl * (ecx * eay - eax * ecy) +
                ecl * (eax * eby - ebx * eay))
            .sign();
    }

  private:
    ExactInteger at(double v) const { return ExactInteger::scaled(v, shift_); }

    // Integer coordinates whose determinant terms stay below 2^62: every
    // intermediate fits the long double mantissa, so nothing was rounded.
    static bool exactInLongDouble(std::initializer_list<Point3d> points, long double size) {
        for (const Point3d& p : points) {
            if (std::floor(p.x) != p.x || std::floor(p.y) != p.y)
                return false;
        }
        return size < 0x1p62L;
    }

    int shift_ = 0;
};

}  // namespace bsttest
