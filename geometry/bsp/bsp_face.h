// bspface: a triangle primitive of the spatial tree. Its items are its three
// edges p0->p1, p1->p2, p2->p0; it also keeps its three corner points, so
// that its corners stay right when merging puts an edge of either direction
// in place of one of its own.
#pragma once

#include <array>

#include "geometry/bsp/bsp_edge.h"

class bspface : public bspnode {
  public:
    // No parent; setCorners(a, b, c).
    bspface(const bspkey& key, bsppoint* a, bsppoint* b, bsppoint* c);
    // Three new points holding copies of a, b, c (the face their parent), then
    // setCorners of them.
    bspface(const bspkey& key, const Point3d& a, const Point3d& b, const Point3d& c,
            bspnode* parent);

    // The corners in order; null entries when made from null points.
    const std::array<bsppoint*, 3>& corners() const { return m_corners; }
    // New edges p0->p1, p1->p2, p2->p0 (the face their parent) replace the
    // items; the box grows from p0 over them, radius |centroid|.
    void setCorners(bsppoint* p0, bsppoint* p1, bsppoint* p2);

    int type() const override;
    bool hasExtent() const override;
    // An edge or a segment: intersected with each of the face's edges. A
    // face: this face with each of its edges. Both false. A point other than
    // a corner (and not within 0.001 of one in x and y): true when it lies on
    // an edge (within 0.001) or inside; with `split` the face is cut there,
    // into two faces for a point on an edge, three for one inside. The new
    // faces join the tree with splitting (below the parent, or this face);
    // this face keeps its box and radius. Any other kind: false.
    bool intersect(bspnode* n, bool split) override;
    // Ray3d::intersectTriangle with the corners.
    bool intersectRay(const Ray3d& ray, Point3d& hit) override;
    bool isFace() const override;
    bool intersectsKind(int kind) const override;

  private:
    bool cutAtPoint(bsppoint* n, bool split);
    // The face becomes the given corners with new edges, keeping its box,
    // radius and the flags of the edges in each place.
    void reshape(const std::array<bsppoint*, 3>& corners);
    // A new face of the corners, put into the tree next to this one.
    void addFace(bsppoint* a, bsppoint* b, bsppoint* c);

    std::array<bsppoint*, 3> m_corners{};
};
