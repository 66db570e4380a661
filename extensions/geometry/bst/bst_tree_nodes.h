// Nodes of the bst library's ordered trees: a binary tree node, braided into
// a ring in key order, and with a parent and a heap priority for a
// randomized search tree (a treap). Nodes own neither each other nor their
// values: the tree deletes them by walking the ring, so no depth of tree
// can exhaust the stack.
#pragma once

#include "extensions/geometry/bst/bst_ring.h"

template <class T>
class TreeNode {
  public:
    TreeNode* left = nullptr;
    TreeNode* right = nullptr;
    T value;

    explicit TreeNode(T value) : value(value) {}
    TreeNode(const TreeNode&) = delete;
    TreeNode& operator=(const TreeNode&) = delete;
    virtual ~TreeNode() = default;
};

template <class T>
class BraidedNode : public bstNode, public TreeNode<T> {
  public:
    // The ring links give the key order: next is the successor.
    explicit BraidedNode(T value) : TreeNode<T>(value) {}
};

template <class T>
class RandomizedNode : public BraidedNode<T> {
  public:
    RandomizedNode* parent = nullptr;
    // In [0, 1) for a held value; the header's -1 keeps it above every node,
    // and a node on its way out takes 1.5, below every node.
    double priority;

    RandomizedNode(T value, double priority) : BraidedNode<T>(value), priority(priority) {}

    RandomizedNode* leftChild() const { return static_cast<RandomizedNode*>(this->left); }
    RandomizedNode* rightChild() const { return static_cast<RandomizedNode*>(this->right); }

    // Lifts the right child into this node's place (the node must have one
    // and a parent).
    void rotateLeft() {
        RandomizedNode* child = rightChild();
        this->right = child->left;
        if (child->left)
            child->leftChild()->parent = this;
        replaceInParent(child);
        child->left = this;
        parent = child;
    }
    // Lifts the left child into this node's place (the node must have one
    // and a parent).
    void rotateRight() {
        RandomizedNode* child = leftChild();
        this->left = child->right;
        if (child->right)
            child->rightChild()->parent = this;
        replaceInParent(child);
        child->right = this;
        parent = child;
    }
    // Rotates the node up while its parent's priority is greater.
    void bubbleUp() {
        while (parent->priority > priority) {
            if (parent->left == this)
                parent->rotateRight();
            else
                parent->rotateLeft();
        }
    }
    // Rotates the child of smaller priority up (a missing child counting as
    // 2) while this node's priority is greater than it.
    void bubbleDown() {
        for (;;) {
            const double leftPriority = this->left ? leftChild()->priority : 2.0;
            const double rightPriority = this->right ? rightChild()->priority : 2.0;
            if (priority <= (leftPriority < rightPriority ? leftPriority : rightPriority))
                return;
            if (leftPriority < rightPriority)
                rotateRight();
            else
                rotateLeft();
        }
    }

  private:
    void replaceInParent(RandomizedNode* child) {
        if (parent->left == this)
            parent->left = child;
        else
            parent->right = child;
        child->parent = parent;
    }
};
