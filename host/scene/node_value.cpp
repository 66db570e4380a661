/*
 * Interns script values for scene nodes in a map that does not own them. The entry goes when
 * either side does: a deleted node clears its value's pointer, and a destroyed value removes
 * itself.
 */
#include "host/scene/node_value.h"

#include <unordered_map>

#include "host/scene/interface.h"
#include "host/script/exceptions.h"
#include "host/script/values.h"

namespace {

std::unordered_map<INode*, MAXNode*>& internedNodes() {
    // Never freed, so value destructors that run during program exit still find it.
    static auto* map = new std::unordered_map<INode*, MAXNode*>;
    return *map;
}

void forgetDeletedNode(INode* node) {
    auto& map = internedNodes();
    auto it = map.find(node);
    if (it == map.end())
        return;
    it->second->node = nullptr;
    map.erase(it);
}

}  // namespace

Value* MAXNode::intern(INode* node) {
    if (!node)
        return &undefined;
    // A static initialiser runs once, so repeated calls register a single listener.
    static const int listener = GetCOREInterface()->addNodeDeletedListener(forgetDeletedNode);
    (void)listener;
    auto& map = internedNodes();
    auto it = map.find(node);
    // In the collector's debug mode a reclaimed value is kept, dead, without
    // its destructor running, so it can still be in the map.
    if (it != map.end() && it->second->isLive())
        return it->second;
    auto* value = new MAXNode(node);
    map[node] = value;
    return value;
}

MAXNode::~MAXNode() {
    auto& map = internedNodes();
    auto it = map.find(node);
    // A newer value may have taken over the entry, which must then stay.
    if (it != map.end() && it->second == this)
        map.erase(it);
}

Text MAXNode::describe() const {
    return node ? KT("$") + Text(node->GetName()) : Text(KT("<Deleted scene node>"));
}

INode* MAXNode::to_node() {
    if (!node)
        throw RuntimeError(KT("Attempt to access deleted scene object"));
    return node;
}
