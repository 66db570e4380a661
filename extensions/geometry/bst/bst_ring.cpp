/*
 * Relinks circular rings by exchanging pointers; a polygon cut is two insertions followed by one
 * splice.
 */
#include "extensions/geometry/bst/bst_ring.h"

bstNode* bstNode::insertAfter(bstNode* b) {
    bstNode* following = next;
    b->next = following;
    b->previous = this;
    following->previous = b;
    next = b;
    return b;
}

void bstNode::unlink() {
    previous->next = next;
    next->previous = previous;
    next = previous = this;
}

void bstNode::splice(bstNode* b) {
    bstNode* mine = next;
    bstNode* theirs = b->next;
    next = theirs;
    theirs->previous = this;
    b->next = mine;
    mine->previous = b;
}

Vertex* Vertex::neighbour(int side) const {
    return static_cast<Vertex*>(side == 0 ? next : previous);
}

Vertex* Vertex::split(Vertex* b) {
    auto* bCopy = new Vertex(b->point());
    b->previous->insertAfter(bCopy);
    insertAfter(new Vertex(point()));
    // The ring now runs this -> this' -> ... -> b' -> b; exchanging the two successors gives this
    // -> b and b' -> this'.
    splice(bCopy);
    return bCopy;
}
