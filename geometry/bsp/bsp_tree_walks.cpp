/*
 * Fills the spatial tree and then resolves what meets inside it. Segments are put into a node,
 * insertIntoTree lists items in the nodes they overlap, and intersectLeaves merges and cuts the
 * pairs of each leaf. A cut calls back into insertIntoTree, so a list can grow while it is being
 * walked.
 */
#include "geometry/bsp/bsp_tree_walks.h"

#include "geometry/bsp/bsp_segment.h"
#include "geometry/bsp/bsp_tree.h"
#include "geometry/spline/spline.h"

namespace {
// A leaf splits once it lists more than this many items per level of depth.
constexpr int kItemsPerLevel = 10;
}  // namespace

void insertIntoTree(bspnode* node, bspnode* item, bool splitAllowed) {
    if (!item)
        return;
    while (node && item->overlaps(node)) {
        node->append(item);
        // The limit grows with depth: at depth 2 a leaf splits on its 21st item, since 2 * 10 <
        // 21.
        if (node->depth * kItemsPerLevel < node->size() && !node->firstChild && splitAllowed) {
            node->split();
            // The split has already passed the new item on with the others; walking further would
            // list it twice.
            return;
        }
        if (node->firstChild)
            insertIntoTree(node->firstChild, item, splitAllowed);
        node = node->secondChild;
    }
}

bool mergeDuplicates(bspnode* a, bspnode* b) {
    if (!a || !b)
        return false;
    if (a == b)
        return true;
    if (b->isSame(a)) {
        b->assign(a);
        return true;
    }
    // Both nestings are searched, each item of a against b and then a against each item of b. For
    // a point P in a and a segment b ending at the same place, the inner call puts P into b's
    // list. The result stays false for such merges below the top.
    for (int i = 0; i < a->size(); ++i)
        mergeDuplicates(a->at(i), b);
    for (int j = 0; j < b->size(); ++j) {
        if (mergeDuplicates(a, b->at(j)))
            (*b)[j] = a;
    }
    return false;
}

void collectLeaves(bspnode* node, QVector<bspnode*>& leaves) {
    if (!node)
        return;
    if (!node->firstChild && !node->secondChild) {
        leaves.append(node);
        return;
    }
    collectLeaves(node->firstChild, leaves);
    collectLeaves(node->secondChild, leaves);
}

bool intersectEitherWay(bspnode* a, bspnode* b, bool split) {
    if (!a || !b)
        return false;
    if (a->intersectsKind(b->type()))
        return a->intersect(b, split);
    return b->intersect(a, split);
}

void intersectLeaves(bspnode* node) {
    if (!node)
        return;
    if (node->firstChild || node->secondChild) {
        intersectLeaves(node->firstChild);
        intersectLeaves(node->secondChild);
        return;
    }
    // Splits append their pieces to this list: the bounds are read anew.
    for (int i = 0; i < node->size(); ++i) {
        for (int j = i + 1; j < node->size(); ++j) {
            bspnode* a = node->at(i);
            bspnode* b = node->at(j);
            mergeDuplicates(a, b);
            intersectEitherWay(a, b, true);
        }
    }
}

void insertSplines(bspnode* node, const QList<Spline*>& splines) {
    for (Spline* spline : splines)
        insertSplineSegments(node, spline);
}

void insertSplineSegments(bspnode* node, Spline* spline) {
    if (!node || !spline)
        return;
    // With 4 knots an open spline gives segments 0 to 2, a Closed one also segment 3.
    for (int i = 0; i < spline->count() && (i + 1 < spline->count() || spline->Closed); ++i) {
        bspsegment* segment = node->tree().create<bspsegment>(spline, i, node->parent);
        if (!node->insertIfNew(segment))
            segment->destroy();
    }
}
