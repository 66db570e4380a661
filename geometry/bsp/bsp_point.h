// bsppoint: a point primitive of the spatial tree. It refers to a coordinate
// triple: its own (held by the arena) or, after setCoordinates or a merge,
// another point's or a knot's, which it then shares.
#pragma once

#include "geometry/bsp/bsp_node.h"

class bsppoint : public bspnode {
  public:
    // Two points are the same when x, y and z each differ by less than this.
    static constexpr double kSameTolerance = 0.01;

    // No coordinates: such a point overlaps nothing and is the same as nothing.
    bsppoint(const bspkey& key, bspnode* parent);
    // A copy of `p` (held by the arena); radius |p|, box the point.
    bsppoint(const bspkey& key, const Point3d& p, bspnode* parent);

    // The coordinates this point refers to; null when it has none.
    Point3d* coordinates() const { return m_coordinates; }
    // Refers to `p` from now on (not copied; it must outlive the tree).
    void setCoordinates(Point3d* p) { m_coordinates = p; }
    // Writes (x, y, z) into the coordinates referred to; nothing without any.
    void moveTo(double x, double y, double z);

    int type() const override;
    // The coordinates lie in n's box in XY.
    bool overlaps(const bspnode* n) const override;
    bool hasExtent() const override;
    // n is a point and identical, or within kSameTolerance on each axis.
    bool isSame(const bspnode* n) const override;
    // n is a point referring to the same coordinates.
    bool isIdentical(const bspnode* n) const override;
    // When n is a point: refers to n's coordinates.
    void assign(const bspnode* n) override;
    // The coordinates, whatever the index.
    Point3d* vertex(int i) const override;
    // Points cut nothing; an intersection with one is asked of the other node.
    bool intersectsKind(int kind) const override;

  protected:
    Point3d* m_coordinates = nullptr;
};

// The coordinates of `node` when it is a point (or a spline segment, read as
// its midpoint); null otherwise or without coordinates.
Point3d* pointCoordinates(const bspnode* node);
