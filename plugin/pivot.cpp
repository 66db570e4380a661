// Moving and turning only a node's pivot, so that its geometry and its
// children keep their place in the world.
#include "plugin/conventions.h"
#include "plugin/finite_frame.h"
#include "plugin/node_points.h"
#include "plugin/primitives.h"
#include "plugin/scene_access.h"

Value* BrevSetPivotNode_cf(Value** arg_list, int count) {
    checkArgCount(KT("BrevSetPivotNode"), 2, arg_list, count);
    INode* node = arg_list[0]->to_node();
    const Matrix3 target = arg_list[1]->to_matrix3();
    if (!node)
        return &false_value;
    const TimeValue t = currentTime();
    const Matrix3 nodeTM = node->GetNodeTM(t);
    // The change is measured against the node transform and the object ends
    // up placed relative to the target: a frame that is not finite or not
    // invertible, or an object that would not stay finite in the target's
    // frame, changes nothing.
    Matrix3 change;
    if (!keepsFiniteInFrame(target, nodeTM, {}, &change) ||
        !keepsFiniteInFrame(node->GetObjTMAfterWSM(t), target, storedObjectPoints(node, t)))
        return &false_value;
    // The translation is expressed in the node's own axes, and the turn in
    // the target's axes around the moved pivot, so together they take the
    // pivot onto the target frame.
    node->Move(t, nodeTM, change.GetTrans(), true, false, PIV_PIVOT_ONLY);
    node->Rotate(t, target, Quat(change), true, false, PIV_PIVOT_ONLY);
    coreInterface()->RedrawViews(t);
    return &true_value;
}
