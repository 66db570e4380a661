/*
 * Grows, halves and tests axis-aligned boxes. An invalid box counts as empty, so a box can be
 * built up from nothing by adding points or other boxes. Halving and containment look at x and y
 * only, while the crossing tests walk the four corners as a closed outline and compare its sides
 * in pairs.
 */
#include "geometry/bsp/bsp_box.h"

#include <algorithm>

#include "geometry/curves/segment_geometry.h"

namespace {

// Sides are tested as bounded lines with this snapping tolerance.
constexpr double kSideTolerance = 0.001;

bool sideCrosses(const Point3d& a0, const Point3d& a1, const Point3d& b0, const Point3d& b1) {
    Point3d hit;
    double ta = 0.0, tb = 0.0;
    return intersectLines(a0, a1, b0, b1, hit, ta, tb, true, true, kSideTolerance);
}

}  // namespace

bspbox::bspbox(const Point3d& a, const Point3d& b)
    : valid(true),
      min(std::min(a.x, b.x), std::min(a.y, b.y), std::min(a.z, b.z)),
      max(std::max(a.x, b.x), std::max(a.y, b.y), std::max(a.z, b.z)) {}

void bspbox::extend(const Point3d& p) {
    // The first point replaces an empty box outright, so its stored bounds never enter the result.
    if (!valid) {
        *this = bspbox(p);
        return;
    }
    extendBox(p, min, max);
}

void bspbox::unite(const bspbox& other) {
    if (!other.valid)
        return;
    if (!valid) {
        *this = other;
        return;
    }
    extendBox(other.max, min, max);
    extendBox(other.min, min, max);
}

Point3d bspbox::corner(int i) const {
    Point3d p;
    corner(i, p);
    return p;
}

// Corners 0 and 1 lie at min.z, 2 and 3 at max.z; another index leaves out untouched.
void bspbox::corner(int i, Point3d& out) const {
    switch (i) {
        case 0:
            out = min;
            break;
        case 1:
            out = Point3d(max.x, min.y, min.z);
            break;
        case 2:
            out = max;
            break;
        case 3:
            out = Point3d(min.x, max.y, max.z);
            break;
        default:
            break;
    }
}

// Even depths halve x, odd ones y. At depth 3 a y range of 0 to 10 becomes 5 to 10 in upper and 0
// to 5 in lower.
void bspbox::split(int depth, bspbox& upper, bspbox& lower) const {
    const int axis = (depth & 1) ? 1 : 0;
    upper = *this;
    lower = *this;
    const double middle = (min[axis] + max[axis]) / 2.0;
    upper.min[axis] = middle;
    lower.max[axis] = middle;
}

bool bspbox::containsXY(const Point3d& p) const {
    return min.x <= p.x && p.x <= max.x && min.y <= p.y && p.y <= max.y;
}

// Only the sides are tested, so a segment wholly inside gives false.
bool bspbox::crossedBySegment(const Point3d& p, const Point3d& q) const {
    for (int k = 0; k < 4; ++k) {
        if (sideCrosses(corner(k), corner((k + 1) % 4), p, q))
            return true;
    }
    return false;
}

bool bspbox::outlineCrosses(const bspbox& other) const {
    for (int k = 0; k < 4; ++k) {
        for (int m = 0; m < 4; ++m) {
            if (sideCrosses(corner(k), corner((k + 1) % 4), other.corner(m),
                            other.corner((m + 1) % 4)))
                return true;
        }
    }
    return false;
}
