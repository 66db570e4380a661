/*
 * Common behaviour of tree nodes and primitives: recursive queries over the item list, duplicate
 * detection, halving into children and the optional bucket table. Queries such as overlaps and
 * intersect pass down until a primitive's override answers. insertIfNew builds up a node's list
 * and box, and split needs that box complete before it divides it. Nodes are created and destroyed
 * through the tree's arena.
 */
#include "geometry/bsp/bsp_node.h"

#include <cmath>

#include "geometry/bsp/bsp_tree.h"
#include "geometry/bsp/bsp_tree_walks.h"

bspnode::bspnode(const bspkey& key, bspnode* parent)
    : parent(parent), depth(parent ? parent->depth + 1 : 1), m_tree(key.tree()) {}

bspnode::~bspnode() = default;

int bspnode::type() const {
    return NodeKind;
}

const bspbox& bspnode::box() const {
    return m_box;
}

bool bspnode::overlaps(const bspnode* n) const {
    for (int i = 0; i < size(); ++i) {
        if (at(i) && at(i)->overlaps(n))
            return true;
    }
    return false;
}

bool bspnode::hasExtent() const {
    return false;
}

bool bspnode::intersect(bspnode* n, bool split) {
    for (int i = 0; i < size(); ++i) {
        if (at(i) && at(i)->intersect(n, split))
            return true;
    }
    return false;
}

bool bspnode::intersectRay(const Ray3d& ray, Point3d& hit) {
    for (int i = 0; i < size(); ++i) {
        if (at(i) && at(i)->intersectRay(ray, hit))
            return true;
    }
    return false;
}

bool bspnode::isFace() const {
    return false;
}

// The comparison recurses down to the points, whose tolerance decides. A null item on this side
// matches nothing and makes the answer false.
bool bspnode::isSame(const bspnode* n) const {
    if (!n || n->type() != type() || n->size() != size())
        return false;
    for (int i = 0; i < size(); ++i) {
        const bspnode* mine = at(i);
        bool found = false;
        for (int k = 0; mine && !found && k < n->size(); ++k)
            found = mine->isSame(n->at(k));
        if (!found)
            return false;
    }
    return true;
}

// Items are compared by pointer, without recursion or regard to order, so edges over the same two
// point nodes are identical in either direction. Two empty plain nodes are identical as well.
bool bspnode::isIdentical(const bspnode* n) const {
    if (!n || n->type() != type() || n->size() != size())
        return false;
    for (int i = 0; i < size(); ++i) {
        if (!n->contains(at(i)))
            return false;
    }
    return true;
}

bspnode* bspnode::item(int i) const {
    return i >= 0 && i < size() ? at(i) : nullptr;
}

// Parent, depth, radius and flags stay as they were, and the listed items keep their own parent.
void bspnode::assign(const bspnode* n) {
    if (!n || n == this || n->type() != type())
        return;
    m_box = n->box();
    QVector<bspnode*>::operator=(*n);
}

Point3d* bspnode::vertex(int i) const {
    const bspnode* part = item(i);
    return part ? part->vertex(i) : nullptr;
}

bool bspnode::intersectsKind(int) const {
    return true;
}

void bspnode::setItemFlags(int mask) {
    for (int i = 0; i < size(); ++i) {
        if (at(i))
            at(i)->addFlags(mask);
    }
}

bspnode* bspnode::ancestor(bool topmost) {
    if (!parent)
        return this;
    if (!topmost)
        return parent;
    bspnode* node = this;
    for (int steps = m_tree.nodeCount(); steps > 0 && node->parent && node->parent != node; --steps)
        node = node->parent;
    return node;
}

bool bspnode::insertIfNew(bspnode* x) {
    if (!x || findIdentical(x))
        return false;
    m_box.unite(x->box());
    x->parent = this;
    append(x);
    return true;
}

// Each child is one deeper, so the halving axis alternates. The child boxes are set before any
// insertion, because insertIntoTree ignores items outside them. At depth 1 a box with y from 0 to
// 10 gives the upper child 5 to 10 and the lower 0 to 5. The loop reads size() anew because cuts
// can lengthen lists.
void bspnode::split() {
    firstChild = m_tree.create<bspnode>(this);
    secondChild = m_tree.create<bspnode>(this);
    m_box.split(depth, firstChild->m_box, secondChild->m_box);
    for (int i = 0; i < size(); ++i) {
        bspnode* x = at(i);
        insertIntoTree(firstChild, x, true);
        insertIntoTree(secondChild, x, true);
    }
}

bool bspnode::findIdentical(const bspnode* x) const {
    if (!x)
        return false;
    if (m_buckets) {
        // Radii from 500000 on would index past the table.
        const double r = x->radius;
        // The range is checked before the cast, since converting NaN or too large a double to int
        // is undefined. Radius 137.2 becomes 137, and 137 / 50 picks bucket 2, which covers 100 up
        // to 150.
        if (!std::isfinite(r) || r < 0.0 || r >= double(kBucketCount) * kBucketWidth)
            return false;
        const bspnode* bucket = m_buckets->item(static_cast<int>(r) / kBucketWidth);
        return bucket && bucket->findIdentical(x);
    }
    if (isIdentical(x))
        return true;
    for (int i = 0; i < size(); ++i) {
        if (at(i) && at(i)->findIdentical(x))
            return true;
    }
    return false;
}

void bspnode::setBuckets(bool enable) {
    if (m_buckets) {
        // A copy is destroyed, buckets and table node together, because destroying nodes takes
        // them out of the very list being walked.
        QVector<bspnode*> table = *m_buckets;
        table.append(m_buckets);
        m_tree.destroy(table);
        m_buckets = nullptr;
    }
    if (!enable)
        return;
    bspnode* table = m_tree.create<bspnode>(this);
    table->reserve(kBucketCount);
    // Plain append, because insertIfNew would refuse the buckets: empty plain nodes count as
    // identical to one another.
    for (int i = 0; i < kBucketCount; ++i)
        table->append(m_tree.create<bspnode>(this));
    m_buckets = table;
}

bool bspnode::rayHitFaces(const Ray3d& ray, Point3d& hit) const {
    for (int i = 0; i < size(); ++i) {
        bspnode* face = at(i);
        if (face && face->isFace() && face->intersectRay(ray, hit))
            return true;
    }
    return false;
}

void bspnode::deleteItems() {
    // The copy keeps the pointers alive past clear(), which empties this list.
    const QVector<bspnode*> items = *this;
    clear();
    m_tree.destroy(items);
}

void bspnode::destroy() {
    m_tree.destroy(this);
}
