// The later AttachSelection: selected meshes merge into one new mesh node as
// in the first form (SelectionMerge), and selected shapes that show no render
// mesh merge into one new spline-shape node, "Shape_attach", in world space.
#include "extensions/primitives/shape_conversion.h"
#include "geometry/shape/shape.h"
#include "host/scene/node_value.h"
#include "plugin/attach_selection_merge.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

namespace {

// The evaluation channels of the new mesh that the merge rebuilt.
constexpr std::uint32_t kMergedMeshChannels = 0x800027FF;
// The host setting asked for after each merged node.
constexpr int kSettingAfterMerge = 2;

// Takes the node's splines into `attached` (the first shape taken gives it
// its Transform) and deletes the node; false, nothing changed, when the node
// gives no spline.
bool takeShape(Interface* ip, INode* node, Shape& attached) {
    Shape read;
    if (!shapeFromNode(node, read))
        return false;
    if (attached.isEmpty())
        attached.Transform = read.Transform;
    attached.mergeCopy(read);
    ip->DeleteNode(node);
    return true;
}

}  // namespace

namespace later {

Value* AttachSelection_cf(Value**, int) {
    Interface* ip = coreInterface();
    const TimeValue t = currentTime();
    SelectionMerge merge(ip, t);
    Shape attached;
    for (int i = 0; i < ip->GetSelNodeCount();) {
        INode* node = ip->GetSelNode(i);
        if (merge.count(node)) {
            ++i;
        } else if (!isOutlineShape(node->EvalWorldState(t).obj) || !takeShape(ip, node, attached)) {
            ip->DeSelectNode(node);
        }
    }
    if (!attached.isEmpty())
        createShapeNode(&attached, QStringLiteral("Shape_attach"), false, 0.0f);
    merge.mergeSelection([] { GetSystemSetting(kSettingAfterMerge); });
    INode* result = merge.node();
    result->GetObjectRef()->ChannelsChanged(kMergedMeshChannels);
    result->InvalidateTM();
    ip->SelectNode(result);
    ip->RedrawViews(t);
    return MAXNode::intern(result);
}

}  // namespace later
