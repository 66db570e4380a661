// The bst library's ordered tree: a randomized search tree whose nodes are
// also braided into a ring in key order, read through a window (the current
// node). bstEdgeTree holds edges by bstEdge::compare; bstPointRing holds
// points by comparePoints and is the ordered point ring the polygon
// algorithms read. A tree owns its nodes, not the values they hold.
#pragma once

#include <random>

#include "extensions/geometry/bst/bst_edge.h"
#include "extensions/geometry/bst/bst_tree_nodes.h"

// The key order of a tree's values.
template <class T>
struct bstKeyOrder;
template <>
struct bstKeyOrder<bstEdge*> {
    static int compare(const bstEdge* e, const bstEdge* f) { return bstEdge::compare(*e, *f); }
};
template <>
struct bstKeyOrder<bstPoint*> {
    static int compare(const bstPoint* p, const bstPoint* q) { return comparePoints(*p, *q); }
};

template <class T>
class bstOrderedTree {
  public:
    bstOrderedTree();
    bstOrderedTree(const bstOrderedTree&) = delete;
    bstOrderedTree& operator=(const bstOrderedTree&) = delete;
    // Deletes every node (not the values).
    ~bstOrderedTree();

    // The held value equal to `key` in key order, which becomes the window;
    // null (window unchanged) when there is none.
    T find(const T key);
    // Adds `value` and makes its node the window; returns it. Null, with
    // nothing added, for a null value or when an equal value is held.
    T insert(T value);
    // Removes the held value equal to `key`, if any (see removeMin for the
    // window).
    void remove(const T key);
    // Removes the first value in key order and returns it; null when empty.
    // A removed window moves to its predecessor in the ring (possibly the
    // header, from which next() goes to the first value).
    T removeMin();
    // The window moves to the first value in key order; returns it (null when empty).
    T first();
    // The window moves to the next value in key order, wrapping from the last
    // to the first; returns it (null when empty).
    T next();
    bool isEmpty() const { return header_->next == header_; }

  private:
    using Node = RandomizedNode<T>;
    static Node* asNode(bstNode* node) { return static_cast<Node*>(node); }
    void removeNode(Node* node);
    // A priority in [0, 1). From a generator of the tree's own: no other
    // code's random sequence moves, and the order never depends on it.
    double drawPriority();

    Node* header_;
    Node* window_;
    std::minstd_rand generator_;
};

using bstEdgeTree = bstOrderedTree<bstEdge*>;
using bstPointRing = bstOrderedTree<bstPoint*>;

// The point a ring entry stands for: the point itself, or an edge's org.
inline const bstPoint& ringPoint(const bstPoint* p) {
    return *p;
}
inline const bstPoint& ringPoint(const bstEdge* e) {
    return e->org;
}
