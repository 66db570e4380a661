// The circular doubly linked rings of the bst library: bstNode links, the
// polygon Vertex and the ListNode of a polygon list.
#pragma once

#include "extensions/geometry/bst/bst_point.h"

class bstNode {
  public:
    bstNode* next;
    bstNode* previous;

    // A ring of one.
    bstNode() : next(this), previous(this) {}
    bstNode(const bstNode&) = delete;
    bstNode& operator=(const bstNode&) = delete;
    // Leaves the ring first, so that deleting one node never leaves its
    // neighbours pointing at freed memory.
    virtual ~bstNode() { unlink(); }

    // Links b (a ring of one) in between this node and its next; returns b.
    bstNode* insertAfter(bstNode* b);
    // Joins previous and next; this node becomes a ring of one.
    void unlink();
    // Exchanges the successors of this node and b: joins two rings, or splits
    // one into two when both lie in it.
    void splice(bstNode* b);
};

class Vertex : public bstNode, public bstPoint {
  public:
    explicit Vertex(const bstPoint& point) : bstPoint(point) {}

    // The next vertex for side 0, the previous one for any other side. Every
    // node of a vertex's ring is a Vertex.
    Vertex* neighbour(int side) const;
    bstPoint point() const { return *this; }
    // Cuts the ring along the chord between this vertex and b (both in one
    // ring): copies of b and of this vertex are linked in, and the ring is
    // spliced so that this vertex runs on to b, while the returned copy of b
    // starts the other ring: b' -> this' -> the vertices that lay strictly
    // between this and b -> back to b'.
    Vertex* split(Vertex* b);
};

// A ring member holding one value, which it does not own.
template <class T>
class ListNode : public bstNode {
  public:
    T value;
    explicit ListNode(T value = T()) : value(value) {}
};
