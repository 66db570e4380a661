/*
 * Keeps two structures over one set of nodes: a search tree hanging from the header's right link,
 * and a ring in key order that closes through the same header. Insertion and removal have to
 * update both, while random priorities shape the tree. A successful find or insert leaves its node
 * in the window, which next() steps on from.
 */
#include "extensions/geometry/bst/bst_ordered_tree.h"

template <class T>
bstOrderedTree<T>::bstOrderedTree() : header_(new Node(nullptr, -1.0)), window_(header_) {}

template <class T>
bstOrderedTree<T>::~bstOrderedTree() {
    while (!isEmpty())
        delete asNode(header_->next);  // unlinks itself
    delete header_;
}

template <class T>
T bstOrderedTree<T>::find(const T key) {
    if (!key)
        return nullptr;
    Node* node = header_->rightChild();
    while (node) {
        const int order = bstKeyOrder<T>::compare(key, node->value);
        if (order == 0) {
            window_ = node;
            return node->value;
        }
        node = order < 0 ? node->leftChild() : node->rightChild();
    }
    return nullptr;
}

template <class T>
T bstOrderedTree<T>::insert(T value) {
    if (!value)
        return nullptr;
    Node* parent = header_;
    Node* node = header_->rightChild();
    int order = 1;  // an empty tree's root is the header's right child
    while (node) {
        order = bstKeyOrder<T>::compare(value, node->value);
        if (order == 0)
            return nullptr;
        parent = node;
        node = order < 0 ? node->leftChild() : node->rightChild();
    }
    auto* added = new Node(value, drawPriority());
    added->parent = parent;
    // A new left child comes directly before its parent in key order and a new right child
    // directly after it, so the ring needs no search: 15 hung left of 20 goes in after 20's old
    // predecessor.
    if (order < 0) {
        parent->left = added;
        parent->previous->insertAfter(added);
    } else {
        parent->right = added;
        parent->insertAfter(added);
    }
    window_ = added;
    added->bubbleUp();
    return value;
}

template <class T>
void bstOrderedTree<T>::remove(const T key) {
    // find leaves the match in the window, so that is the node to remove.
    if (find(key) && window_ != header_)
        removeNode(window_);
}

template <class T>
T bstOrderedTree<T>::removeMin() {
    if (isEmpty())
        return nullptr;
    Node* node = asNode(header_->next);
    const T value = node->value;
    removeNode(node);
    return value;
}

template <class T>
T bstOrderedTree<T>::first() {
    // In an empty tree the ring leads back to the header, whose null value is returned.
    window_ = asNode(header_->next);
    return window_->value;
}

template <class T>
T bstOrderedTree<T>::next() {
    window_ = asNode(window_->next);
    if (window_ == header_)
        window_ = asNode(header_->next);
    return window_->value;
}

template <class T>
void bstOrderedTree<T>::removeNode(Node* node) {
    // Drawn priorities stay below 1, so 1.5 sinks the node under the others; it must reach the
    // bottom because only its parent's link is cleared below.
    node->priority = 1.5;
    node->bubbleDown();
    Node* parent = node->parent;
    if (parent->left == node)
        parent->left = nullptr;
    else
        parent->right = nullptr;
    if (window_ == node)
        window_ = asNode(node->previous);
    delete node;  // unlinks itself
}

template <class T>
double bstOrderedTree<T>::drawPriority() {
    return static_cast<double>(generator_() % 32767) / 32767.0;
}

template class bstOrderedTree<bstEdge*>;
template class bstOrderedTree<bstPoint*>;
