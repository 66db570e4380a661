// The host interface: the scene's nodes under one root, the node selection,
// the current time and the viewport redraws. GetCOREInterface() gives the one
// instance. Methods in lower camel case exist only in the stand-in, for tests
// and the runner.
#pragma once

#include <functional>
#include <memory>
#include <set>
#include <vector>

#include "host/scene/inode.h"
#include "host/scene/mtl_base_lib.h"
#include "host/scene/progress.h"
#include "host/scene/viewport.h"

// The redraw of RedrawViews that callers ask for when they changed the scene.
constexpr DWORD REDRAW_NORMAL = 8;

class Interface {
  public:
    // The current animation time (0 at start).
    TimeValue GetTime() const { return time_; }
    void SetTime(TimeValue t) { time_ = t; }

    // The root of the node hierarchy: it carries no object and is never in the
    // node list or the selection.
    INode* GetRootNode() const { return root_.get(); }
    // A new node carrying `object`, a child of the root, with identity
    // transforms; it is not selected. An empty name gives the object's default
    // node name with the first free three-digit number ("Box001").
    INode* CreateObjectNode(std::unique_ptr<Object> object, TextView name = {});
    // Deletes a node of this scene and its object; it leaves the selection and
    // its children move to its parent. Other pointers do nothing.
    void DeleteNode(INode* node);
    // The first node of that name (compared without regard to case), or null.
    INode* GetINodeByName(TextView name) const;
    // Collapses the node's modifier stack into its base object. The scene has
    // no modifiers, so the node's object already is its collapsed form and
    // stays; `noWarning` is taken for the host's form of the call. False for
    // a node that is not in the scene or carries no object.
    bool CollapseNode(INode* node, bool noWarning = false);
    // Replaces the node's object by its conversion to class `id` (the object
    // itself when it is of that class already). False, with the node
    // unchanged, when it is not in the scene or its object does not convert.
    bool ConvertNode(INode* node, Class_ID id);
    // Leaves `name` as it is when no node has it (compared as GetINodeByName
    // does); otherwise it becomes the name followed by the first free
    // three-digit number ("Shape_attach001").
    void MakeNameUnique(Text& name) const;
    // Every node but the root, in creation order.
    std::vector<INode*> sceneNodes() const;

    // The scene's material library; nodes' materials are not in it unless added.
    MtlBaseLib* GetSceneMtls() { return &sceneMtls_; }

    // The node selection, in the order the nodes were selected.
    int GetSelNodeCount() const { return static_cast<int>(selection_.size()); }
    // The selected node at index i, or null outside 0 .. GetSelNodeCount() - 1.
    INode* GetSelNode(int i) const;
    // Adds a scene node to the selection, after clearing it when `clearSelection`.
    void SelectNode(INode* node, bool clearSelection = true);
    void DeSelectNode(INode* node);
    void ClearNodeSelection() { selection_.clear(); }

    // The progress bar (see progress.h). Start records the call and then,
    // as the host does, calls `fn` with `arg` once; true.
    bool ProgressStart(TextView title, bool dispBar, LPTHREAD_START_ROUTINE fn, LPVOID arg);
    void ProgressUpdate(int pct, bool showPct = true, TextView title = {});
    void ProgressEnd();
    // The progress calls since the last reset, in order.
    const std::vector<ProgressCall>& progressCalls() const { return progressCalls_; }

    // Redraw requests; the stand-in counts them and keeps the flags each
    // RedrawViews call passed, in order.
    void RedrawViews(TimeValue t, DWORD vpFlags = REDRAW_NORMAL);
    void ForceCompleteRedraw() { ++redraws_; }
    int redrawCount() const { return redraws_; }
    const std::vector<DWORD>& redrawFlags() const { return redrawFlags_; }

    // The viewport the user works in; a reset scene gives it its default view.
    ViewExp& GetActiveViewExp() { return activeView_; }

    // Every time passed to a scene call that takes one, since the last reset.
    const std::set<TimeValue>& timesPassed() const { return timesPassed_; }
    void noteTime(TimeValue t) { timesPassed_.insert(t); }

    // The codes GetSystemSetting was asked for since the last reset, in order.
    const std::vector<int>& systemSettingCalls() const { return systemSettingCalls_; }
    void noteSystemSetting(int id) { systemSettingCalls_.push_back(id); }

    // Called with each node just before it is deleted (by DeleteNode or
    // resetScene); returns an id for removeNodeDeletedListener.
    int addNodeDeletedListener(std::function<void(INode*)> listener);
    void removeNodeDeletedListener(int id);

    // An empty scene at time 0 with an empty material library, no recorded
    // redraws, times, system settings, progress or bitmap windows and the
    // default view.
    void resetScene();

  private:
    friend Interface* GetCOREInterface();

    // A setting of the host application by its code. The scene has no settings:
    // it records the code (see Interface::systemSettingCalls) and answers 0.
    int GetSystemSetting(int id);
    Interface();
    bool isSceneNode(INode* node) const;
    Text uniqueName(TextView base) const;

    std::unique_ptr<INode> root_;
    std::vector<std::unique_ptr<INode>> nodes_;
    std::vector<INode*> selection_;
    MtlBaseLib sceneMtls_;
    std::vector<std::pair<int, std::function<void(INode*)>>> deletedListeners_;
    std::vector<ProgressCall> progressCalls_;
    std::set<TimeValue> timesPassed_;
    TimeValue time_ = 0;
    int redraws_ = 0;
    std::vector<DWORD> redrawFlags_;
    std::vector<int> systemSettingCalls_;
    ViewExp activeView_;
    int nextListenerId_ = 1;
};

Interface* GetCOREInterface();

// A setting of the host application by its code. The scene has no settings:
// it records the code (see Interface::systemSettingCalls) and answers 0.
int GetSystemSetting(int id);
