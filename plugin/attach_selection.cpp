// Merging every selected node that can become a triangle mesh into one new
// mesh node in world space (see SelectionMerge); a selected shape that does
// not show its render mesh is only deselected.
#include "host/scene/node_value.h"
#include "plugin/attach_selection_merge.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

Value* AttachSelection_cf(Value**, int) {
    Interface* ip = coreInterface();
    const TimeValue t = currentTime();
    SelectionMerge merge(ip, t);
    for (int i = 0; i < ip->GetSelNodeCount();) {
        INode* node = ip->GetSelNode(i);
        if (merge.count(node))
            ++i;
        else
            ip->DeSelectNode(node);
    }
    merge.mergeSelection();
    ip->SelectNode(merge.node());
    ip->RedrawViews(t);
    return MAXNode::intern(merge.node());
}
