/*
 * Triangles of the spatial tree, built as three edges over shared corner points and cut into
 * smaller triangles at points that fall on or in them. intersect passes edges, segments and faces
 * down to the edges, while a point goes to cutAtPoint. A cut shrinks this face in place through
 * reshape and hands the rest to addFace, so the pieces together cover the old triangle.
 */
#include "geometry/bsp/bsp_face.h"

#include "geometry/bsp/bsp_tree.h"
#include "geometry/bsp/bsp_tree_walks.h"
#include "geometry/math/ray3d.h"
#include "geometry/shape/pline.h"

bspface::bspface(const bspkey& key, bsppoint* a, bsppoint* b, bsppoint* c) : bspnode(key, nullptr) {
    setCorners(a, b, c);
}

bspface::bspface(const bspkey& key, const Point3d& a, const Point3d& b, const Point3d& c,
                 bspnode* parent)
    : bspnode(key, parent) {
    bsppoint* pc = key.tree().create<bsppoint>(c, this);
    bsppoint* pb = key.tree().create<bsppoint>(b, this);
    bsppoint* pa = key.tree().create<bsppoint>(a, this);
    setCorners(pa, pb, pc);
}

// m_corners is filled first because the loop reads it. Each new edge adopts its two ends, so a
// corner's parent is the last edge made with it. If two corners are the same node, two of the
// edges join the same pair of points and insertIfNew drops the second, leaving fewer than three
// items. The corners (0, 0, 0), (3, 0, 0), (0, 3, 0) have centroid (1, 1, 0), radius about 1.414.
void bspface::setCorners(bsppoint* p0, bsppoint* p1, bsppoint* p2) {
    m_corners = {p0, p1, p2};
    clear();
    m_box = bspbox();
    const Point3d* a = pointCoordinates(p0);
    const Point3d* b = pointCoordinates(p1);
    const Point3d* c = pointCoordinates(p2);
    if (a)
        m_box = bspbox(*a);
    if (a && b && c)
        radius = ((*a + *b + *c) / 3.0).length();
    for (int k = 0; k < 3; ++k)
        insertIfNew(tree().create<bspedge>(m_corners[k], m_corners[(k + 1) % 3], this));
}

int bspface::type() const {
    return FaceKind;
}

bool bspface::hasExtent() const {
    return true;
}

bool bspface::isFace() const {
    return true;
}

bool bspface::intersectsKind(int kind) const {
    return kind == PointKind || kind == EdgeKind || kind == SegmentKind || kind == FaceKind;
}

bool bspface::intersectRay(const Ray3d& ray, Point3d& hit) {
    const Point3d* a = pointCoordinates(m_corners[0]);
    const Point3d* b = pointCoordinates(m_corners[1]);
    const Point3d* c = pointCoordinates(m_corners[2]);
    return a && b && c && ray.intersectTriangle(*a, *b, *c, hit);
}

bool bspface::intersect(bspnode* n, bool split) {
    if (!n || n == this)
        return false;
    switch (n->type()) {
        case EdgeKind:
        case SegmentKind:
            // Splits append edge pieces to this list: the bound is read anew.
            for (int k = 0; k < size(); ++k)
                intersectEitherWay(at(k), n, split);
            // False even after a cut: bspnode::intersect stops at the first true, so this lets it
            // go on to its remaining items.
            return false;
        case FaceKind:
            for (int k = 0; k < n->size(); ++k)
                intersect(n->at(k), split);
            return false;
        case PointKind:
            return cutAtPoint(static_cast<bsppoint*>(n), split);
        default:
            return false;
    }
}

bool bspface::cutAtPoint(bsppoint* n, bool split) {
    const Point3d* p = n->coordinates();
    // findIdentical searches down through the edges to their ends, so a point already used by this
    // face or an edge piece listed in it is turned away.
    if (!p || findIdentical(n))
        return false;
    PLine outline;
    for (bsppoint* corner : m_corners) {
        const Point3d* c = pointCoordinates(corner);
        // A point at a corner would leave a face without area.
        if (!c || p->equalsWithin(*c, bspedge::kOnEdgeTolerance, true))
            return false;
        outline.append(*c);
    }
    for (int k = 0; k < 3; ++k) {
        if (!pointOnEdge(*p, outline[k], outline[(k + 1) % 3]))
            continue;
        if (split) {
            // y and z are read before reshape replaces the corners. For n on edge 0 of (A, B, C),
            // this face becomes (A, n, C) and the new one (C, n, B), both with the old winding.
            bsppoint* y = m_corners[(k + 1) % 3];
            bsppoint* z = m_corners[(k + 2) % 3];
            std::array<bsppoint*, 3> cut = m_corners;
            cut[(k + 1) % 3] = n;  // edge k now ends at n, edge k + 1 starts there
            reshape(cut);
            addFace(z, n, y);
        }
        return true;
    }
    if (!outline.contains(*p))
        return false;
    if (split) {
        bsppoint* a = m_corners[0];
        bsppoint* b = m_corners[1];
        bsppoint* c = m_corners[2];
        reshape({a, b, n});
        addFace(b, c, n);
        addFace(a, n, c);
    }
    return true;
}

// Box and radius are saved because setCorners recomputes them; the kept box still encloses the
// smaller triangle. Flags go by place, not by end points: after an inside cut the edge b->n
// carries the flags of the former b->c.
void bspface::reshape(const std::array<bsppoint*, 3>& corners) {
    const bspbox keptBox = m_box;
    const double keptRadius = radius;
    int edgeFlags[3] = {0, 0, 0};
    for (int k = 0; k < 3; ++k)
        edgeFlags[k] = item(k) ? item(k)->flagWord() : 0;
    setCorners(corners[0], corners[1], corners[2]);
    for (int k = 0; k < 3; ++k) {
        if (item(k))
            item(k)->replaceFlags(edgeFlags[k]);
    }
    m_box = keptBox;
    radius = keptRadius;
}

void bspface::addFace(bsppoint* a, bsppoint* b, bsppoint* c) {
    insertIntoTree(parent ? parent : this, tree().create<bspface>(a, b, c), true);
}
