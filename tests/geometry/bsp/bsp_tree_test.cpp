/*
 * Checks the boxes, the splitting tree and the bookkeeping that nodes share. An item inserted at
 * the root is listed there and passed down to each child whose box it meets, so one node can stand
 * in several lists at once. Splitting depends on the length of a node's list and its depth, and
 * the axis on the depth alone. Since lists and parent pointers refer to the same nodes, the later
 * tests check that merging and destroying keep these references consistent.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <limits>

#include "geometry/bsp/bsp_edge.h"
#include "geometry/bsp/bsp_segment.h"
#include "geometry/bsp/bsp_tree.h"
#include "geometry/bsp/bsp_tree_walks.h"
#include "tests/geometry/bsp/bsp_fixtures.h"
#include "tests/geometry/spline_fixtures.h"

namespace {

using bsp_test::emptyRoot;
using bsp_test::expectPoint;

TEST(BspBox, ConstructionAndGrowth) {
    const bspbox none;
    EXPECT_FALSE(none.valid);

    // The two points may be given in any mix of low and high values; each axis is sorted by
    // itself, as with z from 5 and -4 to -4 and 5.
    const bspbox two({3, -1, 5}, {1, 2, -4});
    EXPECT_TRUE(two.valid);
    expectPoint(two.min, {1, -1, -4});
    expectPoint(two.max, {3, 2, 5});

    bspbox grown;
    grown.extend({4, 4, 4});  // an invalid box becomes the point, not (0,0,0)-(4,4,4)
    EXPECT_TRUE(grown.valid);
    expectPoint(grown.min, {4, 4, 4});
    grown.unite(bspbox({-1, 6, 0}));
    expectPoint(grown.min, {-1, 4, 0});
    expectPoint(grown.max, {4, 6, 4});
    grown.unite(bspbox());  // an invalid box is no place: nothing added
    expectPoint(grown.min, {-1, 4, 0});

    // An invalid box takes over the other box as it is, without mixing in its own default values.
    bspbox taken;
    taken.unite(two);
    EXPECT_TRUE(taken.valid);
    expectPoint(taken.max, {3, 2, 5});
}

// Corners 0 and 1 carry the lower z, 2 and 3 the upper. An index outside 0 to 3 gives (0, 0, 0)
// from the returning form, while the form with an output argument leaves that argument unchanged.
TEST(BspBox, CornersRunCounterClockwise) {
    const bspbox box({0, 0, 1}, {2, 3, 4});
    const Point3d expected[] = {{0, 0, 1}, {2, 0, 1}, {2, 3, 4}, {0, 3, 4}};
    for (int i = 0; i < 4; ++i)
        expectPoint(box.corner(i), expected[i]);
    expectPoint(box.corner(4), {0, 0, 0});
    Point3d untouched(7, 7, 7);
    box.corner(-1, untouched);
    expectPoint(untouched, {7, 7, 7});
    box.corner(2, untouched);
    expectPoint(untouched, {2, 3, 4});
}

// Odd depths halve y, here at 2, and even depths halve x, here at 5. The upper box is the half
// with the greater values on that axis.
TEST(BspBox, SplitHalvesAcrossYAtOddDepth) {
    const bspbox box({0, 0, 0}, {10, 4, 0});
    bspbox upper, lower;
    box.split(1, upper, lower);
    expectPoint(upper.min, {0, 2, 0});
    expectPoint(upper.max, {10, 4, 0});
    expectPoint(lower.max, {10, 2, 0});
    box.split(2, upper, lower);
    expectPoint(upper.min, {5, 0, 0});
    expectPoint(lower.max, {5, 4, 0});
}

// The same two points serve as opposite corners of a second box and as the ends of a segment.
struct BoxCase {
    const char* what;
    Point3d a, b;  // the second box, or the segment
    bool outlineCrosses, segmentCrosses;
};

// Both checks ask about outlines, not areas. A nested box or segment gives false, so containment
// has to be tested separately; a surrounding box also gives false, while its diagonal does cross
// the square. Touching counts as crossing.
TEST(BspBox, OutlinesAndSegmentsAgainstTheUnitSquareOfTwo) {
    const bspbox box({0, 0, 0}, {2, 2, 0});
    const BoxCase cases[] = {
        {"overlapping", {1, 1, 0}, {3, 3, 0}, true, true},
        {"nested inside", {0.5, 0.5, 0}, {1.5, 1.5, 0}, false, false},
        {"around it", {-1, -1, 0}, {3, 3, 0}, false, true},
        {"apart", {5, 5, 0}, {6, 6, 0}, false, false},
        {"touching a side", {2, 0.5, 0}, {3, 1, 0}, true, true},
    };
    for (const BoxCase& c : cases) {
        EXPECT_EQ(box.outlineCrosses(bspbox(c.a, c.b)), c.outlineCrosses) << c.what;
        EXPECT_EQ(box.crossedBySegment(c.a, c.b), c.segmentCrosses) << c.what;
    }
    EXPECT_TRUE(bspbox({0, 0, 0}, {4, 4, 0}).containsXY({4, 2, 9}));  // on the side, z ignored
    EXPECT_FALSE(bspbox({0, 0, 0}, {4, 4, 0}).containsXY({4.001, 2, 0}));
}

// The limit grows with depth: 10 items at depth 1 and 20 at depth 2. A node splits when an
// insertion takes it past its limit.
TEST(BspTree, RootSplitsAtTheEleventhItemAndChildrenAtTheTwentyFirst) {
    bsptree tree;
    bspnode* root = emptyRoot(tree, {0, 0, 0}, {10, 10, 0});
    for (int i = 0; i < 10; ++i)
        insertIntoTree(root, tree.create<bsppoint>(Point3d(1 + i * 0.5, 8, 0), root), true);
    EXPECT_EQ(root->firstChild, nullptr);
    insertIntoTree(root, tree.create<bsppoint>(Point3d(2, 2, 0), root), true);
    ASSERT_NE(root->firstChild, nullptr);
    // Splitting copies references down and keeps the parent's list complete, so the root still
    // lists 11 items while its children list 10 and 1.
    EXPECT_EQ(root->size(), 11);
    EXPECT_EQ(root->firstChild->depth, 2);
    expectPoint(root->firstChild->box().min, {0, 5, 0});  // upper half in y
    expectPoint(root->secondChild->box().max, {10, 5, 0});
    EXPECT_EQ(root->firstChild->size(), 10);
    EXPECT_EQ(root->secondChild->size(), 1);

    // Ten more in the upper half: the upper child lists 20, then splits at 21.
    for (int i = 0; i < 10; ++i)
        insertIntoTree(root, tree.create<bsppoint>(Point3d(1 + i * 0.5, 9, 0), root), true);
    bspnode* upper = root->firstChild;
    EXPECT_EQ(upper->size(), 20);
    EXPECT_EQ(upper->firstChild, nullptr);
    insertIntoTree(root, tree.create<bsppoint>(Point3d(9, 9, 0), root), true);
    ASSERT_NE(upper->firstChild, nullptr);
    expectPoint(upper->firstChild->box().min, {5, 5, 0});  // right half in x
    expectPoint(upper->secondChild->box().max, {5, 10, 0});
    // x runs 1 ... 5.5 in both rows; the two points at x = 5 lie on the
    // dividing line and go to both halves.
    EXPECT_EQ(upper->firstChild->size(), 5);
    // The left half gets the nine points from x = 1 to 5 of both rows, 18 in total. The right half
    // gets x = 5 and 5.5 of both rows and the point (9, 9), 5 in total. The sum is 23 for 21
    // points, the two on the line being listed twice.
    EXPECT_EQ(upper->secondChild->size(), 18);

    QVector<bspnode*> leaves;
    collectLeaves(root, leaves);
    // Only nodes without children are collected, the first child's side before the second's; the
    // root and the split upper node are left out.
    EXPECT_EQ(leaves,
              (QVector<bspnode*>{upper->firstChild, upper->secondChild, root->secondChild}));
}

TEST(BspTree, AnItemAcrossBothChildrenIsListedByAllThreeAndOutsideItemsByNone) {
    bsptree tree;
    bspnode* root = emptyRoot(tree, {0, 0, 0}, {10, 10, 0});
    // Split by hand, since one item would not reach the limit.
    root->split();
    bspedge* across = tree.create<bspedge>(Point3d(2, 1, 0), Point3d(3, 9, 0), root);
    insertIntoTree(root, across, true);
    EXPECT_TRUE(root->contains(across));
    EXPECT_TRUE(root->firstChild->contains(across));
    EXPECT_TRUE(root->secondChild->contains(across));

    // The root's box is not grown for this edge: it lies wholly beyond x = 10 and is dropped, as
    // is the null item after it.
    insertIntoTree(root, tree.create<bspedge>(Point3d(20, 1, 0), Point3d(30, 9, 0), root), true);
    insertIntoTree(root, nullptr, true);
    EXPECT_EQ(root->size(), 1);
    EXPECT_EQ(root->firstChild->size(), 1);
}

TEST(BspNode, ItemsVerticesAndAncestors) {
    bsptree tree;
    bspnode* root = tree.create<bspnode>(nullptr);
    bspnode* child = tree.create<bspnode>(root);
    bspnode* grandchild = tree.create<bspnode>(child);
    EXPECT_EQ(grandchild->depth, 3);
    EXPECT_EQ(grandchild->ancestor(false), child);
    EXPECT_EQ(grandchild->ancestor(true), root);
    // Without a parent a node is its own ancestor, so callers get a node and not null.
    EXPECT_EQ(root->ancestor(false), root);
    child->parent = child;  // a node that is its own parent ends the climb
    EXPECT_EQ(grandchild->ancestor(true), child);

    bsppoint* a = tree.create<bsppoint>(Point3d(1, 2, 3), nullptr);
    bsppoint* b = tree.create<bsppoint>(Point3d(4, 5, 6), nullptr);
    EXPECT_TRUE(root->insertIfNew(a));
    EXPECT_TRUE(root->insertIfNew(b));
    EXPECT_FALSE(root->insertIfNew(a));  // already listed
    // Besides listing the item, insertIfNew sets its parent and grows the box, which began invalid
    // here and ends up spanning the two points.
    EXPECT_EQ(a->parent, root);
    EXPECT_EQ(root->item(0), a);
    EXPECT_EQ(root->item(2), nullptr);
    EXPECT_EQ(root->item(-1), nullptr);
    EXPECT_EQ(root->vertex(1), b->coordinates());
    EXPECT_EQ(root->vertex(2), nullptr);
    expectPoint(root->box().min, {1, 2, 3});
    expectPoint(root->box().max, {4, 5, 6});

    root->setItemFlags(0x8);
    EXPECT_EQ(a->flagWord(), 0x8);
    EXPECT_EQ(b->flagWord(), 0x8);
}

TEST(BspNode, SamenessIdentityAndAssignment) {
    bsptree tree;
    bsppoint* p = tree.create<bsppoint>(Point3d(0, 0, 0), nullptr);
    bsppoint* q = tree.create<bsppoint>(Point3d(10, 0, 0), nullptr);
    bsppoint* pNear = tree.create<bsppoint>(Point3d(0.005, 0, 0), nullptr);
    bsppoint* qNear = tree.create<bsppoint>(Point3d(10, 0.005, 0), nullptr);
    bspedge* e = tree.create<bspedge>(p, q, nullptr);
    bspedge* reversed = tree.create<bspedge>(qNear, pNear, nullptr);
    bspedge* shared = tree.create<bspedge>(q, p, nullptr);
    // Edges compare their end points with the tolerance of points, and the direction does not
    // matter. Identity allows the reversed order too, but requires the coordinates to be shared.
    EXPECT_TRUE(e->isSame(reversed));  // either order of the items
    EXPECT_FALSE(e->isIdentical(reversed));
    EXPECT_TRUE(e->isIdentical(shared));
    EXPECT_FALSE(e->isSame(p));

    bspnode* emptyA = tree.create<bspnode>(nullptr);
    bspnode* emptyB = tree.create<bspnode>(nullptr);
    EXPECT_TRUE(emptyA->isSame(emptyB));

    // Assigning takes over the other edge's points and box, so both edges now refer to the same
    // end nodes.
    reversed->assign(e);
    EXPECT_EQ(reversed->start(), p);
    expectPoint(reversed->box().max, {10, 0, 0});
    emptyA->assign(p);  // another kind: nothing
    EXPECT_TRUE(emptyA->isEmpty());
}

TEST(BspTree, MergingMakesEqualPointsShareTheFirstNodesCoordinates) {
    bsptree tree;
    bspedge* a = tree.create<bspedge>(Point3d(0, 0, 0), Point3d(5, 0, 0), nullptr);
    bspedge* b = tree.create<bspedge>(Point3d(5.004, 0.003, 0), Point3d(5, 5, 0), nullptr);
    // The return value tells whether the two nodes as a whole are duplicates. It is false for
    // these edges, yet their matching ends are merged: (5.004, 0.003) is within 0.01 of (5, 0) on
    // each axis.
    EXPECT_FALSE(mergeDuplicates(a, b));
    EXPECT_EQ(b->start(), a->end());  // b's list now refers to a's point
    EXPECT_EQ(b->start()->coordinates(), a->end()->coordinates());
    EXPECT_TRUE(mergeDuplicates(a, a));

    bspedge* copy = tree.create<bspedge>(Point3d(5, 0, 0), Point3d(0, 0, 0), nullptr);
    // The copy runs the other way and still counts as a duplicate. Taking a's items also turns it
    // round, so it then starts at (0, 0, 0).
    EXPECT_TRUE(mergeDuplicates(a, copy));
    EXPECT_EQ(copy->start(), a->start());  // took a's items
}

TEST(BspTree, BucketTableLooksOnlyInTheBucketOfTheRadius) {
    bsptree tree;
    bspnode* root = tree.create<bspnode>(nullptr);
    bsppoint* p = tree.create<bsppoint>(Point3d(3, 4, 0), nullptr);
    root->insertIfNew(p);
    EXPECT_TRUE(root->findIdentical(p));

    const int before = tree.nodeCount();
    // Switching the table on does not fill it from the node's list. Until items are put into the
    // buckets, findIdentical misses even those that the node itself lists.
    root->setBuckets(true);
    ASSERT_NE(root->bucketNode(), nullptr);
    EXPECT_EQ(root->bucketNode()->size(), bspnode::kBucketCount);
    EXPECT_EQ(root->bucketNode()->item(0)->depth, 2);
    EXPECT_FALSE(root->findIdentical(p));    // the buckets are empty
    root->bucketNode()->item(0)->append(p);  // radius 5: bucket 0
    EXPECT_TRUE(root->findIdentical(p));

    const double radii[] = {499999.0,
                            500000.0,
                            1e300,
                            -60.0,
                            std::numeric_limits<double>::quiet_NaN(),
                            std::numeric_limits<double>::infinity()};
    // The point is in bucket 0 and nowhere else in the table. Large, negative and non-finite radii
    // must give a plain miss and not lead to an index outside the table.
    for (double r : radii) {
        p->setRadius(r);
        EXPECT_FALSE(root->findIdentical(p)) << r;
    }
    root->setBuckets(false);
    EXPECT_EQ(root->bucketNode(), nullptr);
    EXPECT_EQ(tree.nodeCount(), before);  // the table and its buckets are freed
}

TEST(BspTree, DestroyingTakesNodesOutOfEveryListAndPointer) {
    bsptree tree;
    bspnode* root = emptyRoot(tree, {0, 0, 0}, {10, 10, 0});
    root->split();
    bspedge* e = tree.create<bspedge>(Point3d(1, 1, 0), Point3d(9, 9, 0), root);
    // Fetched while the edge still exists, because deleteItems frees the edge.
    bsppoint* start = e->start();
    insertIntoTree(root, e, false);
    ASSERT_TRUE(root->firstChild->contains(e));

    // The diagonal edge is listed by the root and by both children. Freeing it through the root
    // has to clear the children's lists too, or they would keep a dangling pointer.
    root->deleteItems();
    EXPECT_TRUE(root->isEmpty());
    EXPECT_TRUE(root->firstChild->isEmpty());
    EXPECT_TRUE(root->secondChild->isEmpty());
    // The edge's parts stay, and no longer name a freed parent.
    EXPECT_EQ(start->parent, nullptr);
    EXPECT_NE(start->coordinates(), nullptr);

    bspnode* upper = root->firstChild;
    // Destroying a child clears the parent's pointer to it and leaves the sibling in place. The
    // local pointer must not be used after this.
    upper->destroy();
    EXPECT_EQ(root->firstChild, nullptr);
    EXPECT_NE(root->secondChild, nullptr);
}

TEST(BspTree, SplineSegmentsGoIntoTheNodeWithItsDepth) {
    Spline open = spline_test::polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}});
    Spline closed = spline_test::polyline({{0, 0, 0}, {10, 0, 0}, {10, 10, 0}}, true);
    bsptree tree;
    bspnode* root = tree.create<bspnode>(nullptr);
    bspnode* node = tree.create<bspnode>(root);
    insertSplines(node, {&open, nullptr, &closed});
    // The open spline with 3 knots gives 2 segments, the closed one 3, and the null entry is
    // skipped.
    ASSERT_EQ(node->size(), 5);
    for (int i = 0; i < node->size(); ++i) {
        EXPECT_EQ(node->at(i)->type(), bspnode::SegmentKind);
        EXPECT_EQ(node->at(i)->parent, node);
        EXPECT_EQ(node->at(i)->depth, node->depth);
    }
    const bspsegment* closing = static_cast<bspsegment*>(node->at(4));
    // The index counts within the segment's own spline, not within the node's list. This segment
    // runs from knot 2 at (10, 10) back to (0, 0), so its middle is (5, 5).
    EXPECT_EQ(closing->knotIndex, 2);
    expectPoint(*closing->coordinates(), {5, 5, 0});
    expectPoint(node->box().min, {0, 0, 0});
    expectPoint(node->box().max, {10, 10, 0});
}

}  // namespace
