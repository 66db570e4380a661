// bspbox: the axis-aligned box of a spatial-tree node. Every test of the tree
// looks at x and y only; z is carried along.
#pragma once

#include "geometry/math/point3d.h"

struct bspbox {
    // A box that is not valid takes the first box or point it is grown by.
    bool valid = false;
    Point3d min;
    Point3d max;

    // Not valid, both corners at the origin.
    bspbox() = default;
    // Valid, both corners at `p`.
    explicit bspbox(const Point3d& p) : valid(true), min(p), max(p) {}
    // Valid, the per-axis minimum and maximum of `a` and `b`.
    bspbox(const Point3d& a, const Point3d& b);

    // Grows the box per axis to take in `p`; a box that is not valid becomes
    // the point.
    void extend(const Point3d& p);
    // Grows the box to take in `other`; a box that is not valid takes its
    // corners. A box that is not valid itself adds nothing (its corners are
    // no place).
    void unite(const bspbox& other);
    // Corner i counter-clockwise in XY: 0 (min.x, min.y, min.z), 1 (max.x,
    // min.y, min.z), 2 (max.x, max.y, max.z), 3 (min.x, max.y, max.z); any
    // other i gives the origin.
    Point3d corner(int i) const;
    // The same corner written to `out`; any other i leaves `out` untouched.
    void corner(int i, Point3d& out) const;
    // Halves the box across x for an even `depth`, across y for an odd one:
    // `upper` gets the half above the middle, `lower` the half below.
    void split(int depth, bspbox& upper, bspbox& lower) const;
    // min.x <= p.x <= max.x and min.y <= p.y <= max.y (the valid flag is not
    // looked at, so an invalid box holds only the origin).
    bool containsXY(const Point3d& p) const;
    // True when the segment p-q crosses a side of the box in XY (tolerance
    // 0.001); a segment wholly inside does not cross it.
    bool crossedBySegment(const Point3d& p, const Point3d& q) const;
    // True when a side of this box crosses a side of `other` in XY (tolerance
    // 0.001); nested boxes do not cross.
    bool outlineCrosses(const bspbox& other) const;
};
