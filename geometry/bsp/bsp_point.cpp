/*
 * Points of the spatial tree, each reading its position through a pointer to a coordinate triple
 * that several points may share. Sharing is what isIdentical tests, while isSame compares values.
 */
#include "geometry/bsp/bsp_point.h"

#include <cmath>

#include "geometry/bsp/bsp_tree.h"

bsppoint::bsppoint(const bspkey& key, bspnode* parent) : bspnode(key, parent) {}

bsppoint::bsppoint(const bspkey& key, const Point3d& p, bspnode* parent)
    : bspnode(key, parent), m_coordinates(key.tree().keepCoordinates(p)) {
    radius = p.length();
    m_box = bspbox(p);
}

// Radius and box are not updated: the point keeps its bucket key, while overlaps reads the new
// position.
void bsppoint::moveTo(double x, double y, double z) {
    if (m_coordinates)
        *m_coordinates = Point3d(x, y, z);
}

int bsppoint::type() const {
    return PointKind;
}

bool bsppoint::overlaps(const bspnode* n) const {
    return m_coordinates && n && n->box().containsXY(*m_coordinates);
}

bool bsppoint::hasExtent() const {
    return false;
}

bool bsppoint::isSame(const bspnode* n) const {
    if (!m_coordinates || !n || n->type() != PointKind)
        return false;
    const Point3d* other = pointCoordinates(n);
    if (!other)
        return false;
    // Differences must stay below the tolerance: x of 1.000 and 1.009 match, 1.000 and 1.012 do
    // not. Matches do not chain: 0 matches 0.008 and 0.008 matches 0.016, but 0 does not match
    // 0.016.
    return other == m_coordinates || (std::fabs(other->x - m_coordinates->x) < kSameTolerance &&
                                      std::fabs(other->y - m_coordinates->y) < kSameTolerance &&
                                      std::fabs(other->z - m_coordinates->z) < kSameTolerance);
}

bool bsppoint::isIdentical(const bspnode* n) const {
    return m_coordinates && n && n->type() == PointKind && pointCoordinates(n) == m_coordinates;
}

void bsppoint::assign(const bspnode* n) {
    if (n && n->type() == PointKind) {
        if (Point3d* other = pointCoordinates(n))
            m_coordinates = other;
    }
}

Point3d* bsppoint::vertex(int) const {
    return m_coordinates;
}

bool bsppoint::intersectsKind(int) const {
    return false;
}

Point3d* pointCoordinates(const bspnode* node) {
    const bsppoint* point = dynamic_cast<const bsppoint*>(node);
    return point ? point->coordinates() : nullptr;
}
