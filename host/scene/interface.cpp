/*
 * Owns the scene's nodes and keeps the selection and the records of calls made to it. nodes_ holds
 * ownership, while the selection and the parent and child links are plain pointers, so DeleteNode
 * must clear those before it frees a node. The root is owned apart from nodes_, so name lookup,
 * selection and deletion pass it by. Methods that take a node from outside check it with
 * isSceneNode before changing anything through it.
 */
#include "host/scene/interface.h"

#include <QString>
#include <algorithm>

#include "host/scene/bitmap_manager.h"

Interface* GetCOREInterface() {
    static Interface* core = new Interface;  // outlives every static value
    return core;
}

int GetSystemSetting(int id) {
    GetCOREInterface()->noteSystemSetting(id);
    return 0;
}

Interface::Interface() : root_(std::make_unique<INode>(nullptr, Text(KT("Scene Root")))) {
    root_->root_ = true;
}

INode* Interface::CreateObjectNode(std::unique_ptr<Object> object, TextView name) {
    // A given name is used as it is, even when another node has it. With neither a name nor an
    // object, the name stays empty.
    const Text nodeName =
        name.empty() && object ? uniqueName(object->DefaultNodeName()) : Text(name);
    nodes_.push_back(std::make_unique<INode>(std::move(object), nodeName));
    INode* node = nodes_.back().get();
    root_->AttachChild(node);
    return node;
}

void Interface::DeleteNode(INode* node) {
    if (!isSceneNode(node))
        return;
    // A copy, so that a listener may remove itself.
    const auto listeners = deletedListeners_;
    // Listeners run while the node is still whole: selected, linked and owned.
    for (const auto& listener : listeners)
        listener.second(node);
    DeSelectNode(node);
    INode* parent = node->GetParentNode();
    // AttachChild removes the child from this node's list, so index 0 is the next child each time
    // and the loop ends when the list is empty. World transforms are untouched, so the children
    // stay where they are.
    while (node->NumberOfChildren() > 0)
        parent->AttachChild(node->GetChildNode(0));
    node->detachFromParent();
    // This frees the node and its object, so it has to come after the last use of `node`.
    nodes_.erase(std::find_if(nodes_.begin(), nodes_.end(),
                              [node](const auto& owned) { return owned.get() == node; }));
}

bool Interface::CollapseNode(INode* node, bool) {
    return isSceneNode(node) && node->GetObjectRef() != nullptr;
}

bool Interface::ConvertNode(INode* node, Class_ID id) {
    if (!isSceneNode(node) || !node->GetObjectRef())
        return false;
    Object* object = node->GetObjectRef();
    Object* converted = object->ConvertToType(time_, id);
    if (!converted)
        return false;
    // SetObjectRef deletes the old object, so pointers to it end here. An unchanged object must
    // not be passed in, as it would be deleted while the node still refers to it.
    if (converted != object)
        node->SetObjectRef(std::unique_ptr<Object>(converted));
    return true;
}

INode* Interface::GetINodeByName(TextView name) const {
    const QString wanted = toQString(name);
    for (const auto& node : nodes_) {
        if (toQString(node->GetName()).compare(wanted, Qt::CaseInsensitive) == 0)
            return node.get();
    }
    return nullptr;
}

std::vector<INode*> Interface::sceneNodes() const {
    std::vector<INode*> list;
    for (const auto& node : nodes_)
        list.push_back(node.get());
    return list;
}

INode* Interface::GetSelNode(int i) const {
    return i >= 0 && i < GetSelNodeCount() ? selection_[static_cast<size_t>(i)] : nullptr;
}

void Interface::SelectNode(INode* node, bool clearSelection) {
    // Clearing comes before the check, so a null or foreign node with clearSelection leaves the
    // selection empty.
    if (clearSelection)
        selection_.clear();
    if (!isSceneNode(node))
        return;
    if (std::find(selection_.begin(), selection_.end(), node) == selection_.end()) {
        selection_.push_back(node);
    }
}

void Interface::DeSelectNode(INode* node) {
    selection_.erase(std::remove(selection_.begin(), selection_.end(), node), selection_.end());
}

bool Interface::ProgressStart(TextView title, bool dispBar, LPTHREAD_START_ROUTINE fn, LPVOID arg) {
    // Recorded before `fn` runs, so progress calls made by `fn` follow the Start entry.
    progressCalls_.push_back({ProgressCall::Start, Text(title), 0, dispBar});
    if (fn)
        fn(arg);
    return true;
}

void Interface::ProgressUpdate(int pct, bool showPct, TextView title) {
    progressCalls_.push_back({ProgressCall::Update, Text(title), pct, showPct});
}

void Interface::ProgressEnd() {
    progressCalls_.push_back({ProgressCall::End, Text(), 0, false});
}

void Interface::RedrawViews(TimeValue t, DWORD vpFlags) {
    noteTime(t);
    ++redraws_;
    redrawFlags_.push_back(vpFlags);
}

int Interface::addNodeDeletedListener(std::function<void(INode*)> listener) {
    deletedListeners_.emplace_back(nextListenerId_, std::move(listener));
    // Ids count up from 1 and are not reused, so removing an old id cannot hit a later listener.
    return nextListenerId_++;
}

void Interface::removeNodeDeletedListener(int id) {
    deletedListeners_.erase(std::remove_if(deletedListeners_.begin(), deletedListeners_.end(),
                                           [id](const auto& entry) { return entry.first == id; }),
                            deletedListeners_.end());
}

void Interface::resetScene() {
    // Going through DeleteNode tells the listeners about each node. The records are cleared
    // afterwards, so whatever listeners add to them during the deletions is dropped too. The
    // listeners themselves stay registered.
    while (!nodes_.empty())
        DeleteNode(nodes_.back().get());
    selection_.clear();
    progressCalls_.clear();
    sceneMtls_.clear();
    TheManager->clearWindows();
    timesPassed_.clear();
    time_ = 0;
    redraws_ = 0;
    redrawFlags_.clear();
    systemSettingCalls_.clear();
    activeView_.resetView();
}

bool Interface::isSceneNode(INode* node) const {
    // Compares addresses without reading through `node`, so the pointer need not refer to a live
    // node.
    return node && std::any_of(nodes_.begin(), nodes_.end(),
                               [node](const auto& owned) { return owned.get() == node; });
}

void Interface::MakeNameUnique(Text& name) const {
    // The number is added to the whole name: a taken "Box001" becomes "Box001001" if that is free.
    if (GetINodeByName(name))
        name = uniqueName(name);
}

Text Interface::uniqueName(TextView base) const {
    // Among n + 1 numbers at least one is free when the scene has n nodes.
    for (int number = 1;; ++number) {
        // Padding never shortens: 7 gives "007" and 1000 gives "1000".
        const QString suffix = QString::number(number).rightJustified(3, QLatin1Char('0'));
        const Text candidate = Text(base) + fromQString(suffix);
        if (!GetINodeByName(candidate))
            return candidate;
    }
}
