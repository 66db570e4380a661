// The script value of a scene node. There is one value per node; it stays
// valid after its node is deleted, but then refuses to give the node.
#pragma once

#include "host/script/value.h"

class MAXNode : public Value {
  public:
    // The node's value, made on first use. A null node gives `undefined`.
    static Value* intern(INode* node);
    ~MAXNode() override;

    const TextChar* className() const override { return KT("MAXNode"); }
    // "$<name>", or "<Deleted scene node>".
    Text describe() const override;
    // The node; a deleted node throws RuntimeError.
    INode* to_node() override;

    // Null once the node is deleted.
    INode* node;

  private:
    explicit MAXNode(INode* node) : node(node) {}
};
