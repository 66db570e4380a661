// The operations over a whole spatial tree: inserting with splitting, merging
// equal nodes, collecting leaves, intersecting the primitives of each leaf and
// putting spline segments into a node. Nodes and primitives are those of
// bsp_node.h, all from one arena.
#pragma once

#include <QList>
#include <QVector>

class Spline;
class bspnode;

// Walks `item` down from `node`: every node whose box the item overlaps lists
// it (without a duplicate test); a leaf listing more than ten items per level
// of depth splits when `splitAllowed` (passing its items on). An item that
// does not overlap `node` changes nothing; so does a null item.
void insertIntoTree(bspnode* node, bspnode* item, bool splitAllowed);
// True when b was the same as a (b then takes a's coordinates or items);
// otherwise a's items are merged into b and every item of b that is the same
// as a is replaced by a. So equal points anywhere below b come to share a's
// coordinates and b's lists refer to a.
bool mergeDuplicates(bspnode* a, bspnode* b);
// Appends every leaf below `node` (itself when it is one), depth first, the
// first child before the second.
void collectLeaves(bspnode* node, QVector<bspnode*>& leaves);
// a->intersect(b, split) when a handles b's kind, else b->intersect(a, split),
// so that a pair gives the same result in either order. False for null.
bool intersectEitherWay(bspnode* a, bspnode* b, bool split);
// In every leaf below `node`, depth first, each pair of items i < j is merged
// (mergeDuplicates) and intersected with splitting (intersectEitherWay). The
// new pieces join the lists as they are walked.
void intersectLeaves(bspnode* node);
// insertSplineSegments for each spline (null ones skipped).
void insertSplines(bspnode* node, const QList<Spline*>& splines);
// One bspsegment per segment of `spline` (the closing one too on a Closed
// spline), each added to `node` by bspnode::insertIfNew (not passed down the
// tree). The spline must keep its knots' addresses and outlive the tree.
void insertSplineSegments(bspnode* node, Spline* spline);
